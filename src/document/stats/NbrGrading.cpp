/*
 * Tests ascending inclusive limits in turn, so 40.0 still grades 2 and 40.1 grades 1.
 */
#include "document/stats/NbrGrading.h"

#include <cmath>

int AmplitudeGrade(double amplitude)
{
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
