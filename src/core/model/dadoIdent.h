#pragma once

#include <string>

// Identification of a model, filled by the model wizard and the model
// properties sheet. The creation date is text in the form day/month/year.
struct dadoIdent {
    std::wstring m_Nome;
    std::wstring m_Autor;
    std::wstring m_Descricao;
    std::wstring m_DataCriacao;
    int m_AreaConcentracao = 0;
    int m_Tipologia = 0;
    int m_ReservaA = 0;
    int m_ReservaB = 0;
};
