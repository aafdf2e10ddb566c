#pragma once

#include <Eigen/Core>

class CDados_Ameldo;

// The evaluation of the model's trained network and of its bagged networks
// on inputs already scaled to the network range (0.2 at the sample minimum,
// 0.8 at the maximum). On success out holds one value per row in the
// dependent's units and the answer is true; on failure out is left as it
// was (the program's adapter reports its own messages).
class ProjectionNetworkEvaluator {
public:
    virtual ~ProjectionNetworkEvaluator() = default;
    virtual bool Evaluate(const Eigen::MatrixXd& scaled, Eigen::VectorXd& out) = 0;
    virtual bool EvaluateBagged(const Eigen::MatrixXd& scaled, Eigen::VectorXd& out) = 0;
};

struct NetworkProjection {
    bool calculada = false;    // a network is trained; false: nothing ran
    bool escalaOk = false;     // inputs on the network scale (the evaluator ran only then)
    bool redeOk = false;       // the single network's evaluation succeeded
    bool bagExecutado = false; // the bagged step was asked for
    bool bagOk = false;        // and succeeded
    Eigen::MatrixXd entradaEscalada;  // the inputs on the network scale
    Eigen::VectorXd valorRede;        // the single network's values (empty unless redeOk)
    Eigen::VectorXd valorBag;         // the bagged means (empty unless bagOk)
    // What the form keeps as its value vector: the last evaluation that ran
    // and succeeded (the bagged means when they did).
    Eigen::VectorXd valores;
};

// Scales a copy of entradaBruta (rows x regressors, raw) with
// data.ScaleNetworkInputs, then evaluates the single network and, when
// bagging is set, the bagged networks. A model without a trained network
// (dadoRNA's Calculado 0, or no record) runs nothing; a scaling that cannot
// be built, or an input column whose sample minimum equals its maximum,
// calls no evaluator: unscaled or unscalable inputs would give values that
// look plausible and are wrong.
NetworkProjection ProjectNetworks(CDados_Ameldo& data, const Eigen::MatrixXd& entradaBruta,
                                  ProjectionNetworkEvaluator& evaluator, bool bagging);
