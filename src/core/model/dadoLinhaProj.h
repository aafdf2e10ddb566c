#pragma once

#include <Eigen/Core>

#include <string>
#include <vector>

// One row to evaluate (projection row) of a data set.
struct dadoLinhaProj {
    Eigen::VectorXd m_Valores;          // numeric variables (NvNum), then two further numbers
    std::vector<std::wstring> m_Textos; // text variables, in variable order (Nv - NvNum)
};
