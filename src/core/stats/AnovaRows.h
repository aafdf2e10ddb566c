#pragma once

#include <array>
#include <string>

// The analysis-of-variance table of one linear-regression equation, as text:
// rows "Explicada", "Não Explicada", "Total"; columns source, sum of
// squares, degrees of freedom, mean square, F.
//
//   Explicada      SQE = SQT - SQR   k - 1   SQE / (k - 1)   F (stored)
//   Não Explicada  SQR               n - k   SQR / (n - k)
//   Total          SQT               n - 1
//
// k counts the parameters with the intercept, n the observations. F is the
// statistic the search stored, never recomputed here.
//
// Formats: a sum of squares above 100.0 with no decimals, otherwise six;
// degrees of freedom as integers; mean squares with four decimals; F with
// two. Numbers are written without the C library's locale (the process
// locale may already print a comma) and then take decimalSeparator, without
// grouping. A non-finite number shows "Erro".
using AnovaTable = std::array<std::array<std::string, 5>, 3>;

AnovaTable anovaRows(double sqRes, double sqTot, double fCalc, int k, int n, char decimalSeparator);
