/*
 * Builds the password dialog and turns each confirmation into one PasswordPromptLogic::PressOk
 * call, whose outcome closes the dialog or leaves it open. The OK button and accept() both lead to
 * OnOK, so the press count lives in one place.
 */
#include "document/password/CInputSenha.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/UserPrompt.h"
#include "document/CAmeldoDoc.h"

CInputSenha::CInputSenha(const QString& storedPassword, QWidget* parent)
    : QDialog(parent), m_logic(storedPassword)
{
    setWindowTitle(QStringLiteral("Digite a senha"));
    setModal(true);

    auto* label = new QLabel(QStringLiteral("Senha : "), this);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("1052"));
    m_edit->setEchoMode(QLineEdit::Password);
    label->setBuddy(m_edit);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("1"));
    // As the default button it also takes Enter typed in the edit.
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    m_cancel->setObjectName(QStringLiteral("2"));
    connect(m_ok, &QPushButton::clicked, this, &CInputSenha::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_edit, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    m_edit->setFocus();
}

// The password is copied when the dialog is made; a later change in the document is not seen by
// the prompt.
CInputSenha::CInputSenha(CAmeldoDoc& document, QWidget* parent)
    : CInputSenha(QString::fromStdWString(document.m_Modelo.m_Senha.m_Texto), parent)
{
}

void CInputSenha::accept() { OnOK(); }

void CInputSenha::OnOK()
{
    switch (m_logic.PressOk(m_edit->text())) {
    // The qualified call is essential: a plain accept() would re-enter OnOK. A right password on
    // press 1 would then count as presses 2 and 3, and the third cancels.
    case PasswordPromptLogic::Outcome::Accepted: QDialog::accept(); break;
    case PasswordPromptLogic::Outcome::Cancelled: reject(); break;
    case PasswordPromptLogic::Outcome::Refused:
        Prompt().Message(QStringLiteral("Senha Inválida !"), UserPrompt::Icon::None, UserPrompt::Buttons::Ok);
        break;
    }
}
