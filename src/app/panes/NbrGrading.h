#pragma once

#include <QString>

// Grading of a linear-regression model by the Brazilian appraisal standard
// NBR 14653-2: by the number of data against the number of regressors, and
// by the significance of the model's F test. The enumerator values are the
// indexes of the grade swatches (1 red, 2 yellow, 3 blue, 4 green).
enum class Grau { NaoSeEnquadra = 1, GrauI = 2, GrauII = 3, GrauIII = 4 };

// k regressors (enabled numeric variables less the dependent one), n
// considered data. The general table asks n >= 6(k+1), 4(k+1), 3(k+1) for
// grades III, II, I; area of concentration 1 with typology 10 asks
// 4(k+1), 3(k+1), 2(k+1). Products are taken in 64 bits: no count can wrap.
Grau GradeByData(int k, int n, int area, int typology);

// p is the probability of a larger F (upper tail); the thresholds apply to
// 100 p: at most 1 grade III, at most 2 grade II, at most 5 grade I. A p
// that is not a number does not qualify.
Grau GradeByF(double p);

// "Grau III", "Grau II", "Grau I", "Não se enquadra".
QString GrauText(Grau grau);
