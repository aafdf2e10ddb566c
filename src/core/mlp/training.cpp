/*
 * Validates a training request, prepares starting weights and runs the trainer chosen by metodo.
 * Values of 4 and above go straight to the recursive prediction error trainer, which works on
 * NEWMAT matrices; lower values pass further shape and layout checks and are converted to matriz
 * records first. Both routes train copies and test the results for finite values before handing
 * them back. The weights the caller passed in are therefore the starting point, and on success
 * they are replaced by the trained ones.
 */
#include "core/mlp/training.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <vector>

#include "core/mlp/TrainBackprop.h"
#include "core/mlp/TrainLevenbergMarquardt.h"
#include "core/mlp/TrainRecursivePredictionError.h"
#include "core/mlp/netEval.h"

// The order of the draws is part of the result: filling W2 first or going column by column would
// give other weights for the same seed. A draw of 0 maps to -1 and one of 32767 to 1.
void RandomInitialWeights(NEWMAT::Matrix& W1, NEWMAT::Matrix& W2, int H, int I, int O,
                          RandomIntRange& random) {
  W1.ReSize(H, I + 1);
  W2.ReSize(O, H + 1);
  for (int r = 0; r < H; ++r)
    for (int c = 0; c <= I; ++c) W1.element(r, c) = 2.0 * random.Next() / 32767.0 - 1.0;
  for (int r = 0; r < O; ++r)
    for (int c = 0; c <= H; ++c) W2.element(r, c) = 2.0 * random.Next() / 32767.0 - 1.0;
}

namespace {

bool finiteVector(const NEWMAT::ColumnVector& v) {
  for (int i = 0; i < v.Nrows(); ++i)
    if (!std::isfinite(v.element(i))) return false;
  return true;
}

// Recursive prediction error on copies: the caller's W1, W2, PI and maxiter
// change only when it trained, or when it filled empty weights at random
// and then refused their shape.
int runRecursivePredictionError(NEWMAT::Matrix& NetLayout, NEWMAT::Matrix& W1,
                                NEWMAT::Matrix& W2, NEWMAT::Matrix& PHI, NEWMAT::Matrix& Y,
                                tparms* opts, NEWMAT::ColumnVector& PI, void* context,
                                TrainCallback fn) {
  NEWMAT::Matrix w1 = W1, w2 = W2;
  NEWMAT::ColumnVector pi;
  tparms work = *opts;
  const bool empty = W1.Ncols() == 0 || W2.Ncols() == 0;
  const int rc = TrainRecursivePredictionError(NetLayout, w1, w2, PHI, Y, &work, pi, context, fn);
  if (rc != 0) {
    // A changed column count shows that the trainer filled the empty weights before refusing, and
    // those are the weights passed back.
    if (empty && (w1.Ncols() != W1.Ncols() || w2.Ncols() != W2.Ncols())) {
      W1 = w1;
      W2 = w2;
    }
    return 1;
  }
  // Tested before the first assignment, so a diverged run leaves the caller's matrices as they
  // were.
  if (!AllFinite(w1) || !AllFinite(w2) || !finiteVector(pi)) return 2;
  PI.CleanUp();
  PI = pi;
  W1 = w1;
  W2 = w2;
  // Of the working options just maxiter is copied back; other changes the trainer makes to them
  // are dropped.
  opts->maxiter = work.maxiter;
  return 0;
}

bool finiteRecord(const matriz* m) {
  for (int i = 0; i < m->rows; ++i)
    for (int j = 0; j < m->cols; ++j)
      if (!std::isfinite(m->mat[i][j])) return false;
  return true;
}

// Reads the second layout row (index 1). An output with another code would enter neither unit list
// of MakeNetUnits, and ForwardPass would leave its row of Yhat unwritten.
bool outputsCoded(const NEWMAT::Matrix& layout, int O) {
  for (int o = 0; o < O; ++o) {
    const double code = layout.element(1, o);
    if (code != 72.0 && code != 76.0) return false;
  }
  return true;
}

// Runs one of the matriz trainers on copies; the caller's matrices are
// written only when it returns 0.
int runMatrizTrainer(int metodo, NEWMAT::Matrix& NetLayout, NEWMAT::Matrix& W1,
                     NEWMAT::Matrix& W2, NEWMAT::Matrix& PHI, NEWMAT::Matrix& Y, tparms* opts,
                     NEWMAT::ColumnVector& PI, void* context, TrainCallback fn) {
  MatrizPtr D(mmake(1, 1));
  D->mat[0][0] = 0.0;
  TrainerOptions options;
  options.maxiter = opts->maxiter < 0 ? 0 : opts->maxiter;
  options.critmin = opts->critmin;
  options.critterm = 1e-7;
  options.gradterm = 1e-4;
  options.paramterm = 1e-3;
  // The options hold a plain pointer, so D has to outlive the trainer call.
  options.D = D.get();
  options.lambda = 1.0;
  options.alph = opts->alpha;
  options.eta = opts->eta;

  MatrizPtr layout = ToMatriz(NetLayout), w1 = ToMatriz(W1), w2 = ToMatriz(W2),
            phi = ToMatriz(PHI), y = ToMatriz(Y);
  matriz* rawCriteria = nullptr;
  int iterations = 0;
  // A local copy, so the caller's opts->lambda stays as it was; just the Levenberg-Marquardt
  // branch uses it.
  double lambda = opts->lambda;
  if (metodo <= 1) {
    TrainLevenbergMarquardt(rawCriteria, iterations, lambda, layout.get(), w1.get(), w2.get(),
                            phi.get(), y.get(), options, context, fn);
  } else if (metodo == 2) {
    TrainBatchBackprop(rawCriteria, iterations, layout.get(), w1.get(), w2.get(), phi.get(),
                       y.get(), options, context, fn);
  } else {
    TrainRecursiveBackprop(rawCriteria, iterations, layout.get(), w1.get(), w2.get(), phi.get(),
                           y.get(), options, context, fn);
  }
  // Takes ownership of the record the trainer allocated, so the early return below frees it as
  // well.
  MatrizPtr criteria(rawCriteria);
  if (!finiteRecord(w1.get()) || !finiteRecord(w2.get()) || !finiteRecord(criteria.get()))
    return 2;

  // The results are completed in new matrices before PI is touched, so a failure while converting
  // them leaves the arguments unchanged.
  NEWMAT::ColumnVector piNew(criteria->rows);
  for (int k = 0; k < criteria->rows; ++k) piNew.element(k) = criteria->mat[k][0];
  NEWMAT::Matrix w1New, w2New;
  FromMatriz(w1.get(), w1New);
  FromMatriz(w2.get(), w2New);
  PI.CleanUp();
  PI = piNew;
  W1 = w1New;
  W2 = w2New;
  // On return maxiter holds the iteration count reported by the trainer, so a caller that reuses
  // opts must set the limit again.
  opts->maxiter = iterations;
  return 0;
}

}  // namespace

namespace aldrna {

int training(NEWMAT::Matrix& NetLayout, NEWMAT::Matrix& W1, NEWMAT::Matrix& W2,
             NEWMAT::Matrix& PHI, NEWMAT::Matrix& Y, tparms* opts, NEWMAT::ColumnVector& PI,
             int metodo, void* context, TrainCallback fn) {
  try {
    if (opts == nullptr) return 1;
    if (Y.Ncols() != PHI.Ncols() || PHI.Ncols() == 0) return 1;
    // A NaN criterion would end training at once and look like success.
    if (!AllFinite(PHI) || !AllFinite(Y)) return 1;
    if (metodo >= 4) {
      std::strcpy(opts->method, metodo == 5 ? "ct" : metodo == 6 ? "efra" : "ff");
      return runRecursivePredictionError(NetLayout, W1, W2, PHI, Y, opts, PI, context, fn);
    }
    if (NetLayout.Nrows() != 2) return 1;
    // Layer sizes come from the layout, counted up to the first 0. Rows [72 72 76] and [76 0 0]
    // give H=3 and O=1; with I=4 inputs W1 must be 3 x 5 and W2 1 x 4.
    const int H = CountUnits(NetLayout, 1);
    if (H == 0) return 1;
    const int O = CountUnits(NetLayout, 2);
    if (O == 0) return 1;
    const int I = PHI.Nrows();

    NEWMAT::Matrix w1 = W1, w2 = W2;
    // One empty matrix is enough to have both drawn again, so weights supplied for the other are
    // not used.
    const bool initialised = W1.Ncols() == 0 || W2.Ncols() == 0;
    if (initialised) {
      RandomIntRange random(0, 10000);
      random.SeedRandom(opts->seed);
      RandomInitialWeights(w1, w2, H, I, O, random);
    }
    if (w1.Nrows() != H || w1.Ncols() != I + 1 || w2.Nrows() != O || w2.Ncols() != H + 1 ||
        Y.Nrows() != O) {
      // Drawn weights already have the right shape, so here it is the row count of Y that differs
      // from O. The caller still receives the drawn weights.
      if (initialised) {
        W1 = w1;
        W2 = w2;
      }
      return 1;
    }
    if (!LayoutFits(NetLayout, w1, w2, I, Y.Nrows()) || !outputsCoded(NetLayout, O)) return 1;

    const int result = runMatrizTrainer(metodo, NetLayout, w1, w2, PHI, Y, opts, PI, context, fn);
    if (result == 0) {
      W1 = w1;
      W2 = w2;
    }
    return result;
  } catch (const RBD_COMMON::BaseException&) {
  } catch (const std::exception&) {
  } catch (...) {
  }
  // Exceptions of the three handlers end here, so none crosses the exported entry.
  return 2;
}

}  // namespace aldrna
