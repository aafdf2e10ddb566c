#pragma once

#include "core/qdlCalcular/FitLR.h"

class CDados_Ameldo;
class SearchProgress;

// The transformation search done the plain way, one thread: the carry
// enumeration step by step, the changed columns transformed at each step,
// FitLR::FastScore on them for each combination, the kept list re-sorted
// after every replacement, and the same rank rule and refit of the kept
// equations. The yardstick of the fast search: same preparation, same
// scores, same order, same kept equations.
class ReferenceSearch {
public:
    // Searches the copies of model and data and, when not cancelled, writes
    // the ranked equations into model as FitLR::Run does.
    static FitLR::Outcome Run(dadoModelo& model, const CDados_Ameldo& data,
                              SearchProgress& progress);
};
