/*
 * Turns counts, probabilities and percentages into grades through fixed thresholds. GradeModel
 * applies three of these functions to a fitted model, and starts from an array of non-qualifying
 * grades so that an item it cannot judge simply keeps that value.
 */
#include "core/stats/NbrGrading.h"

#include "core/stats/StatFunctions.h"
#include "core/model/dadoModelo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

Grau GradeByData(int k, int n, int area, int typology)
{
    const bool reduced = NbrStandardPart(area, typology) == 3;
    const std::int64_t p = static_cast<std::int64_t>(k) + 1;
    const std::int64_t data = n;
    // With k = 4, p is 5 and the general limits are 30, 20 and 15, the reduced ones 20, 15 and 10;
    // 22 data thus earn grade II in general and grade III under the reduced table.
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

int NbrStandardPart(int area, int typology)
{
    return area == 1 && typology == 10 ? 3 : 2;
}

Grau GradeBySignificance(double largestSignificancePct)
{
    const double s = largestSignificancePct;
    // NaN has to be caught here: it fails every > comparison and would otherwise fall through to
    // grade III.
    if (std::isnan(s) || s > 30.0)
        return Grau::NaoSeEnquadra;
    if (s > 20.0)
        return Grau::GrauI;
    if (s > 10.0)
        return Grau::GrauII;
    return Grau::GrauIII;
}

int AmplitudeGrade(double amplitude)
{
    // Minus infinity would pass the first limit below and score 3 without this check.
    if (!std::isfinite(amplitude)) {
        return 0;
    }
    if (amplitude <= 30.0) {
        return 3;
    }
    if (amplitude <= 40.0) {
        return 2;
    }
    return amplitude <= 50.0 ? 1 : 0;
}

int NbrPoints(Grau grau)
{
    switch (grau) {
    case Grau::GrauIII: return 3;
    case Grau::GrauII: return 2;
    case Grau::GrauI: return 1;
    case Grau::NaoSeEnquadra: break;
    }
    return 0;
}

std::array<Grau, 6> GradeModel(const dadoModelo& modelo)
{
    std::array<Grau, 6> grades;
    grades.fill(Grau::NaoSeEnquadra);
    const dadoRL& rl = modelo.m_RL;
    if (rl.Calculado == 0)
        return grades;
    const int nv = rl.NvConsid;
    const int nd = rl.NdConsid;
    const int eq = rl.NeSelec;
    // Indexes are item numbers less one, so this is item 2; nv includes the dependent variable,
    // hence nv - 1 regressors.
    if (nv >= 1 && nd >= 0)
        grades[1] = GradeByData(nv - 1, nd, modelo.m_Ident.m_AreaConcentracao,
                                modelo.m_Ident.m_Tipologia);

    if (nv >= 1 && eq >= 0 && rl.stdt.cols() > eq && rl.stdt.rows() >= nv) {
        // A confidence that is not a number makes the largest significance
        // unknown: no points rather than the grade of the others.
        double smallest = rl.stdt(0, eq);
        for (int r = 1; r < nv; ++r) {
            const double confidence = rl.stdt(r, eq);
            // The argument order matters: std::min returns its first argument when the comparison
            // is false, so a NaN already in smallest survives the later rows.
            smallest = std::isnan(confidence) ? confidence : std::min(smallest, confidence);
        }
        // A smallest confidence of 85 leaves a significance of 15, which is grade II.
        grades[4] = GradeBySignificance(100.0 - smallest);
    }
    grades[5] = GradeByF(ModelSignificance(modelo));
    return grades;
}
