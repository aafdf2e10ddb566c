#pragma once

#include <Eigen/Core>

#include <array>
#include <functional>
#include <vector>

// A network's estimates for samples on the network scale. X holds one row
// per input and one column per sample; Y gets one row per network (one for a
// single network) and one column per sample, in the dependent variable's
// units. False when the network could not be evaluated.
using NetworkEvaluatorFn = std::function<bool(const Eigen::MatrixXd& X, Eigen::MatrixXd& Y)>;

// Points of each input's curve and where they lie on the network scale: the
// inputs' minimum maps to 0.2 and their maximum to 0.8.
inline constexpr int kNetworkCurvePoints = 41;
inline constexpr double kNetworkScaleLow = 0.2;
inline constexpr double kNetworkScaleHigh = 0.8;

// The inputs of a trained network, in network-input order (the enabled
// numeric variables other than the dependent), as the data matrix gives
// them over the considered rows, and the evaluation to use.
struct NetworkEffectsOptions {
    Eigen::VectorXd means;
    Eigen::VectorXd minima;
    Eigen::VectorXd maxima;
    Eigen::VectorXi twoValued;  // 1 where every value is the minimum or the maximum
    NetworkEvaluatorFn evaluate;
    // Y holds one row per bagged network: every estimate is the plain mean
    // of a column (not weighted, not a median).
    bool bagged = false;
};

enum class NetworkEffectsStatus {
    Ok,
    Inconsistent,      // no input, vectors of different sizes or no evaluator
    EvaluationFailed,  // the evaluator refused, or answered with the wrong shape
};

// One curve: column 0 the estimate at point j, column 1 the input's value
// at point j on the network scale.
using NetworkCurve = std::array<std::array<double, 2>, kNetworkCurvePoints>;

// What the network does around a reference point, for K inputs.
//   reference r_t: the mean of input t, its minimum when two-valued
//   raised point for t: r with element t at r_t + 0.1 (max_t - min_t), or at
//                       max_t when two-valued
//   network scale of x: (x - a) / (b - a) with a = (4 min - max) / 3 and
//                       b = (min - 0.8 a) / 0.2, each input with its own range
//   elasticity_t = (N(raised point for t) - N(r)) / N(r), a fraction; an
//                  estimate of 0 at r makes it non-finite
//   curve t, point j = 0..40: N(r with element t at 0.2 + j (0.8 - 0.2)/40)
// The evaluator is called 1 + 1 + K times: the reference, the K raised
// points as one call, then one call of 41 samples per curve. A failed call
// stops everything: status EvaluationFailed and nothing computed is kept.
struct NetworkEffects {
    NetworkEffectsStatus status = NetworkEffectsStatus::Inconsistent;

    Eigen::VectorXd m_Media;         // reference point, inputs' own units
    Eigen::VectorXd m_EntradaMedia;  // the same on the network scale
    Eigen::VectorXd m_Minimo;
    Eigen::VectorXd m_Maximo;
    Eigen::VectorXi twoValued;
    double m_EstimativaMedia = 0.0;  // N(r)
    Eigen::VectorXd m_Elasticidade;
    Eigen::MatrixXd m_Amostras;      // 41 x K, the last curve's samples (one per row)
    Eigen::MatrixXd m_SaidaRede;     // the last evaluator output
    std::vector<NetworkCurve> m_Curvas;

    bool Ok() const { return status == NetworkEffectsStatus::Ok; }
    Eigen::Index Count() const { return m_Media.size(); }
};

NetworkEffects ComputeNetworkEffects(const NetworkEffectsOptions& options);

// The network-scale value of x for an input ranging from minimum to maximum.
double ToNetworkUnits(double x, double minimum, double maximum);
