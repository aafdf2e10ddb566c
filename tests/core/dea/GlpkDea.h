// The two DEA programmes of a unit in their inequality form, solved by GLPK:
// an LP solver independent of ours, with its own formulation.
#pragma once

#include "DeaTestSets.h"

enum class GlpkMode {
    Simplex,      // glp_simplex, presolve and messages off
    SimplexExact  // glp_simplex followed by glp_exact (rational arithmetic)
};

struct GlpkResult {
    bool optimal = false;
    double phi = 0.0;
};

// Programme 1: max phi  s.t. sum_j lambda_j X[j,r] <= X[o,r] (each r),
//              sum_j lambda_j y_j >= phi y_o, sum_j lambda_j = 1, all >= 0.
GlpkResult GlpkBestPhi(const DeaSet& s, int o, GlpkMode mode);

// Programme 2: min phi  s.t. sum_j lambda_j X[j,r] >= X[o,r] (each r),
//              sum_j lambda_j y_j <= phi y_o, sum_j lambda_j = 1, all >= 0.
GlpkResult GlpkWorstPhi(const DeaSet& s, int o, GlpkMode mode);
