#pragma once

#include <Eigen/Core>

// The inner loop of the search: fitted values X b + b0 of every row and the
// sum of squared residuals, in the fit's own order (per row, x_j b_j added
// for j ascending starting from 0, then b0; row i's squared residual in
// accumulator i mod 4; the four joined as (a0 + a1) + (a2 + a3)). Four rows
// go through one vector operation, which is element by element, so the bits
// are those of the scalar fit on every machine.
class FittedRows {
public:
    // x: k columns of n values; writes yhat (n) and returns the SSE against y.
    using Kernel = double (*)(const double* const* x, const double* b, Eigen::Index k, double b0,
                              const double* y, double* yhat, Eigen::Index n);

    // The kernel for this machine: 256-bit registers when it has AVX2.
    static double Sse(const double* const* x, const double* b, Eigen::Index k, double b0,
                      const double* y, double* yhat, Eigen::Index n);

    // Both builds, for the tests that hold them to the same bits.
    static double SsePlain(const double* const* x, const double* b, Eigen::Index k, double b0,
                           const double* y, double* yhat, Eigen::Index n);
    static double SseAvx2(const double* const* x, const double* b, Eigen::Index k, double b0,
                          const double* y, double* yhat, Eigen::Index n);
    static bool HasAvx2();
};
