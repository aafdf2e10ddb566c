#pragma once

#include <Eigen/Core>

#include <string>
#include <vector>

// Per-variable table: entry j of every member describes the variable at
// table index j. While a record is in use every member holds Nv entries.
// A plain value type: copies are deep and independent.
struct dadoVariaveis {
    std::vector<std::wstring> Nome;
    std::vector<std::wstring> Descricao;
    Eigen::VectorXi Crescimento;     // 0 "( + )", non-zero "( - )"
    Eigen::VectorXi Tipo;            // the stored kind code: KindOf (VariableKind.h)
    Eigen::VectorXi Classificacao;   // 1-based classification code
    Eigen::VectorXi Continua;        // 1 continuous, 0 discrete
    Eigen::VectorXi Decimais;        // decimal places shown
    Eigen::VectorXi Reserva;         // carried along, never interpreted
    Eigen::VectorXi Habilitada;      // non-zero: takes part in the fits
    Eigen::VectorXi VarVinculada;    // base variable of the dependent one, -1 none
    Eigen::VectorXi Unitario;        // dependent variable holds unit values
    Eigen::VectorXi LarguraColuna;   // grid column width in pixels, <= 0 default
    Eigen::VectorXi TransformacaoRL; // 0 automatic, else a transformation code
};
