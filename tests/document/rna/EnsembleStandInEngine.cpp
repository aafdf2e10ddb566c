// Stand-ins for the network engine with the engine's file name, one kind per
// folder:
// - seven: training records the iteration limit it was given (see Record), returns a
//   network of the layout's size, 7 criterion values and 7 iterations done;
// - failsecond: the same, but its second call answers "training failed";
// - singular: obsprune reports two steps and its final call, then answers
//   "stopped on a singular matrix";
// - misfit / internal: obsprune answers 1 / 3 without a step.
// Every pruning record is freed and poisoned right after each callback, so
// that a caller keeping a pointer reads garbage (and AddressSanitizer sees it).
#include "core/mlp/aldRNA.h"
#include "core/model/matriz.h"

#include <newmat/newmat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#define STAND_IN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The iteration limits of this load, and a line per limit appended to the
// file named by RNA_STAND_IN_LOG, where a test reads them.
std::vector<int> g_maxiters;

void Record(int maxiter)
{
    g_maxiters.push_back(maxiter);
    if (const char* path = std::getenv("RNA_STAND_IN_LOG")) {
        if (std::FILE* f = std::fopen(path, "a")) {
            std::fprintf(f, "%d\n", maxiter);
            std::fclose(f);
        }
    }
}

}  // namespace

#if defined(STAND_IN_SEVEN) || defined(STAND_IN_FAILSECOND)
STAND_IN_EXPORT int training(NEWMAT::Matrix& NetLayout, NEWMAT::Matrix& W1, NEWMAT::Matrix& W2,
                             NEWMAT::Matrix& PHI, NEWMAT::Matrix&, tparms* opts,
                             NEWMAT::ColumnVector& PI, int, void*, TrainCallback)
{
    Record(opts->maxiter);
#ifdef STAND_IN_FAILSECOND
    if (g_maxiters.size() == 2)
        return 2;
#endif
    const int h = NetLayout.Ncols(), inputs = PHI.Nrows();
    W1.ReSize(h, inputs + 1);
    W2.ReSize(1, h + 1);
    for (int r = 1; r <= h; ++r)
        for (int c = 1; c <= inputs + 1; ++c)
            W1(r, c) = 0.1 * r - 0.01 * c * static_cast<double>(g_maxiters.size());
    for (int c = 1; c <= h + 1; ++c)
        W2(1, c) = 0.2 * c;
    PI.ReSize(7);
    for (int i = 1; i <= 7; ++i)
        PI(i) = 1.0 / i;
    opts->maxiter = 7;
    return 0;
}
#endif

#if defined(STAND_IN_SINGULAR) || defined(STAND_IN_MISFIT) || defined(STAND_IN_INTERNAL)
namespace {

matriz* Make(int rows, int cols, double value)
{
    auto* m = new matriz{rows, cols, new double*[static_cast<std::size_t>(rows > 0 ? rows : 1)]};
    auto* block = new double[static_cast<std::size_t>(rows * cols > 0 ? rows * cols : 1)];
    for (int r = 0; r < rows; ++r) {
        m->mat[r] = block + static_cast<std::ptrdiff_t>(r) * cols;
        for (int c = 0; c < cols; ++c)
            m->mat[r][c] = value;
    }
    if (rows == 0)
        m->mat[0] = block;
    return m;
}

void Poison(matriz* m)
{
    const double garbage = std::numeric_limits<double>::quiet_NaN();
    for (int r = 0; r < m->rows; ++r)
        for (int c = 0; c < m->cols; ++c)
            m->mat[r][c] = garbage;
    delete[] m->mat[0];
    m->rows = -7;
    m->cols = -7;
    delete[] m->mat;
    delete m;
}

}  // namespace

STAND_IN_EXPORT int obsprune(NEWMAT::Matrix&, NEWMAT::Matrix& W1, NEWMAT::Matrix& W2,
                             NEWMAT::Matrix&, NEWMAT::Matrix&, tparms*, param_poda*,
                             NEWMAT::Matrix* PHI2, NEWMAT::Matrix*, NEWMAT::ColumnVector&,
                             void* context, PruneCallback fn)
{
#ifdef STAND_IN_MISFIT
    return 1;
#elif defined(STAND_IN_INTERNAL)
    return 3;
#else
    const int n1 = W1.Nrows() * W1.Ncols(), n2 = W2.Nrows() * W2.Ncols();
    const int p = n1 + n2;
    const bool hasTest = PHI2 != nullptr;
    // Each call gets fresh records built from the state so far: the network
    // with p connections (the stored one) and the one with p - 1 (its last
    // hidden weight removed).
    auto call = [&](int done, int step) {
        matriz* train = Make(1, p, 0.0);
        matriz* fpe = Make(1, p, 0.0);
        matriz* weights = Make(p, p, 0.0);
        for (int s = step; s <= p; ++s) {
            train->mat[0][s - 1] = 0.01 * (p + 1 - s);
            fpe->mat[0][s - 1] = s == p ? 0.5 : 0.02;
            int k = 0;
            for (int c = 1; c <= W2.Ncols(); ++c)
                weights->mat[k++][s - 1] = W2(1, c);
            for (int r = 1; r <= W1.Nrows(); ++r)
                for (int c = 1; c <= W1.Ncols(); ++c)
                    weights->mat[k++][s - 1] = W1(r, c);
            if (s < p)
                weights->mat[p - 1][s - 1] = 0.0;
        }
        fn(context, done, step, hasTest ? 1 : 0, train, nullptr, fpe, weights);
        Poison(train);
        Poison(fpe);
        Poison(weights);
    };
    call(0, p);
    call(0, p - 1);
    call(1, p - 1);
    return 2;
#endif
}
#endif
