/*
 * Shows and edits the lock settings of a model on a working copy that the page does not own.
 * OnSetActive loads the controls from the copy. Clicks on the check box and the radio buttons are
 * written to the copy at once, while the two password texts wait for OnApply, which has
 * PasswordPageLogic check and store them. Without a working copy the page still reacts, but stores
 * nothing.
 */
#include "document/password/CPropSenhaModelo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shell/StringTable.h"
#include "shell/UserPrompt.h"
#include "document/password/PasswordPageLogic.h"

namespace {

// String table ids: 254 for a password of refused length, 260 for a retype that differs.
constexpr quint16 kMsgSenhaInvalida = 254;
constexpr quint16 kMsgSenhaNaoConfere = 260;

QLineEdit* PasswordLine(QWidget* parent, const char* id)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(id));
    edit->setEchoMode(QLineEdit::Password);
    // The same limit that Apply() checks, so typing can break only the lower bound of 6.
    edit->setMaxLength(PasswordPageLogic::kMaxLength);
    return edit;
}

} // namespace

CPropSenhaModelo::CPropSenhaModelo(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Informe a senha para o modelo"));

    m_check = new QCheckBox(QStringLiteral("Modelo protegido por Senha"), this);
    m_check->setObjectName(QStringLiteral("1104"));

    auto* group = new QGroupBox(QStringLiteral("Opções"), this);
    m_password = PasswordLine(group, "1052");
    m_retype = PasswordLine(group, "1053");
    m_readOnly = new QRadioButton(QStringLiteral("Somente Leitura"), group);
    m_readOnly->setObjectName(QStringLiteral("1062"));
    m_fullAccess = new QRadioButton(QStringLiteral("Acesso completo"), group);
    m_fullAccess->setObjectName(QStringLiteral("1063"));
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(m_readOnly);
    kinds->addButton(m_fullAccess);

    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Senha"), group), 0, 0);
    grid->addWidget(m_password, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("» entre 6 e 12 caracteres"), group), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Redigite"), group), 1, 0);
    grid->addWidget(m_retype, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("» redigite a mesma senha"), group), 1, 2);
    grid->addWidget(m_readOnly, 2, 1);
    grid->addWidget(m_fullAccess, 3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_check);
    layout->addWidget(group);
    layout->addStretch(1);

    // clicked, unlike toggled, is not emitted by setChecked(), so loading the page in OnSetActive
    // neither alters the copy nor marks the page as modified.
    connect(m_check, &QCheckBox::clicked, this, &CPropSenhaModelo::OnCheckProtegido);
    // Kind 1 is read-only and kind 2 full access, as stored in m_Tipo.
    connect(m_readOnly, &QRadioButton::clicked, this, [this] { OnKind(1); });
    connect(m_fullAccess, &QRadioButton::clicked, this, [this] { OnKind(2); });

    EnableOptions(false);
}

void CPropSenhaModelo::EnableOptions(bool on)
{
    // The check box is left out, as it must stay usable to switch the protection on.
    m_readOnly->setEnabled(on);
    m_fullAccess->setEnabled(on);
    m_password->setEnabled(on);
    m_retype->setEnabled(on);
}

void CPropSenhaModelo::SetModified()
{
    m_modified = true;
    emit Modified();
}

bool CPropSenhaModelo::OnSetActive()
{
    emit WizardButtonsBackFinish();
    // A missing working copy is shown like an unprotected model.
    if (m_copy && m_copy->m_bProtegido) {
        m_check->setChecked(true);
        // Kind 1 selects "Somente Leitura"; any other stored value selects "Acesso completo".
        EnableOptions(true);
        (m_copy->m_Tipo == 1 ? m_readOnly : m_fullAccess)->setChecked(true);
        // The page is reachable only on an unlocked model; the stored text
        // stays masked in both edits so that ending unchanged keeps it.
        const QString stored = QString::fromStdWString(m_copy->m_Texto);
        m_password->setText(stored);
        m_retype->setText(stored);
    } else {
        m_check->setChecked(false);
        EnableOptions(false);
        m_password->clear();
        m_retype->clear();
    }
    return true;
}

void CPropSenhaModelo::OnCheckProtegido(bool checked)
{
    // Switching on also sets kind 1 in the copy. The setChecked() below merely shows that choice,
    // since it does not trigger OnKind.
    if (m_copy) PasswordPageLogic::SetProtected(*m_copy, checked);
    EnableOptions(checked);
    if (checked) {
        m_readOnly->setChecked(true);
        m_password->setFocus();
    }
    SetModified();
}

void CPropSenhaModelo::OnKind(int kind)
{
    if (m_copy) m_copy->m_Tipo = kind;
    SetModified();
}

bool CPropSenhaModelo::OnApply()
{
    // With nothing to store, the sheet may close.
    if (!m_copy) return true;
    // The length is tested before the retype: "abc" with a different retype reports the length,
    // not the mismatch. With the protection off both edits are ignored and an empty password is
    // stored.
    switch (PasswordPageLogic::Apply(*m_copy, m_password->text(), m_retype->text())) {
    case PasswordPageLogic::Verdict::Stored: return true;
    case PasswordPageLogic::Verdict::TooShort:
        Prompt().Message(StringTable::Get(kMsgSenhaInvalida), UserPrompt::Icon::None, UserPrompt::Buttons::Ok);
        return false;
    case PasswordPageLogic::Verdict::Mismatch:
        Prompt().Message(StringTable::Get(kMsgSenhaNaoConfere), UserPrompt::Icon::None, UserPrompt::Buttons::Ok);
        return false;
    }
    // The three verdicts have returned above; this covers the path the compiler still sees.
    return false;
}

// Finish applies the same checks as OK.
bool CPropSenhaModelo::OnWizardFinish() { return OnApply(); }
