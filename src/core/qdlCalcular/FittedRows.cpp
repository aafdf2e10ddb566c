/*
 * Fits rows in three passes that share one index: blocks of eight, then at most one block of four,
 * then up to three single rows. The passes feed the same four accumulators, so the split into
 * blocks does not affect the result. One body serves two builds, and Sse picks between them once,
 * then forwards its calls to that choice.
 */
#include "core/qdlCalcular/FittedRows.h"

#include <cstring>

namespace {

// Four consecutive rows.
typedef double Rows4 __attribute__((vector_size(4 * sizeof(double))));

// Forced inline so that the body is compiled inside each caller with that caller's instruction
// set. yhat is written before y is read, so the two must not overlap. With k = 0 every fitted
// value is b0; with n = 0 the result is 0.
[[gnu::always_inline]] inline double SseBody(const double* const* x, const double* b,
                                             Eigen::Index k, double b0, const double* y,
                                             double* yhat, Eigen::Index n)
{
    Rows4 sum = {0.0, 0.0, 0.0, 0.0};
    Eigen::Index i = 0;
    // Eight rows a step share each column's pointer and coefficient; their
    // squares still reach the accumulators in row order.
    for (; i + 8 <= n; i += 8) {
        Rows4 acc0 = {0.0, 0.0, 0.0, 0.0};
        Rows4 acc1 = {0.0, 0.0, 0.0, 0.0};
        Rows4 x0, x1, y0, y1;
        for (Eigen::Index j = 0; j < k; ++j) {
            const double* col = x[j] + i;
            const double bj = b[j];
            // memcpy loads four doubles without requiring the column to be 32-byte aligned.
            std::memcpy(&x0, col, sizeof x0);
            std::memcpy(&x1, col + 4, sizeof x1);
            acc0 += x0 * bj;
            acc1 += x1 * bj;
        }
        const Rows4 fitted0 = acc0 + b0;
        const Rows4 fitted1 = acc1 + b0;
        std::memcpy(yhat + i, &fitted0, sizeof fitted0);
        std::memcpy(yhat + i + 4, &fitted1, sizeof fitted1);
        std::memcpy(&y0, y + i, sizeof y0);
        std::memcpy(&y1, y + i + 4, sizeof y1);
        const Rows4 r0 = y0 - fitted0;
        const Rows4 r1 = y1 - fitted1;
        sum += r0 * r0;
        sum += r1 * r1;
    }
    for (; i + 4 <= n; i += 4) {
        Rows4 acc = {0.0, 0.0, 0.0, 0.0};
        Rows4 xj, yi;
        for (Eigen::Index j = 0; j < k; ++j) {
            std::memcpy(&xj, x[j] + i, sizeof xj);
            acc += xj * b[j];
        }
        const Rows4 fitted = acc + b0;
        std::memcpy(yhat + i, &fitted, sizeof fitted);
        std::memcpy(&yi, y + i, sizeof yi);
        const Rows4 r = yi - fitted;
        sum += r * r;
    }
    // Here i is a multiple of 4, so starting lane at 0 keeps row i in accumulator i mod 4. With n
    // = 11, rows 8, 9 and 10 go to a[0], a[1] and a[2].
    double a[4] = {sum[0], sum[1], sum[2], sum[3]};
    for (int lane = 0; i < n; ++i, ++lane) {
        double acc = 0.0;
        for (Eigen::Index j = 0; j < k; ++j) {
            acc += x[j][i] * b[j];
        }
        yhat[i] = acc + b0;
        const double r = y[i] - yhat[i];
        a[lane] += r * r;
    }
    return (a[0] + a[1]) + (a[2] + a[3]);
}

}  // namespace

double FittedRows::SsePlain(const double* const* x, const double* b, Eigen::Index k, double b0,
                            const double* y, double* yhat, Eigen::Index n)
{
    return SseBody(x, b, k, b0, y, yhat, n);
}

// The target adds avx2 but not fma: a fused multiply-add rounds once instead of twice and could
// change the bits.
__attribute__((target("avx2"))) double FittedRows::SseAvx2(const double* const* x,
                                                            const double* b, Eigen::Index k,
                                                            double b0, const double* y,
                                                            double* yhat, Eigen::Index n)
{
    return SseBody(x, b, k, b0, y, yhat, n);
}

bool FittedRows::HasAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

double FittedRows::Sse(const double* const* x, const double* b, Eigen::Index k, double b0,
                       const double* y, double* yhat, Eigen::Index n)
{
    // Chosen on first use rather than by the loader: an ifunc resolver runs
    // before the sanitizers' runtimes are ready.
    static const Kernel chosen = HasAvx2() ? Kernel{SseAvx2} : Kernel{SsePlain};
    return chosen(x, b, k, b0, y, yhat, n);
}
