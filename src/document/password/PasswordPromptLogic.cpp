/*
 * Counts the presses of OK and compares the typed text with the stored one.
 */
#include "document/password/PasswordPromptLogic.h"

#include <utility>

PasswordPromptLogic::PasswordPromptLogic(QString stored) : m_stored(std::move(stored)) {}

PasswordPromptLogic::Outcome PasswordPromptLogic::PressOk(const QString& typed)
{
    // Counted before the test: presses 1 and 2 compare, press 3 cancels even with the right text.
    if (++m_presses >= kCancellingPress) return Outcome::Cancelled;
    return typed.compare(m_stored, Qt::CaseSensitive) == 0 ? Outcome::Accepted : Outcome::Refused;
}
