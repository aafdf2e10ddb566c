#pragma once

#include <string>

// One ready-made variable template, columns 1 to 9 of a template sheet.
struct itemVariavel {
    std::wstring m_Nome;
    std::wstring m_Descricao;
    int m_Tipo = 0;          // 2 = text variable, anything else numeric
    int m_Classificacao = 0;
    int m_Decimais = 0;
    int m_Coluna6 = 0;
    int m_Continua = 0;
    int m_Tipologia = 0;
    int m_LarguraColuna = 0;
    int m_Lista = 0;         // template sheet number counted from 1 (= area code)
};
