#pragma once

#include "core/fit/EstimateFunction.h"

#include <Eigen/Core>

#include <array>

class CDados_Ameldo;
struct dadoModelo;

// The selected linear equation in the scale it was fitted in:
//   y^(x) = b0 + sum_k b_k x_k
// over the transformed regressors, evaluated at the mean of each
// regressor's transformed values (its transformed minimum when the variable
// is two-valued). Nothing is taken back to the dependent variable's units.
struct RegressionEquation {
    EquationStatus status = EquationStatus::Inconsistent;

    Eigen::VectorXd m_MediaReg;         // transformed mean point
    Eigen::VectorXd m_CoeficientesReg;  // b_k of equation e
    double m_ConstanteReg = 0.0;        // b0
    double m_EstimativaMediaReg = 0.0;  // y^(m_MediaReg)

    Eigen::VectorXd minimos;    // transformed minimum per regressor
    Eigen::VectorXd maximos;    // transformed maximum per regressor
    Eigen::VectorXi twoValued;  // 1 for a two-valued regressor
    // The grid's t statistics (regressors, then the constant) and the
    // stored regression elasticities (crescReg); NaN where missing.
    Eigen::VectorXd tValues;
    Eigen::VectorXd elasticities;

    bool Ok() const { return status == EquationStatus::Ok; }
    Eigen::Index Count() const { return m_CoeficientesReg.size(); }
};

// Reads the record and the regression matrix statistics that
// BuildEquationMatrices left; nothing throws.
RegressionEquation ComputeRegressionEquation(const dadoModelo& modelo, const CDados_Ameldo& dados);

// y^(x) for one transformed value per regressor; NaN for a wrong size.
double RegressionValueAt(const RegressionEquation& eq, const Eigen::VectorXd& x);
// y^ at the mean point with regressor r at the transformed value x.
double RegressionCurveValue(const RegressionEquation& eq, Eigen::Index r, double x);
// Spacing of the 31 curve points, (max - min) / 30, never corrected.
double RegressionCurveStep(double minimum, double maximum);
// The fitted values at regressor r's transformed minimum and maximum.
std::array<CurvePoint, 2> RegressionTwoValuedPoints(const RegressionEquation& eq, Eigen::Index r);
