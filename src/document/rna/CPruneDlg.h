#pragma once

#include "document/rna/PruneSelection.h"
#include "core/mlp/aldRNA.h"
#include "shell/WorkerRun.h"

#include <newmat/newmat.h>

#include <QDialog>
#include <QString>

#include <array>

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class SpinEdit;
class CVexChart;

// Everything one pruning run reads: the network, its training data on the
// network scale (inputs x samples, 1 x samples), an optional validation set
// (empty matrices for none) and the retraining options.
struct PruneJob {
    NEWMAT::Matrix layout;  // 2 x H
    NEWMAT::Matrix W1;      // H x inputs + 1
    NEWMAT::Matrix W2;      // 1 x H + 1
    NEWMAT::Matrix PHI;
    NEWMAT::Matrix Y;
    NEWMAT::Matrix PHI2;
    NEWMAT::Matrix Y2;
    tparms parms{};
};

// "Prune OBS - Redes Neurais Artificiais": one Optimal-Brain-Surgeon run per
// opening on a worker thread. Every step the engine reports is shown in
// lockstep (the engine waits while the dialog copies what it needs, since
// its records live only during the call): error points and the weights
// listing. After a run the user picks the unpruned network, or the one of
// least training error or FPE, and "&Aplicar" ends the dialog accepted;
// before a successful run the button ends it cancelled.
class CPruneDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPruneDlg(PruneJob job, QString libraryFolder = {}, QWidget* parent = nullptr);
    ~CPruneDlg() override;

    // "Iniciar": checks the fields, runs the pruning and returns when it ended.
    void OnIniciar();
    // Makes network choice (0 unpruned, 1 training error, 2 FPE, 3
    // validation) the one "&Aplicar" hands back.
    void SelectNetwork(int choice);
    void accept() override;
    // During a run: asks the engine to stop and closes when it has.
    void reject() override;
    // Asks a running pruning to stop; the network stays as before the run.
    void RequestStop();

    // The engine's report, from any thread; see PruneCallback.
    int OnPruneProgress(int final, int n, int hasValidation, matriz* trainErr, matriz* validErr,
                        matriz* fpe, matriz* weights);

    bool Pruned() const { return m_Pruned; }
    bool Running() const { return m_Running; }
    // The last run was stopped before it ended.
    bool Interrupted() const { return m_Interrupted; }
    const NEWMAT::Matrix& W1() const { return m_Job.W1; }
    const NEWMAT::Matrix& W2() const { return m_Job.W2; }
    const PruneRecords& Records() const { return m_Records; }
    int StepsShown() const { return m_StepsShown; }

    QLineEdit* IterationsEdit() const { return m_Iterations; }
    QLineEdit* PercentEdit() const { return m_Percent; }
    QRadioButton* ChoiceRadio(int choice) const { return m_Choice[static_cast<std::size_t>(choice)]; }
    QPushButton* IniciarButton() const { return m_Iniciar; }
    QPushButton* OkButton() const { return m_Ok; }
    QProgressBar* Progress() const { return m_Progress; }
    QPlainTextEdit* WeightsText() const { return m_Text; }
    CVexChart* Chart() const { return m_Chart; }

signals:
    // After step n was drawn and listed.
    void stepShown(int n);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    int ShowStep(int final, int n, int hasValidation, matriz* trainErr, matriz* validErr,
                 matriz* fpe, matriz* weights);

    PruneJob m_Job;
    QString m_LibraryFolder;
    PruneRecords m_Records;
    NEWMAT::ColumnVector m_Result;
    int m_N1 = 0;
    int m_N2 = 0;
    int m_StepsShown = 0;
    bool m_Running = false;
    bool m_Pruned = false;
    bool m_Interrupted = false;
    bool m_CloseAfterRun = false;

    CVexChart* m_Chart = nullptr;
    QLineEdit* m_Iterations = nullptr;
    QLineEdit* m_Percent = nullptr;
    SpinEdit* m_IterationsSpin = nullptr;
    SpinEdit* m_PercentSpin = nullptr;
    std::array<QRadioButton*, 4> m_Choice{};
    QPushButton* m_Iniciar = nullptr;
    QPushButton* m_Ok = nullptr;
    QProgressBar* m_Progress = nullptr;
    QPlainTextEdit* m_Text = nullptr;
    WorkerRun m_Runner;
};

// The engine's PruneCallback: context is the CPruneDlg; returns 1.
int PruneProgressProc(void* context, int final, int n, int hasValidation, matriz* trainErr,
                      matriz* validErr, matriz* fpe, matriz* weights);
