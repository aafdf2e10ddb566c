#pragma once

#include <string>

// The author's password lock on a model. m_bLiberado is run-time state
// (the password was given since the model was opened), not part of the model.
struct dadoSenha {
    std::wstring m_Texto;
    bool m_bProtegido = false;
    int m_Tipo = 0;  // 1 read-only without the password, 2 not opened without it
    bool m_bLiberado = false;
};
