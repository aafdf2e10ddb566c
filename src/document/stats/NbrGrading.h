#pragma once

// Grading of appraisal results under NBR 14653-2.

// Precision grade of an estimate by the amplitude of its 80 % interval
// (percent of the estimate): 3 up to 30, 2 up to 40, 1 up to 50, else 0;
// 0 for NaN and infinity.
int AmplitudeGrade(double amplitude);
