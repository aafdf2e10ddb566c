#pragma once

#include <array>

struct dadoModelo;

// Grading of appraisal results under NBR 14653: the results panes, the model
// report and the report workbook's grading sheet all grade through these.

// Grade of one item. The enumerator values are the indexes of the panes'
// grade swatches (1 red, 2 yellow, 3 blue, 4 green).
enum class Grau { NaoSeEnquadra = 1, GrauI = 2, GrauII = 3, GrauIII = 4 };

// k regressors (enabled numeric variables less the dependent one), n
// considered data. The general table asks n >= 6(k+1), 4(k+1), 3(k+1) for
// grades III, II, I; part 3 of the standard (NbrStandardPart) asks
// 4(k+1), 3(k+1), 2(k+1). Products are taken in 64 bits: no count can wrap.
Grau GradeByData(int k, int n, int area, int typology);

// p is the probability of a larger F (upper tail); the thresholds apply to
// 100 p: at most 1 grade III, at most 2 grade II, at most 5 grade I. A p
// that is not a number does not qualify.
Grau GradeByF(double p);

// The part of NBR 14653 a model is graded by: 3 (rural properties) exactly
// when the area of concentration is 1 and the typology 10, else 2.
int NbrStandardPart(int area, int typology);

// The largest two-tailed significance of the coefficients, in per cent:
// at most 10 grade III, at most 20 grade II, at most 30 grade I; NaN none.
Grau GradeBySignificance(double largestSignificancePct);

// Precision grade of an estimate by the amplitude of its 80 % interval
// (percent of the estimate): 3 up to 30, 2 up to 40, 1 up to 50, else 0;
// 0 for NaN and infinity.
int AmplitudeGrade(double amplitude);

// Points of a grade: 0 (none), 1, 2, 3.
int NbrPoints(Grau grau);

// The six items of the grading table, in item order. Only three can be
// judged from the fitted model:
//   2 quantity of data  GradeByData(NvConsid - 1, NdConsid, area, typology)
//   5 regressors        GradeBySignificance(100 - min stdt(0 .. NvConsid - 1, NeSelec)),
//                       the intercept's confidence (last row) included
//   6 model             GradeByF(ModelSignificance), the upper tail of the F
//                       test; no residual degree of freedom or a non-finite F
//                       gives NaN there, so no points
// Items 1, 3 and 4, every item of a model whose linear regression is not
// calculated, and an item whose table lacks the entry it reads get
// Grau::NaoSeEnquadra.
std::array<Grau, 6> GradeModel(const dadoModelo& modelo);
