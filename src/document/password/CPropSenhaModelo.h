#pragma once

#include <QString>
#include <QWidget>

#include "core/model/dadoSenha.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

// The password page of the model property sheet: switches the lock on or
// off, chooses its kind and takes the password twice. It reads and writes
// only the sheet's working copy of the model's password part, which the
// sheet hands over with SetWorkingCopy before the page is shown.
class CPropSenhaModelo : public QWidget {
    Q_OBJECT
public:
    explicit CPropSenhaModelo(QWidget* parent = nullptr);

    void SetWorkingCopy(dadoSenha* copy) { m_copy = copy; }
    dadoSenha* WorkingCopy() const { return m_copy; }

    // The page is shown: the controls follow the working copy.
    bool OnSetActive();
    // The sheet ends with OK (OnApply) or a wizard with Finish: false keeps
    // the sheet open on this page after the message has been shown.
    bool OnApply();
    bool OnWizardFinish();

    QCheckBox* ProtectedCheck() const { return m_check; }
    QLineEdit* PasswordEdit() const { return m_password; }
    QLineEdit* RetypeEdit() const { return m_retype; }
    QRadioButton* ReadOnlyRadio() const { return m_readOnly; }
    QRadioButton* FullAccessRadio() const { return m_fullAccess; }
    bool IsModified() const { return m_modified; }

signals:
    // The sheet shows Back and Finish while this page is active (wizard look).
    void WizardButtonsBackFinish();
    void Modified();

private:
    void OnCheckProtegido(bool checked);
    void OnKind(int kind);
    void EnableOptions(bool on);
    void SetModified();

    dadoSenha* m_copy = nullptr;
    QCheckBox* m_check = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_retype = nullptr;
    QRadioButton* m_readOnly = nullptr;
    QRadioButton* m_fullAccess = nullptr;
    bool m_modified = false;
};
