/*
 * Maps a grade to its pane text; NaoSeEnquadra and a value outside the enumerators share the final
 * return.
 */
#include "app/panes/NbrGrading.h"

QString GrauText(Grau grau)
{
    switch (grau) {
    case Grau::GrauIII:
        return QStringLiteral("Grau III");
    case Grau::GrauII:
        return QStringLiteral("Grau II");
    case Grau::GrauI:
        return QStringLiteral("Grau I");
    case Grau::NaoSeEnquadra:
        break;
    }
    return QStringLiteral("Não se enquadra");
}
