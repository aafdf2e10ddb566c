#pragma once

#include <QString>

#include "core/model/dadoSenha.h"

// The rules of the password page on the property sheet's working copy of
// the model's password part, apart from its widgets.
class PasswordPageLogic {
public:
    enum class Verdict {
        Stored,   // the working copy now holds the password (or none)
        TooShort, // message 254; the sheet stays on the page
        Mismatch, // message 260; the sheet stays on the page
    };

    // Lengths in the edit's characters, the unit of QLineEdit::setMaxLength.
    static constexpr int kMinLength = 6;
    static constexpr int kMaxLength = 12;

    // Switching the protection on always starts as read-only (kind 1);
    // switching it off keeps the kind.
    static void SetProtected(dadoSenha& copy, bool on);

    // Ending the sheet (OK or Finish). With the protection on, the password
    // needs 6 to 12 characters and an identical retype, and the model is
    // then unlocked for the author; with it off, the password is emptied and
    // the model counts as locked. Nothing changes when the verdict is not
    // Stored.
    static Verdict Apply(dadoSenha& copy, const QString& password, const QString& retyped);
};
