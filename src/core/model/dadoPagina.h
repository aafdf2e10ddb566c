#pragma once

#include <string>

// Print page set-up of a model. Margins are millimetres; the printing views
// read the header and footer texts as page-header and page-footer formats,
// with their & sequences left verbatim.
struct dadoPagina {
    std::wstring m_Cabecalho;
    std::wstring m_Rodape;
    int m_Esq = 0;
    int m_Dir = 0;
    int m_Sup = 0;
    int m_Inf = 0;
    int m_Cab = 0;
    int m_Rod = 0;
    bool m_bReservaA = false;
    bool m_bReservaB = false;
    bool m_bDataImpressao = false;
    bool m_bNumeroPagina = false;
};
