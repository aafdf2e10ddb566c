#pragma once

#include <QString>

// The rule of the password prompt, apart from its window: two typed
// passwords are compared; the third press of OK cancels without comparing.
// The comparison is exact (case-sensitive, unit by unit). The stored text is
// the model's own; it is never traced or shown.
class PasswordPromptLogic {
public:
    enum class Outcome { Accepted, Refused, Cancelled };

    explicit PasswordPromptLogic(QString stored);

    // One press of OK with the text in the edit.
    Outcome PressOk(const QString& typed);
    int Presses() const { return m_presses; }

    static constexpr int kCancellingPress = 3;

private:
    QString m_stored;
    int m_presses = 0;
};
