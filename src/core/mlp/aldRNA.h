#pragma once
// Public interface of the network engine library aldRNA: the records and
// callbacks its exports take, the exports themselves and one function-pointer
// type per export for a loader that resolves them by name.
//
// Return codes: neteval1/neteval 0 evaluated, 1 to 3 an empty W1, W2 or PHI,
// 4 arguments that do not fit or an internal failure. training 0 trained,
// 1 arguments that do not fit, 2 training failed (arguments untouched).
// obsprune 0 pruned, 1 arguments that do not fit, 2 stopped early on a
// singular matrix (records valid), 3 internal failure.

#if __has_include("aldRNA_export.h")
#include "aldRNA_export.h"
#else
#define ALDRNA_EXPORT
#endif

namespace NEWMAT {
class Matrix;
class ColumnVector;
}  // namespace NEWMAT

struct matriz;

// Training progress: called after every accepted step (or pass); writing a
// non-zero value to *stop ends the training. The result is ignored.
typedef int (*TrainCallback)(void* context, int show, int iteration, double critmin,
                             double criterion, double extra, int* stop);

// Training options, in the order the program fills them.
struct tparms {
  int infolevel;
  int maxiter;       // in: iteration limit; out: iterations done
  double critmin;    // stop once the criterion falls below it
  double critterm;   // stop threshold of the criterion change (recursive prediction error)
  double gradterm;
  double paramterm;
  double D;
  double lambda;     // forgetting factor of the "ff" variant
  double eta;        // learning rate of backpropagation
  double alph;
  char method[8];    // "ff", "ct" or "efra", written by training for metodo >= 4
  double fflambda;
  double p0;
  double alpha_min;
  double alpha_max;
  double eflambda;
  double alpha;      // momentum of backpropagation; gain factor of "efra"
  double beta;
  double delta;
  int skip;
  int repeat;
  unsigned seed;     // non-zero: seed of the initial weights; 0: from the clock
};

// Pruning options.
struct param_poda {
  int iteracoes;      // Levenberg-Marquardt iterations of each retraining
  double percentual;  // share of the remaining weights removed per cycle, 0..100
};

// Pruning progress: once per cycle with done = 0, once at the end with
// done = 1. The records are the engine's and valid only during the call.
// Between eliminations and at every retraining iteration the engine also
// asks with done = kPruneAskStop (records null): an answer of 0 stops the
// run, which then returns kPruneStopped and leaves W1, W2 and the result as
// they were before the run. Every other call's answer is ignored.
constexpr int kPruneAskStop = 2;
constexpr int kPruneStopped = 4;
typedef int (*PruneCallback)(void* context, int done, int step, int hasTest, matriz* trainErr,
                             matriz* testErr, matriz* fpe, matriz* weights);

extern "C" {
ALDRNA_EXPORT int neteval1(NEWMAT::Matrix& NetLayout, NEWMAT::Matrix& W1, NEWMAT::Matrix& W2,
                           NEWMAT::Matrix& PHI, NEWMAT::Matrix& Yhat, int ny);
ALDRNA_EXPORT int neteval(NEWMAT::Matrix& NetLayout, NEWMAT::Matrix& W1, NEWMAT::Matrix& W2,
                          NEWMAT::Matrix& PHI, NEWMAT::Matrix& Y, NEWMAT::Matrix& Yhat,
                          NEWMAT::Matrix& E, double* crit);
ALDRNA_EXPORT int training(NEWMAT::Matrix& NetLayout, NEWMAT::Matrix& W1, NEWMAT::Matrix& W2,
                           NEWMAT::Matrix& PHI, NEWMAT::Matrix& Y, tparms* opts,
                           NEWMAT::ColumnVector& PI, int metodo, void* context, TrainCallback fn);
ALDRNA_EXPORT int obsprune(NEWMAT::Matrix& NetLayout, NEWMAT::Matrix& W1, NEWMAT::Matrix& W2,
                           NEWMAT::Matrix& PHI, NEWMAT::Matrix& Y, tparms* opts,
                           param_poda* poda, NEWMAT::Matrix* PHI2, NEWMAT::Matrix* Y2,
                           NEWMAT::ColumnVector& result, void* context, PruneCallback fn);
}

typedef int (*neteval1_fn)(NEWMAT::Matrix&, NEWMAT::Matrix&, NEWMAT::Matrix&, NEWMAT::Matrix&,
                           NEWMAT::Matrix&, int);
typedef int (*neteval_fn)(NEWMAT::Matrix&, NEWMAT::Matrix&, NEWMAT::Matrix&, NEWMAT::Matrix&,
                          NEWMAT::Matrix&, NEWMAT::Matrix&, NEWMAT::Matrix&, double*);
typedef int (*training_fn)(NEWMAT::Matrix&, NEWMAT::Matrix&, NEWMAT::Matrix&, NEWMAT::Matrix&,
                           NEWMAT::Matrix&, tparms*, NEWMAT::ColumnVector&, int, void*,
                           TrainCallback);
typedef int (*obsprune_fn)(NEWMAT::Matrix&, NEWMAT::Matrix&, NEWMAT::Matrix&, NEWMAT::Matrix&,
                           NEWMAT::Matrix&, tparms*, param_poda*, NEWMAT::Matrix*,
                           NEWMAT::Matrix*, NEWMAT::ColumnVector&, void*, PruneCallback);
