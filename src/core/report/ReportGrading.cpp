/*
 * Turns grades, amplitudes and sample ranges into the short texts and marks of the model report,
 * leaving the grade limits to NbrPoints and AmplitudeGrade.
 */
#include "core/report/ReportGrading.h"

std::wstring PointsText(Grau grau)
{
    const int points = NbrPoints(grau);
    return points == 0 ? std::wstring(L" ") : std::to_wstring(points);
}

std::wstring ReportPrecisionGrade(double amplitude)
{
    switch (AmplitudeGrade(amplitude)) {
    case 3: return L"III";
    case 2: return L"II";
    case 1: return L"I";
    default: return L"Não se enquadra";
    }
}

AmplitudeParts Amplitude(double mean, double lower, double upper)
{
    AmplitudeParts a;
    // A mean of 200 with limits 180 and 230 gives 10 below, 15 above and 25 in total.
    a.below = (mean - lower) / mean * 100.0;
    a.above = (upper - mean) / mean * 100.0;
    a.total = a.below + a.above;
    return a;
}

bool IsExtrapolation(double x, double minimum, double maximum)
{
    return minimum > x || x > maximum;
}
