#pragma once

#include <Eigen/Core>

struct dadoModelo;

// Where a non-linear fit starts: the selected linear equation (NeSelec),
// one entry per enabled numeric variable in enabled order, the dependent's
// last and the intercept in the last entry of b. Never an earlier
// non-linear result, so a second fit starts from the same place.
struct RnlStart
{
    Eigen::VectorXd b;
    Eigen::VectorXd lower;
    Eigen::VectorXd upper;
    Eigen::VectorXi codes;
    Eigen::VectorXd exponents;
};

// The bounds every coefficient gets: wide enough to leave the fit free,
// finite so that the solver's box stays well defined.
inline constexpr double kRnlBound = 1e10;

// NvConsid entries. The caller has checked that the linear tables hold
// NvConsid rows and an NeSelec column (CAmeldoDoc::CheckLinearResults); a
// variable whose enabled position falls outside them is left at zero.
RnlStart BuildRnlStartPoint(const dadoModelo& modelo);

// The exponent a transformation code stands for at the start of the fit:
// code 0 (power) keeps the equation's own exponent; 1 -> 1, 2 -> -1,
// 3 (ln) -> 0.2, 4 -> 2, 5 -> 0.5, 6 -> -2, 7 -> -0.5; any other code -> 1.
double StartExponent(int code, double tableExponent);
