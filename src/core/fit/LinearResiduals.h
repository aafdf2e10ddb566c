#pragma once

#include <Eigen/Core>

#include <array>

class CDados_Ameldo;
struct dadoModelo;

enum class LinearResidualsStatus {
    Ok,
    NotCalculated,  // the model holds no linear regression
    Inconsistent,   // the stored tables or the rows disagree with the counts
};

// The residuals of the selected linear equation over the considered rows, in
// the scale of the fit (the dependent variable transformed as in the
// equation) and in the dependent variable's own units. Entry k of every
// vector belongs to the k-th considered row in data order.
struct LinearResiduals {
    LinearResidualsStatus status = LinearResidualsStatus::Inconsistent;

    Eigen::VectorXd m_Observado;   // raw dependent values
    Eigen::VectorXd m_ObservadoT;  // transformed as in the equation
    Eigen::VectorXd m_EstimadoT;   // X b + b0
    Eigen::VectorXd m_Estimado;    // m_EstimadoT back in the dependent's units
    Eigen::VectorXd m_ResiduoT;    // m_ObservadoT - m_EstimadoT
    Eigen::VectorXd m_Residuo;     // m_Observado - m_Estimado

    double m_MediaRegressao = 0.0;   // mean of m_ObservadoT
    double m_MediaEstimativa = 0.0;  // mean of m_Observado
    // Sum of squared deviations from the scale's mean (SST).
    double m_VarInicialRegressao = 0.0;
    double m_VarInicialEstimativa = 0.0;
    // Sum of squared residuals (SSE).
    double m_VarResidualRegressao = 0.0;
    double m_VarResidualEstimativa = 0.0;
    // SST - SSE.
    double m_VarExplicadaRegressao = 0.0;
    double m_VarExplicadaEstimativa = 0.0;

    // DPReg and DPEst of the selected equation as the model stores them ...
    double dpRegressaoStored = 0.0;
    double dpEstimativaStored = 0.0;
    // ... and as shown and divided by: a stored 0 becomes 1.
    double m_DPRegressao = 1.0;
    double m_DPEstimativa = 1.0;

    Eigen::Index Count() const { return m_Observado.size(); }
    bool Ok() const { return status == LinearResidualsStatus::Ok; }
};

// Builds the data and regression matrices of the selected equation on dados
// (bound to modelo) and computes the residuals. Nothing throws: a model
// without a linear regression, stored tables that do not fit the counts
// (ModelChecks::LinearResults, DPEst, the dependent variable's position) or a
// builder that refuses give a status other than Ok and empty vectors.
LinearResiduals ComputeLinearResiduals(const dadoModelo& modelo, CDados_Ameldo& dados);

// The numbers of one residual grid row after "Dados", k counting the
// considered rows from 0:
//   0 observed, 1 estimated, 2 residual            (of the scale)
//   3 relative residual = residual * 100 / observed, in %
//   4 m_Residuo / m_DPEstimativa, 5 m_ResiduoT / m_DPRegressao (both scales)
//   6 (observed - mean)^2 * 100 / SST               share of the initial variation
//   7 residual^2 * 100 / SSE                         share of the residual variation
//   8 ((observed - mean)^2 - residual^2) * 100 / (SST - SSE)   explained share
// Each share column sums to 100 over the rows. Divisions by zero give
// non-finite numbers (shown as "Erro"). k out of range gives NaNs.
using ResidualRow = std::array<double, 9>;
ResidualRow ResidualRowValues(const LinearResiduals& r, Eigen::Index k, bool regressionScale);
