#pragma once

// Statistical services shared by the fit, the estimation, the views and the
// reports. None of them throws: where a statistic cannot be computed the
// result is a quiet NaN (StudentTConfidence keeps its 0.0), so that a caller
// on the user-interface thread never sees an exception from the distribution
// library.

#include <Eigen/Dense>

struct dadoModelo;

// Inverse of a square matrix, always reporting success. A full-pivot LU gives
// the inverse when it finds the matrix invertible; otherwise the partial-pivot
// inverse is returned unchecked (a singular matrix gives non-finite entries).
// A non-square a gives a (cols x rows) matrix of NaN.
bool InvertMatrix(const Eigen::MatrixXd& a, Eigen::MatrixXd& inverse);

// 1 - two-sided p value of t under Student's t with df degrees of freedom,
// i.e. 1 - 2 P(T <= -|t|). 0.0 when df <= 0 or t is NaN; 1.0 for infinite t.
double StudentTConfidence(double t, int df);

// Two-sided critical value for confidence p: the quantile of Student's t with
// df degrees of freedom at 1 - (1 - p) / 2. NaN when df <= 0 or p is not in
// the open interval (-1, 1).
double StudentTQuantile(double p, int df);

// Lower-tail P(X <= f) of Fisher's F with (df1, df2) degrees of freedom.
// NaN when a degree of freedom is not positive or f is negative or not finite.
double FisherCdf(double f, int df1, int df2);

// Upper tail P(X > f), computed as a complement inside the incomplete beta
// function so that tails far below the double epsilon keep their precision
// (1 - FisherCdf would round them to 0). Same NaN cases as FisherCdf.
double FisherUpperTail(double f, int df1, int df2);

// Lower-tail CDF of the selected equation's F statistic of a model record:
// FisherCdf(FCalc[NeSelec], NvConsid - 1, NdConsid - NvConsid). NaN when the
// record has no FCalc entry for NeSelec or the test cannot be computed.
double ModelFTest(const dadoModelo& modelo);

// Significance of the same test, the upper tail
// FisherUpperTail(FCalc[NeSelec], NvConsid - 1, NdConsid - NvConsid): the
// fraction the report prints as "Significância do modelo (%)" and grades by.
// NaN in the same cases as ModelFTest (no residual degree of freedom, a
// non-finite F), so that such a model gets no points.
double ModelSignificance(const dadoModelo& modelo);

// Critical t for a confidence level picked from a fixed table by index:
// 0.99, 0.98, 0.95, 0.90, 0.80, 0.60, 0.50, 0.40, 0.20, 0.10; an index outside
// 0..9 falls back to 0.80. Degrees of freedom n - k; NaN when not positive.
double GetCriticalT(int level, int n, int k);
