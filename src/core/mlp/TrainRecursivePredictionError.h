#pragma once
// Recursive prediction-error (recursive Gauss-Newton) training: the weights
// change after every sample, with a covariance matrix P of the trained
// weights carried from sample to sample. Variants: exponential forgetting
// ("ff"), constant trace ("ct"), exponential forgetting and resetting
// ("efra"). Works on NEWMAT matrices; include only where they are needed.

#include <newmat/newmat.h>

#include "core/mlp/RandomIntRange.h"
#include "core/mlp/aldRNA.h"
#include "core/mlp/netForward.h"

struct RpeSettings {
  enum class Variant { ForgettingFactor, ConstantTrace, Efra };
  Variant variant = Variant::ForgettingFactor;
  double lambda = 1.0;  // "ff": tparms.lambda; "efra": tparms.eflambda
  double p0 = 10.0;
  double alphaMin = 1e-3;
  double alphaMax = 10.0;
  double alpha = 1.0;
  double beta = 1e-3;
  double delta = 1e-3;
};

RpeSettings RpeSettingsFrom(const tparms& opts);

// Initial P: p0·I ("ff"), alpha_max·I ("ct") or sigma·I ("efra").
double RpeInitialScale(const RpeSettings& s);

// Outputs of the network at sample t (NeuronTanh units) and psi (M x O): the
// derivative of each output with respect to every weight of theta.
void RpeSample(const NetUnits& u, const NEWMAT::Matrix& W1, const NEWMAT::Matrix& W2,
               const NEWMAT::Matrix& PHI, int t, NEWMAT::ColumnVector& output,
               NEWMAT::Matrix& psi);

// One sample's update of P and the trained weights thetaR from psiR (r x O,
// the rows of psi at the trained positions) and the error E (O values). The
// O x O gain is inverted by NEWMAT, which throws on a singular matrix.
void RpeUpdate(const RpeSettings& s, NEWMAT::Matrix& P, const NEWMAT::Matrix& psiR,
               const NEWMAT::ColumnVector& E, NEWMAT::ColumnVector& thetaR);

// Fills W1 (H x (I+1)) and then W2 (O x (H+1)), row by row, with
// (k - 5000)·1e-4 for k drawn from 0..10000, drawing again on 5000 so that no
// weight starts at exactly 0 (a zero weight is never trained).
void RpeInitialWeights(NEWMAT::Matrix& W1, NEWMAT::Matrix& W2, int H, int I, int O,
                       RandomIntRange& random);

// 0 after training, 1 when the arguments do not fit (empty weights may have
// been filled at random already). W1, W2, PI and opts->maxiter are updated.
int TrainRecursivePredictionError(NEWMAT::Matrix& NetLayout, NEWMAT::Matrix& W1,
                                  NEWMAT::Matrix& W2, NEWMAT::Matrix& PHI, NEWMAT::Matrix& Y,
                                  tparms* opts, NEWMAT::ColumnVector& PI, void* context,
                                  TrainCallback fn);
