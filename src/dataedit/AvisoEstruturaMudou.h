#pragma once

#include <QString>

// Told when a data window's grid is not written back because the model's
// variables changed under it; the window then shows the model as it is.
inline QString AvisoEstruturaMudou()
{
    return QStringLiteral("A estrutura das variáveis do modelo mudou enquanto esta janela estava aberta; as "
                          "alterações desta janela não foram gravadas.");
}
