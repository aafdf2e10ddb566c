#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SpinEdit;
class CAmeldoDoc;

// "Treinamento RNA": the network settings of the document's model. Opening
// writes the normalised values into the model (not marked modified);
// "Iniciar" checks the texts, writes the settings, marks the document
// modified and accepts; a refused value keeps the dialog open.
class CTreinamentoRNADlg : public QDialog {
    Q_OBJECT
public:
    explicit CTreinamentoRNADlg(CAmeldoDoc& document, QWidget* parent = nullptr);

    void accept() override;

    QLineEdit* RateEdit() const { return m_Rate; }
    QLineEdit* ToleranceEdit() const { return m_Tolerance; }
    QLineEdit* EpochsEdit() const { return m_Epochs; }
    QLineEdit* MomentumEdit() const { return m_Momentum; }
    QLineEdit* HiddenEdit() const { return m_Hidden; }
    QCheckBox* RandomBox() const { return m_Random; }
    QCheckBox* LinearOutputBox() const { return m_LinearOutput; }
    QRadioButton* FunctionRadio(int funcao) const { return m_Funcao[funcao - 1]; }
    QRadioButton* MethodRadio(int metodo) const { return m_Metodo[metodo - 1]; }
    QRadioButton* EnvelopeRadio() const { return m_Envelope; }

private:
    CAmeldoDoc& m_Doc;
    QLineEdit* m_Rate = nullptr;
    QLineEdit* m_Tolerance = nullptr;
    QLineEdit* m_Epochs = nullptr;
    QLineEdit* m_Momentum = nullptr;
    QLineEdit* m_Hidden = nullptr;
    // The tolerance as shown (nine decimals) and as stored.
    QString m_ToleranceShown;
    QString m_ToleranceExact;
    SpinEdit* m_HiddenStep = nullptr;
    QCheckBox* m_Random = nullptr;
    QCheckBox* m_LinearOutput = nullptr;
    std::array<QRadioButton*, 3> m_Funcao{};
    std::array<QRadioButton*, 6> m_Metodo{};
    QRadioButton* m_Sample = nullptr;
    QRadioButton* m_Envelope = nullptr;
};
