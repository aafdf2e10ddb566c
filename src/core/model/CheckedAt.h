#pragma once

#include <Eigen/Core>

#include <stdexcept>

// Index maps are read with the subscript checked: a stale map must stop the
// operation with an error, never read past the vector.
inline int CheckedAt(const Eigen::VectorXi& v, int j)
{
    if (j < 0 || j >= v.size())
        throw std::out_of_range("invalid vector subscript");
    return v[j];
}
