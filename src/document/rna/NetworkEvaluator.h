#pragma once

#include <newmat/newmat.h>

#include <functional>

struct dadoModelo;

// The network evaluation as the document reaches it: EvaluateNetwork and
// EvaluateBaggedNetworks without their library folder. Left empty, each
// calls the landed function with the document's library folder; a test may
// install a stand-in that counts calls or fails on purpose.
struct NetworkEvaluator {
    std::function<bool(const dadoModelo& model, const NEWMAT::Matrix& X, NEWMAT::Matrix& Y)> evaluate;
    std::function<bool(const dadoModelo& model, const NEWMAT::Matrix& bagWeights, const NEWMAT::Matrix& X,
                       NEWMAT::Matrix& Y)>
        evaluateBagged;
};
