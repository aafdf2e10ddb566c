#pragma once

#include <Eigen/Core>
#include <newmat/newmat.h>

#include <QString>

struct dadoModelo;

// Estimates of the model's trained network (or of its bagged ensemble) for
// inputs already on the network scale, in the units of the dependent
// variable: every network output v becomes v·(hi - lo) + lo, lo and hi the
// dependent's lInf and lSup. The engine is loaded for each call and freed
// before it returns; a missing library or export is reported once per call.
// Nothing is evaluated whose stored matrices do not fit the model's counts
// (H = NEUROh hidden units, NvConsid - 1 inputs): such a call returns false
// without a message and leaves a line in the trace log. The model is never
// changed. libraryFolder: where the engine lies, empty for the program's
// folder.

// X: (NvConsid - 1) x n, one column per item; Y: 1 x n.
bool EvaluateNetwork(const dadoModelo& model, const NEWMAT::Matrix& X, NEWMAT::Matrix& Y,
                     const QString& libraryFolder = {});

// bagWeights: one packed network per column (NetworkPacking.h), at least
// nRNAS columns; Y: nRNAS x n, row k the estimates of network k. False
// without a message when the model holds no bagging result.
bool EvaluateBaggedNetworks(const dadoModelo& model, const NEWMAT::Matrix& bagWeights,
                            const NEWMAT::Matrix& X, NEWMAT::Matrix& Y,
                            const QString& libraryFolder = {});

// X: n x (NvConsid - 1), one row per item; y: n estimates.
bool ProjectNetwork(const dadoModelo& model, const Eigen::MatrixXd& X, Eigen::VectorXd& y,
                    const QString& libraryFolder = {});

// y: per item the mean of the ensemble's estimates.
bool ProjectBaggedNetworks(const dadoModelo& model, const NEWMAT::Matrix& bagWeights,
                           const Eigen::MatrixXd& X, Eigen::VectorXd& y,
                           const QString& libraryFolder = {});

