#pragma once

#include <Eigen/Core>

// std::exp of many values, with std::exp's own bits, four at a time where
// the machine has AVX2 and FMA.
//
// The C library's exp is within 0.52 ulp of the true value (glibc's since
// 2.28 is within 0.511, the earlier one rounded correctly), so wherever the
// true value lies further than 0.02 ulp from a midpoint between two
// doubles, the library's result is the correctly rounded one. The vector
// route computes exp to within 0.01 ulp before its last rounding (a table
// of 2^(j/128) and a Taylor polynomial on |r| <= ln 2 / 256; see the .cpp)
// and keeps its result only when that approximation is more than 0.035 ulp
// from a midpoint; then both round to the same double. The other values
// (about one in fourteen), and every argument outside [-700, 700], go to
// std::exp.
class ExactExp {
public:
    // out[i] = std::exp(in[i]) for i < n; out must not overlap in.
    static void Apply(const double* in, double* out, Eigen::Index n);

    // Both builds, for the tests that hold them to std::exp's bits.
    static void ApplyPlain(const double* in, double* out, Eigen::Index n);
    static void ApplyAvx2(const double* in, double* out, Eigen::Index n);
    static bool HasAvx2Fma();
};
