/*
 * Distributes values over K half-open classes of equal width, then turns the counts into relative
 * and cumulative frequencies. FrequencyClassCount settles a usable K, falling back on the
 * square-root default. ComputeFrequencyClasses checks K again and returns empty vectors when it is
 * out of range.
 */
#include "core/fit/FrequencyClasses.h"

#include <cmath>

int DefaultFrequencyClassCount(int n)
{
    // Raising n to at least 0 keeps pow from returning NaN, which would pass both range tests
    // below and reach the cast to int.
    double v = std::pow(static_cast<double>(n > 0 ? n : 0), 0.5);
    if (v < kMinFrequencyClasses)
        v = kMinFrequencyClasses;
    if (v >= kMaxFrequencyClasses)
        return kMaxFrequencyClasses;
    return static_cast<int>(v);
}

int FrequencyClassCount(int stored, int n)
{
    if (stored < kMinFrequencyClasses || stored > kMaxFrequencyClasses)
        return DefaultFrequencyClassCount(n);
    return stored;
}

FrequencyClasses ComputeFrequencyClasses(const Eigen::Ref<const Eigen::VectorXd>& values, double min,
                                         double max, int K)
{
    FrequencyClasses r;
    if (K < kMinFrequencyClasses || K > kMaxFrequencyClasses)
        return r;
    r.status = FrequencyClassesStatus::Ok;
    const bool finiteLimits = std::isfinite(min) && std::isfinite(max);
    if (!finiteLimits || !values.allFinite())
        r.status = FrequencyClassesStatus::NonFiniteValues;

    // K - 1 widths separate the K centres: min 0, max 10 and K 6 give width 2, lower limits -1, 1,
    // 3, 5, 7, 9, and a last class [9, 11) holding max.
    r.m_Largura = (max - min) / (K - 1);
    r.m_LimiteInferior.setZero(K);
    r.m_FreqAbsoluta.setZero(K);
    r.m_FreqRelativa.setZero(K);
    r.m_FreqAcumulada.setZero(K);
    r.m_LimiteInferior[0] = min - r.m_Largura / 2;
    for (int j = 1; j < K; ++j)
        r.m_LimiteInferior[j] = r.m_LimiteInferior[j - 1] + r.m_Largura;

    const Eigen::Index n = values.size();
    for (int k = 0; k < K; ++k) {
        // Non-finite limits compare false with everything: nothing counted.
        if (finiteLimits) {
            const double lo = r.m_LimiteInferior[k];
            const double hi = lo + r.m_Largura;
            for (Eigen::Index i = 0; i < n; ++i)
                if (values[i] >= lo && values[i] < hi)
                    r.m_FreqAbsoluta[k] += 1;
        }
        // n includes values that were not counted, so the relative frequencies can sum to less
        // than 1.
        r.m_FreqRelativa[k] = n > 0 ? r.m_FreqAbsoluta[k] / static_cast<double>(n) : 0.0;
        r.m_FreqAcumulada[k] = k == 0 ? r.m_FreqRelativa[0] : r.m_FreqAcumulada[k - 1] + r.m_FreqRelativa[k];
    }
    return r;
}
