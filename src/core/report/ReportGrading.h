#pragma once

#include "core/stats/NbrGrading.h"

#include <string>

// The grading texts of the model report: the points of the NBR 14653 table,
// and the precision grade and extrapolation marks of the items to appraise.

// " " (no points), "1", "2", "3".
std::wstring PointsText(Grau grau);

// The report's precision grade of an amplitude in per cent (AmplitudeGrade):
// "III", "II", "I", and "Não se enquadra" beyond 50 and for NaN.
std::wstring ReportPrecisionGrade(double amplitude);

// The 80 % interval of an estimate in per cent of its mean:
// below = (mean - lower) / mean 100, above = (upper - mean) / mean 100,
// total = below + above. A mean of 0 gives non-finite parts.
struct AmplitudeParts {
    double below = 0.0;
    double above = 0.0;
    double total = 0.0;
};
AmplitudeParts Amplitude(double mean, double lower, double upper);

// Whether an item's value lies strictly outside the sample range of its
// regressor (a value on a bound is inside; NaN is not an extrapolation).
bool IsExtrapolation(double x, double minimum, double maximum);
