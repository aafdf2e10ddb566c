#pragma once

#include <limits>

// Shared by test files that are compiled together in batches.
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();
