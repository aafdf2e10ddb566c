#pragma once

// The one copy between the two matrix libraries: the network engine, the
// DEA solver and the older analyses take NEWMAT matrices (indices from 1),
// the rest of the program keeps Eigen ones (indices from 0). Element (r, c)
// of one is element (r + 1, c + 1) of the other; sizes are the same.

#include <Eigen/Core>
#include <newmat/newmat.h>

NEWMAT::Matrix ToNewmat(const Eigen::MatrixXd& m);
// A NEWMAT column or row vector is a matrix of one column or row.
Eigen::MatrixXd ToEigen(const NEWMAT::Matrix& m);
