#pragma once

#include <Eigen/Core>

struct dadoModelo;
class CDados_Ameldo;

// The two correlation tables of the selected linear-regression equation,
// over the enabled numeric variables (n of them, in variable order), each
// variable transformed as that equation transforms it:
//   - isolated: the product-moment correlation of every pair, with its sign;
//   - with influence: the magnitude of every pair's partial correlation
//     given all other enabled variables, from two regressions: the square
//     root of |coefficient of i in the regression of j times coefficient of
//     j in the regression of i|.
// Both are n x n, symmetric, with a zero diagonal. Pairs with the last
// position (the dependent variable of a fitted model) take that variable's
// regression from the stored coefficients b of the equation, not from a
// refit.
//
// The constructor does the whole computation and leaves the tables in the
// caller's matrices; the object is for nothing else. It rebuilds the data
// set's raw data matrix (BuildDataMatrix) and changes nothing else.
//
// What comes out when the input is not a fitted model:
//   - n = 1: two 1 x 1 tables holding 0; n = 0 (or no record): two empty ones;
//   - BuildDataMatrix refuses, no considered row, or EQ/grau without column
//     NeSelec and rows 0..n-1, or b without rows 0..n-2 there: both tables
//     n x n of NaN (nothing is read outside a table);
//   - a regression whose system is singular (a constant target, a regressor
//     without variation of its own given those before it, a target that the
//     others give exactly): its coefficients are NaN, and so is every value
//     with influence that uses them, never a finite number that only looks
//     like a partial correlation;
//   - a constant variable: its isolated correlations are 0/0 = NaN;
//   - a logarithm, root or inverse outside its domain: what the arithmetic
//     gives, carried through.
class CCorrelacoes {
public:
    CCorrelacoes(const dadoModelo* modelo, CDados_Ameldo* dados, Eigen::MatrixXd& isoladas,
                 Eigen::MatrixXd& parciais);
    CCorrelacoes(const CCorrelacoes&) = delete;
    CCorrelacoes& operator=(const CCorrelacoes&) = delete;

private:
    // Whether the data matrix and the equation's tables hold everything the
    // passes read.
    bool InputsFitModel() const;
    // One regression pass: passo 1 regresses the last position only, any
    // other value every other position, each on all the remaining ones.
    void CalcularRegressoes(int passo);
    void FormSums();
    // Solves the target's system in m_Sistema into column j of m_Coeficientes.
    void SolveTarget(int j);
    void CalcularIsoladas(int var);
    void CalcularParciais(int var);

    const dadoModelo* m_pModelo;
    CDados_Ameldo* m_pDados;
    int m_nVar;      // n: enabled numeric variables
    int m_nDados;    // m: considered rows
    int m_nEquacao;  // the selected equation
    Eigen::MatrixXd m_Produtos;      // sums of cross-products of the transformed columns
    Eigen::MatrixXd m_Covariancia;   // centred sums of cross-products (no division)
    Eigen::MatrixXd m_Sistema;       // working copy the elimination runs on
    Eigen::MatrixXd m_Coeficientes;  // column j: the regression of position j on the others
    Eigen::MatrixXd m_Isoladas;
    Eigen::MatrixXd m_Parciais;
    // The sums of cross-products in natural position order, raw and centred,
    // formed once for both passes.
    Eigen::MatrixXd m_ProdutosNaturais;
    Eigen::MatrixXd m_SomasNaturais;
};
