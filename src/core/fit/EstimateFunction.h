#pragma once

#include "core/model/Transformacao.h"

#include <Eigen/Core>

#include <array>

class CDados_Ameldo;
struct dadoModelo;

enum class EquationStatus {
    Ok,
    NotCalculated,  // the model holds no linear regression
    Inconsistent,   // the stored tables or the built data disagree with the counts
};

// A point of the two-point series of a two-valued regressor.
struct CurvePoint {
    double x = 0.0;
    double y = 0.0;
};

// Builds the data matrix and the selected equation's regression matrix on
// dados (bound to modelo) when the record's linear results are calculated
// and consistent; false, after building nothing or a refused build, when
// the equation pages must stay empty.
bool BuildEquationMatrices(const dadoModelo& modelo, CDados_Ameldo& dados);

// The estimate function of the selected linear equation e, with n = NvConsid - 1
// regressors in regressor order:
//   E(x) = InverseTransformValue(b0 + sum_t b_t TransformValue(x_t, c_t, p_t), c_y, p_y)
// at the mean point: the transform of each raw mean (not the mean of the
// transforms); a two-valued regressor takes its raw minimum, untransformed,
// in both m_Media and m_PontoMedio.
struct EstimateFunction {
    EquationStatus status = EquationStatus::Inconsistent;

    Eigen::VectorXd m_Media;         // raw mean per regressor (minimum when two-valued)
    Eigen::VectorXd m_PontoMedio;    // transformed mean point
    Eigen::VectorXd m_Minimo;        // raw minimum
    Eigen::VectorXd m_Maximo;        // raw maximum
    Eigen::VectorXd m_Coeficientes;  // b_t of equation e
    double m_Constante = 0.0;        // b0
    double m_EstimativaMediaT = 0.0; // b0 + m_PontoMedio . b
    double m_EstimativaMedia = 0.0;  // back in the dependent variable's units

    Eigen::VectorXi codes;      // c_t
    Eigen::VectorXd powers;     // p_t
    Eigen::VectorXi twoValued;  // 1 for a two-valued regressor
    int codeY = CodeOf(Transformation::X);
    double powerY = 1.0;
    // The grid's t statistics: one per regressor, then the constant's; and
    // the stored elasticities of the estimate (crescEst) per regressor.
    // NaN where the record lacks the entry.
    Eigen::VectorXd tValues;
    Eigen::VectorXd elasticities;

    bool Ok() const { return status == EquationStatus::Ok; }
    Eigen::Index Count() const { return m_Coeficientes.size(); }
};

// Reads the record and the data object as BuildEquationMatrices left it;
// nothing throws, a record or data object that does not fit gives a status
// other than Ok and empty vectors.
EstimateFunction ComputeEstimateFunction(const dadoModelo& modelo, const CDados_Ameldo& dados);

// Y(v) for n transformed regressor values v; NaN when v has the wrong size.
double EstimateAt(const EstimateFunction& f, const Eigen::VectorXd& v);
// The chart's function value: the mean point with regressor r at the raw
// value x, transformed by r's code also for a two-valued regressor.
double EstimateCurveValue(const EstimateFunction& f, Eigen::Index r, double x);
// Spacing of the 31 curve points: (max - min) / 30, 1.0001 when exactly 1.
double EstimateCurveStep(double minimum, double maximum);
// The two points of a two-valued regressor r: at its raw minimum and
// maximum, placed untransformed in the mean point.
std::array<CurvePoint, 2> TwoValuedPoints(const EstimateFunction& f, Eigen::Index r);
