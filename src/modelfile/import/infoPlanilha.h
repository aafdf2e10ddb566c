#pragma once

#include <string>

// What the spreadsheet frame shows of one worksheet, and the range of it
// that will become a model (1-based worksheet rows and columns).
struct infoPlanilha {
    int m_nLinhaInicial = 0;
    int m_nLinhaFinal = 0;
    int m_nColunaInicial = 0;
    int m_nColunaFinal = 0;
    int m_nColunas = 0;
    int m_nLinhas = 0;
    int m_nPlanilhas = 0;
    int m_nPlanilhaSel = 0;
    std::wstring m_NomePlanilha;
    int m_bPrimeiraLinha = 1;

    bool operator==(const infoPlanilha&) const = default;
};
