#pragma once

#include <Eigen/Core>

#include <string>
#include <vector>

// One observation row of a data set.
struct dadoLinha {
    Eigen::VectorXd m_Valores;          // numeric variables, in variable order (NvNum)
    Eigen::VectorXd m_ValoresEq;        // one number per equation slot (Ne), zero when built
    std::vector<std::wstring> m_Textos; // text variables, in variable order (Nv - NvNum)
    bool m_bNaoConsiderado = false;     // left out of every calculation
    bool m_bReservaA = false;
    bool m_bReservaB = false;
    bool m_bMarcado = false;            // marked by the user; marking also leaves it out
};
