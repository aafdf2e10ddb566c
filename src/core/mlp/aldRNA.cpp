// Exports of the aldRNA library: thin forwards to the engine's entries, each
// of which catches every failure and reports it by return code.
#include "core/mlp/aldRNA.h"

#include "aldRNA_export.h"
#include "core/mlp/PruneOBS.h"
#include "core/mlp/netEval.h"
#include "core/mlp/training.h"

extern "C" {

// The aldrna qualifier selects the engine's entry; an unqualified call would find this export
// itself and recurse.
ALDRNA_EXPORT int neteval1(NEWMAT::Matrix& NetLayout, NEWMAT::Matrix& W1, NEWMAT::Matrix& W2,
                           NEWMAT::Matrix& PHI, NEWMAT::Matrix& Yhat, int ny) {
  return aldrna::neteval1(NetLayout, W1, W2, PHI, Yhat, ny);
}

// A return of 0 does not promise a usable criterion: when Y and PHI differ in sample count, E and
// crit hold NaN.
ALDRNA_EXPORT int neteval(NEWMAT::Matrix& NetLayout, NEWMAT::Matrix& W1, NEWMAT::Matrix& W2,
                          NEWMAT::Matrix& PHI, NEWMAT::Matrix& Y, NEWMAT::Matrix& Yhat,
                          NEWMAT::Matrix& E, double* crit) {
  return aldrna::neteval(NetLayout, W1, W2, PHI, Y, Yhat, E, crit);
}

// NEWMAT objects cross the library boundary by reference, so caller and library must be built with
// the same class layout.
ALDRNA_EXPORT int training(NEWMAT::Matrix& NetLayout, NEWMAT::Matrix& W1, NEWMAT::Matrix& W2,
                           NEWMAT::Matrix& PHI, NEWMAT::Matrix& Y, tparms* opts,
                           NEWMAT::ColumnVector& PI, int metodo, void* context, TrainCallback fn) {
  return aldrna::training(NetLayout, W1, W2, PHI, Y, opts, PI, metodo, context, fn);
}

// C linkage carries no parameter types, so a change here must be repeated in obsprune_fn or a
// loader would call with the wrong arguments.
ALDRNA_EXPORT int obsprune(NEWMAT::Matrix& NetLayout, NEWMAT::Matrix& W1, NEWMAT::Matrix& W2,
                           NEWMAT::Matrix& PHI, NEWMAT::Matrix& Y, tparms* opts,
                           param_poda* poda, NEWMAT::Matrix* PHI2, NEWMAT::Matrix* Y2,
                           NEWMAT::ColumnVector& result, void* context, PruneCallback fn) {
  return aldrna::obsprune(NetLayout, W1, W2, PHI, Y, opts, poda, PHI2, Y2, result, context, fn);
}

}  // extern "C"
