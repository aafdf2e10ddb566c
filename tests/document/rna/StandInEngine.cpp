// A stand-in for the network engine with the engine's file name: the failing
// kind exports a training that always answers "arguments that do not fit",
// the empty kind exports nothing the program looks for.
#include "core/mlp/aldRNA.h"

#ifdef STAND_IN_FAILING
extern "C" __attribute__((visibility("default"))) int training(
    NEWMAT::Matrix&, NEWMAT::Matrix&, NEWMAT::Matrix&, NEWMAT::Matrix&, NEWMAT::Matrix&, tparms*,
    NEWMAT::ColumnVector&, int, void*, TrainCallback)
{
    return 1;
}
#else
extern "C" __attribute__((visibility("default"))) int stand_in_nothing()
{
    return 0;
}
#endif
