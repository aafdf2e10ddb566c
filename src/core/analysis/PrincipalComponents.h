#pragma once

// Principal components: the association matrix of the columns of a data
// matrix (rows are observations, columns variables) and that matrix's
// eigenvalues and eigenvectors, by Householder tridiagonalisation and QL
// with implicit shifts. NEWMAT objects, numbered from 1.

#include "core/model/ModelMatrices.h"

#include <cstddef>
#include <vector>

// A work array numbered from 1 like the NEWMAT objects it is copied from:
// element (i, j) for i in 1..rows, j in 1..cols; a vector is one column,
// read as (i). Owns its storage; nothing is freed by hand.
class PcaWorkArray {
public:
    PcaWorkArray(int rows, int cols);
    double& operator()(int i, int j) { return m_values[Index(i, j)]; }
    double operator()(int i, int j) const { return m_values[Index(i, j)]; }
    double& operator()(int i) { return m_values[Index(i, 1)]; }
    double operator()(int i) const { return m_values[Index(i, 1)]; }
    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }

private:
    std::size_t Index(int i, int j) const
    {
        return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(m_cols) +
               static_cast<std::size_t>(j - 1);
    }
    int m_rows;
    int m_cols;
    std::vector<double> m_values;
};

// data: n x m, read only (never changed). method 'S'/'s': sums of squares
// and cross-products of the raw values; 'V'/'v': covariance (divisor
// n - 1, so one observation gives non-finite values); anything else
// correlation (divisor n; a column with standard deviation <= 5e-11 is
// constant: 0 off the diagonal; the diagonal is set to 1).
//
// correlation: m x m, the association matrix, copied before the
// reduction. eigenvalues: m, in the order the QL iteration leaves them (not
// sorted). eigenvectors: m x m, column j normalised and belonging to
// eigenvalue j, with the signs the reduction gives.
//
// Returns false when an eigenvalue did not converge within 30 QL sweeps
// (the outputs then hold what was reached; a NaN in the data ends here),
// and when data has no row (outputs m x m and m, all NaN). With no column
// it returns true with empty outputs.
bool PrincipalComponents(const NEWMAT::Matrix& data, NEWMAT::Matrix& correlation,
                         NEWMAT::Matrix& eigenvectors, NEWMAT::ColumnVector& eigenvalues,
                         char method);

// The steps, on n x m work copies x (i = 1..n rows, j, k = 1..m columns)
// and an m x m output.

// The correlation mode through the statistics library's one correlation
// routine (ColumnCorrelation); x is left as it was.
void CorrelationMatrix(const PcaWorkArray& x, PcaWorkArray& out);
// C[j][k] = sum_i (x[i][j] - mean j)(x[i][k] - mean k) / (n - 1); centres x.
void CovarianceMatrix(PcaWorkArray& x, PcaWorkArray& out);
// S[j][k] = sum_i x[i][j] x[i][k].
void CrossProductMatrix(const PcaWorkArray& x, PcaWorkArray& out);

// Reduces the symmetric m x m matrix a to tridiagonal form, diagonal in d
// and sub-diagonal in e (e(1) = 0), and leaves the accumulated orthogonal
// transformation in a.
void HouseholderTridiagonal(PcaWorkArray& a, PcaWorkArray& d, PcaWorkArray& e);

// Eigenvalues of the tridiagonal matrix (d, e) into d; the eigenvectors are
// accumulated into the columns of z, which starts as the transformation
// HouseholderTridiagonal left. False when one eigenvalue needs more than 30
// sweeps (d, e and z as reached).
bool TridiagonalQL(PcaWorkArray& d, PcaWorkArray& e, PcaWorkArray& z);
