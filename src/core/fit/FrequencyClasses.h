#pragma once

#include <Eigen/Core>

// The frequency classes of one variable over the considered rows, as the
// frequency distribution window lists and draws them.

inline constexpr int kMinFrequencyClasses = 2;
inline constexpr int kMaxFrequencyClasses = 64;

// The count offered for n considered rows: v = sqrt(n), 2 when v < 2, 64
// when its integer part is 64 or more, else its integer part. So 150 rows
// give 12, 4096 rows or more give 64.
int DefaultFrequencyClassCount(int n);

// A stored count from 2 to 64 stays; any other becomes the default for n.
int FrequencyClassCount(int stored, int n);

enum class FrequencyClassesStatus {
    Ok,
    NonFiniteValues,    // a limit or a value is NaN or infinite: such values are not counted
    InvalidClassCount,  // K outside 2 .. 64: no classes
};

// K classes centred on min, on max and on the K - 2 equally spaced values
// between them:
//   w        = (max - min) / (K - 1)
//   lower(0) = min - w/2,  lower(j) = lower(j - 1) + w   (a running sum,
//                                                         not j * w)
//   class k  = [lower(k), lower(k) + w)
// absolute(k) counts the values in class k (a value that the running sum's
// rounding leaves outside every class is not counted, nothing clamps it);
// relative(k) = absolute(k) / values.size() (0 without values); cumulative
// is the running sum of relative. min = max gives w = 0 and every count 0;
// a non-finite min or max counts nothing.
struct FrequencyClasses {
    FrequencyClassesStatus status = FrequencyClassesStatus::InvalidClassCount;
    double m_Largura = 0.0;
    Eigen::VectorXd m_LimiteInferior;
    Eigen::VectorXd m_FreqAbsoluta;
    Eigen::VectorXd m_FreqRelativa;
    Eigen::VectorXd m_FreqAcumulada;

    bool Ok() const { return status == FrequencyClassesStatus::Ok; }
};

FrequencyClasses ComputeFrequencyClasses(const Eigen::Ref<const Eigen::VectorXd>& values, double min,
                                         double max, int K);
