/*
 * Compares the text entered in a row with an expected one and, on a match, posts a command to the
 * target. The target's liveness token is taken at construction and checked before posting.
 */
#include "kit/CProperty_Password.h"

#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "shell/CommandTarget.h"
#include "shell/UserPrompt.h"

CProperty_Password::CProperty_Password(const QString& name, const QString& expected,
                                       CommandTarget* notify)
    : PropertyValue(name, QStringLiteral("Senha para acesso.\nDigite a senha para acesso ao modelo."),
                    PropertyCell::Kind::Password, PropertyCell::Kind::Password),
      m_text(expected), m_pNotify(notify)
{
    if (notify)
        m_notifyAlive = notify->Liveness();
}

void CProperty_Password::Apply(PropertyCell* changed)
{
    PropertyValue::Apply(changed);
    const PropertyCell* cell = changed ? changed : ActiveCell();
    // The comparison is exact, including case and spaces. A mismatch leaves m_text alone, so the
    // next attempt is measured against the same text.
    if (cell->GetText() != m_text) {
        Prompt().Message(QStringLiteral("A senha não é valida! Tente novamente."),
                         UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        return;
    }
    // Posted: the acceptance runs after the grid has finished the edit.
    CommandRouter* router = CommandRouter::Current();
    // Without a current router or a living target, a match passes with no command posted.
    if (router && m_pNotify && !m_notifyAlive.expired())
        router->PostTo(m_pNotify, ID_SENHA_ACEITA);
}
