#include "document/password/PasswordPageLogic.h"

void PasswordPageLogic::SetProtected(dadoSenha& copy, bool on)
{
    copy.m_bProtegido = on;
    if (on) copy.m_Tipo = 1;
}

PasswordPageLogic::Verdict PasswordPageLogic::Apply(dadoSenha& copy, const QString& password, const QString& retyped)
{
    QString text = password;
    if (copy.m_bProtegido) {
        // The edits take at most 12 characters; a longer text can only come
        // from elsewhere and is refused like a short one.
        if (text.size() < kMinLength || text.size() > kMaxLength) return Verdict::TooShort;
        if (text.compare(retyped, Qt::CaseSensitive) != 0) return Verdict::Mismatch;
        copy.m_bLiberado = true;
    } else {
        text.clear();
        copy.m_bLiberado = false;
    }
    copy.m_Texto = text.toStdWString();
    return Verdict::Stored;
}
