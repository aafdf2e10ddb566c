#include "core/qdlCalcular/ExactExp.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// exp(x) = 2^(k / 128) exp(r), k = round(x 128 / ln 2), |r| <= ln 2 / 256.
constexpr int kTable = 128;

// 2^(j / 128) = hi_j (1 + tail_j): hi_j the nearest double, tail_j its
// relative remainder, from long double (64-bit significand) arithmetic.
// The two sit side by side, so one 16-byte load fetches both.
struct Table {
    alignas(16) double entry[2 * kTable];
    Table()
    {
        for (int j = 0; j < kTable; ++j) {
            const long double v = exp2l(static_cast<long double>(j) / kTable);
            const double hi = static_cast<double>(v);
            entry[2 * j] = hi;
            entry[2 * j + 1] = static_cast<double>((v - static_cast<long double>(hi)) /
                                                   static_cast<long double>(hi));
        }
    }
};

const Table& Powers()
{
    static const Table table;
    return table;
}

// ln 2 / 128 as hi + lo, hi with 36 significant bits so that k hi is exact
// for |k| < 2^17 (|x| <= 700 gives |k| <= 129,271).
constexpr double kInvStep = 184.66496523378731614;  // 128 / ln 2
constexpr double kStepHi = 0x1.62e42fefap-8;
constexpr double kStepLo = 0x1.cf79abc9e3b3ap-47;

// std::exp of element base + b for each bit b set in marked.
void RedoMarked(const double* in, double* out, Eigen::Index base, std::uint64_t marked)
{
    while (marked != 0) {
        const Eigen::Index at = base + __builtin_ctzll(marked);
        out[at] = std::exp(in[at]);
        marked &= marked - 1;
    }
}

}  // namespace

void ExactExp::ApplyPlain(const double* in, double* out, Eigen::Index n)
{
    for (Eigen::Index i = 0; i < n; ++i) {
        out[i] = std::exp(in[i]);
    }
}

__attribute__((target("avx2,fma"))) void ExactExp::ApplyAvx2(const double* in, double* out,
                                                             Eigen::Index n)
{
    const Table& t = Powers();
    const __m256d highest = _mm256_set1_pd(700.0);
    const __m256d invStep = _mm256_set1_pd(kInvStep);
    const __m256d negStepHi = _mm256_set1_pd(-kStepHi);
    const __m256d negStepLo = _mm256_set1_pd(-kStepLo);
    const __m256d shift = _mm256_set1_pd(0x1.8p52);
    const __m256i low7 = _mm256_set1_epi64x(kTable - 1);
    // Taylor coefficients of exp(r) - 1 beyond r: 1/2!, ..., 1/6!; the
    // first omitted term, r^7 / 7!, is below 2^-71 for |r| <= ln 2 / 256.
    // Relative errors before the last rounding: r's own rounding, p's last
    // fma and tmp's sum, each at most 2^-53 |r| <= 2^-61.5, the table's
    // 2^-63; together under 2^-59.8, which is 0.009 ulp of a result whose
    // significand may be close to 2.
    const __m256d c2 = _mm256_set1_pd(1.0 / 2.0);
    const __m256d c3 = _mm256_set1_pd(1.0 / 6.0);
    const __m256d c4 = _mm256_set1_pd(1.0 / 24.0);
    const __m256d c5 = _mm256_set1_pd(1.0 / 120.0);
    const __m256d c6 = _mm256_set1_pd(1.0 / 720.0);
    const __m256d exponentBits = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7ff0000000000000));
    // The remainder of a rounding to nearest is at most half an ulp, so
    // lying more than 0.035 ulp from the midpoint means a remainder below
    // 0.465 ulp; the ulp of y is its power of two times 2^-52.
    const __m256d clearance = _mm256_set1_pd(0.465 * 0x1p-52);
    const __m256d signBit = _mm256_set1_pd(-0.0);

    Eigen::Index i = 0;
    // Sixteen vectors at a time; the lanes left to std::exp are marked in
    // a word and done after them (a branch per vector would be mispredicted
    // every few vectors).
    while (i + 4 <= n) {
        const Eigen::Index base = i;
        const Eigen::Index end = std::min<Eigen::Index>(n - 3, base + 64);
        std::uint64_t redo = 0;
        for (; i < end; i += 4) {
            const __m256d x = _mm256_loadu_pd(in + i);
            // NaN compares false: such a lane goes to std::exp.
            const __m256d inRange =
                _mm256_cmp_pd(_mm256_andnot_pd(signBit, x), highest, _CMP_LE_OQ);
            const __m256d k = _mm256_round_pd(_mm256_mul_pd(x, invStep),
                                              _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
            // x - k hi is exact (k hi is, and the two are within a factor of
            // 2).
            const __m256d r = _mm256_fmadd_pd(k, negStepLo, _mm256_fmadd_pd(k, negStepHi, x));
            // The low 52 bits of k + 1.5 2^52 hold 2^51 + k: j = k mod 128,
            // and shifted right by 7 they hold 2^44 + floor(k / 128), whose
            // low 12 bits, moved to the exponent field, add floor(k / 128)
            // to an exponent (modulo 2^64, where 2^44 2^52 vanishes).
            const __m256i bits = _mm256_castpd_si256(_mm256_add_pd(k, shift));
            const __m256i j = _mm256_and_si256(bits, low7);
            const __m256i e = _mm256_slli_epi64(_mm256_srli_epi64(bits, 7), 52);
            // Four 16-byte loads of (hi, tail) beat two gathers on most
            // machines.
            alignas(32) std::int64_t at[4];
            _mm256_store_si256(reinterpret_cast<__m256i*>(at), j);
            const __m256d e02 =
                _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_load_pd(t.entry + 2 * at[0])),
                                     _mm_load_pd(t.entry + 2 * at[2]), 1);
            const __m256d e13 =
                _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_load_pd(t.entry + 2 * at[1])),
                                     _mm_load_pd(t.entry + 2 * at[3]), 1);
            const __m256d hi = _mm256_unpacklo_pd(e02, e13);
            const __m256d tail = _mm256_unpackhi_pd(e02, e13);
            const __m256d scale = _mm256_castsi256_pd(_mm256_add_epi64(_mm256_castpd_si256(hi), e));
            __m256d p = _mm256_fmadd_pd(r, c6, c5);
            p = _mm256_fmadd_pd(p, r, c4);
            p = _mm256_fmadd_pd(p, r, c3);
            p = _mm256_fmadd_pd(p, r, c2);
            p = _mm256_fmadd_pd(_mm256_mul_pd(r, r), p, r);  // exp(r) - 1
            // exp(x) = scale (1 + tmp), tmp = tail + p + tail p.
            const __m256d tmp = _mm256_add_pd(p, _mm256_fmadd_pd(tail, p, tail));
            const __m256d y = _mm256_fmadd_pd(scale, tmp, scale);
            // The rounding's remainder scale (1 + tmp) - y: scale - y is
            // exact (Sterbenz), the fma rounds once.
            const __m256d rest = _mm256_fmadd_pd(scale, tmp, _mm256_sub_pd(scale, y));
            const __m256d clear =
                _mm256_cmp_pd(_mm256_andnot_pd(signBit, rest),
                              _mm256_mul_pd(_mm256_and_pd(y, exponentBits), clearance), _CMP_LT_OQ);
            // A power of two has a closer neighbour below: left to std::exp.
            const __m256d powerOfTwo = _mm256_castsi256_pd(_mm256_cmpeq_epi64(
                _mm256_slli_epi64(_mm256_castpd_si256(y), 12), _mm256_setzero_si256()));
            const __m256d keep = _mm256_andnot_pd(powerOfTwo, _mm256_and_pd(inRange, clear));
            _mm256_storeu_pd(out + i, y);
            const unsigned kept = static_cast<unsigned>(_mm256_movemask_pd(keep));
            redo |= static_cast<std::uint64_t>(~kept & 0xfu) << (i - base);
        }
        RedoMarked(in, out, base, redo);
    }
    for (; i < n; ++i) {
        out[i] = std::exp(in[i]);
    }
}

bool ExactExp::HasAvx2Fma()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

void ExactExp::Apply(const double* in, double* out, Eigen::Index n)
{
    // Chosen on first use, as FittedRows's kernel is.
    using Kernel = void (*)(const double*, double*, Eigen::Index);
    static const Kernel chosen = HasAvx2Fma() ? Kernel{ApplyAvx2} : Kernel{ApplyPlain};
    chosen(in, out, n);
}
