/*
 * Each function sizes a new matrix from its source and copies it element by element, shifting both
 * indices by one; the result shares no storage with the source.
 */
#include "core/model/NewmatEigen.h"

NEWMAT::Matrix ToNewmat(const Eigen::MatrixXd& m)
{
    NEWMAT::Matrix out(static_cast<int>(m.rows()), static_cast<int>(m.cols()));
    for (Eigen::Index r = 0; r < m.rows(); ++r)
        for (Eigen::Index c = 0; c < m.cols(); ++c)
            out(static_cast<int>(r + 1), static_cast<int>(c + 1)) = m(r, c);
    return out;
}

Eigen::MatrixXd ToEigen(const NEWMAT::Matrix& m)
{
    Eigen::MatrixXd out(m.Nrows(), m.Ncols());
    for (int r = 1; r <= m.Nrows(); ++r)
        for (int c = 1; c <= m.Ncols(); ++c)
            out(r - 1, c - 1) = m(r, c);
    return out;
}
