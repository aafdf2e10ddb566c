#pragma once

#include "document/rna/TrainNetwork.h"
#include "shell/WorkerRun.h"

#include <newmat/newmat.h>

#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class SpinEdit;
class CAmeldoDoc;
struct BaggingMember;
class CVexChart;

// "Bagging - Redes Neurais Artificiais": trains an ensemble of networks of
// the model's size, each from its own random start, on a worker thread,
// shows each network's criterion curve and weights as it arrives, and keeps
// the ensemble in the model when "Fechar" ends a completed run. The model's
// own network and its settings are never touched: the members are trained
// from a working copy of the network settings.
class CBagginDlg : public QDialog {
    Q_OBJECT
public:
    explicit CBagginDlg(CAmeldoDoc& document, TrainingEnvironment environment = {},
                        QWidget* parent = nullptr);
    ~CBagginDlg() override;

    // "Iniciar": checks the fields, then trains the ensemble and returns when
    // the run has ended (events keep being handled meanwhile).
    void OnIniciar();
    // "Fechar": stores the ensemble of a completed run, saves, closes.
    void accept() override;
    // Esc or the close box: during a run, stops after the current network
    // and closes when the run has ended; the run then counts as not done.
    void reject() override;

    bool RunCompleted() const { return m_RunDone; }
    bool Running() const { return m_Runner.Running(); }
    const NEWMAT::Matrix& Ensemble() const { return m_Ensemble; }

    QLineEdit* RateEdit() const { return m_Rate; }
    QLineEdit* ToleranceEdit() const { return m_Tolerance; }
    QLineEdit* EpochsEdit() const { return m_Epochs; }
    QLineEdit* HiddenEdit() const { return m_Hidden; }
    QLineEdit* CountEdit() const { return m_Count; }
    SpinEdit* CountSpin() const { return m_CountSpin; }
    QCheckBox* LinearOutputBox() const { return m_LinearOutput; }
    QRadioButton* FunctionRadio(int funcao) const { return m_Funcao[funcao - 1]; }
    QProgressBar* Progress() const { return m_Progress; }
    QPlainTextEdit* WeightsText() const { return m_Text; }
    CVexChart* Chart() const { return m_Chart; }
    QPushButton* IniciarButton() const { return m_Iniciar; }
    QPushButton* FecharButton() const { return m_Fechar; }

signals:
    // After network index (0-based) was drawn and listed.
    void networkShown(int index);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OnRateEdited();
    void OnToleranceEdited();
    // Chart series and text of network i (0-based).
    int ShowNetworkWeights(int i, const NEWMAT::Matrix& W1, const NEWMAT::Matrix& W2,
                           const NEWMAT::ColumnVector& PI);
    // A member handed over by the worker: its curve, weights and progress.
    void ShowMember(const BaggingMember& member);

    CAmeldoDoc& m_Doc;
    TrainingEnvironment m_Environment;
    CVexChart* m_Chart = nullptr;
    QPlainTextEdit* m_Text = nullptr;
    QLineEdit* m_Hidden = nullptr;
    QLineEdit* m_Epochs = nullptr;
    QLineEdit* m_Tolerance = nullptr;
    QLineEdit* m_Rate = nullptr;
    QCheckBox* m_LinearOutput = nullptr;
    SpinEdit* m_CountSpin = nullptr;
    QLineEdit* m_Count = nullptr;
    std::array<QRadioButton*, 3> m_Funcao{};
    QProgressBar* m_Progress = nullptr;
    QPushButton* m_Iniciar = nullptr;
    QPushButton* m_Fechar = nullptr;

    int m_Networks = 50;
    int m_HiddenShown = 5;
    int m_EpochCount = 15;
    double m_RateValue = 0.01;
    double m_ToleranceValue = 0.0001;
    // Settings of the run that filled m_Ensemble.
    int m_RunNetworks = 0;
    int m_RunEpochs = 0;
    double m_RunRate = 0.0;
    double m_RunTolerance = 0.0;
    NEWMAT::Matrix m_Ensemble;
    bool m_RunDone = false;
    bool m_CloseAfterRun = false;
    WorkerRun m_Runner;
};
