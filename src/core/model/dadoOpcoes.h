#pragma once

#include <type_traits>

// Options of the transformation search. Copied as one block, so it must
// stay a plain, trivially copyable record.
struct dadoOpcoes {
    int Metodo = 0;       // 1 all combinations, 2 simplified, 3 refit one equation
    bool bOpcao1 = false;
    int nOpcao2 = 0;
    bool bOpcao3 = false;
    bool SeleMod = false; // rank by the estimate's correlation (true) or the regression's
    bool transf[10] = {}; // entry k: the search may use transformation code k
    bool MQ_MV = false;   // least squares (true) or maximum likelihood
    int nOpcao4 = 0;
    int nOpcao5 = 0;
    int neModelos = 0;    // capacity of the search's list of equations
    bool bOpcao6 = false;
};

static_assert(std::is_trivially_copyable_v<dadoOpcoes>);
