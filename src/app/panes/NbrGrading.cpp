#include "app/panes/NbrGrading.h"

#include <cmath>
#include <cstdint>

Grau GradeByData(int k, int n, int area, int typology)
{
    const bool reduced = area == 1 && typology == 10;
    const std::int64_t p = static_cast<std::int64_t>(k) + 1;
    const std::int64_t data = n;
    const std::int64_t forIII = (reduced ? 4 : 6) * p;
    const std::int64_t forII = (reduced ? 3 : 4) * p;
    const std::int64_t forI = (reduced ? 2 : 3) * p;
    if (data >= forIII)
        return Grau::GrauIII;
    if (data >= forII)
        return Grau::GrauII;
    if (data >= forI)
        return Grau::GrauI;
    return Grau::NaoSeEnquadra;
}

Grau GradeByF(double p)
{
    const double percent = 100.0 * p;
    if (std::isnan(percent))
        return Grau::NaoSeEnquadra;
    if (percent <= 1.0)
        return Grau::GrauIII;
    if (percent <= 2.0)
        return Grau::GrauII;
    if (percent <= 5.0)
        return Grau::GrauI;
    return Grau::NaoSeEnquadra;
}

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
