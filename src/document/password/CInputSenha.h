#pragma once

#include <QDialog>
#include <QString>

#include "document/password/PasswordPromptLogic.h"

class CAmeldoDoc;
class QLineEdit;
class QPushButton;

// Asks for the password of a protected model. Accepted when the typed text
// equals the stored one; a wrong text shows "Senha Inválida !" and keeps the
// dialog (and the typed text) open; the third press of OK, Cancel, Esc and
// closing the window cancel. Run it through Prompt().RunDialog.
class CInputSenha : public QDialog {
    Q_OBJECT
public:
    // Asks for the password of the document's model.
    explicit CInputSenha(CAmeldoDoc& document, QWidget* parent = nullptr);
    explicit CInputSenha(const QString& storedPassword, QWidget* parent = nullptr);

    QLineEdit* PasswordEdit() const { return m_edit; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

public slots:
    // Every way of confirming (the OK button, Enter) is one press of OK.
    void accept() override;

private:
    void OnOK();

    PasswordPromptLogic m_logic;
    QLineEdit* m_edit = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
