#pragma once

#include <vector>

struct dadoModelo;

// One equation as the models list shows and sorts it.
struct resumoEquacao {
    double corrReg = 0.0;  // correlation of the regression (transformed scale)
    double corrEst = 0.0;  // correlation of the estimates (own units)
    double fCalc = 0.0;    // F statistic
    double sigMax = 0.0;   // worst significance of a coefficient, in percent
    int eq = 0;            // equation index, 0-based
};

// The sort criterion of the models list, for the whole program: 0 the
// regression's correlation, 1 the estimates', 2 F, 3 the worst significance.
extern int g_nCriterio;

// True when a goes before b under g_nCriterio. Criteria 0 to 2 put larger
// values first and count a value that is not finite as -1.7e308, so such
// equations go last; criterion 3 puts the smaller sigMax first and a sigMax
// that is not finite after every finite one. A strict weak ordering in every
// case, so a NaN never breaks the sort.
bool CompareModels(resumoEquacao a, resumoEquacao b);

// Sorts by the criterion given (not g_nCriterio); equal keys keep their
// order, so the search's own ranking breaks ties.
void SortModels(std::vector<resumoEquacao>& equations, int criterion);

// The entry of equation eq of the record: its correlations and F, and
// sigMax = max(0, max over rows j = 0 .. nvConsid - 1 of 100 - stdt(j, eq)),
// the constant's row included. A figure the record does not hold reads NaN,
// and so does sigMax when one of those significances is NaN or missing.
resumoEquacao SummariseEquation(const dadoModelo& modelo, int eq, int nvConsid);
