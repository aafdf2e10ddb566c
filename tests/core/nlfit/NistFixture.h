#pragma once

#include <Eigen/Dense>

#include <string>

namespace nlfit_test {

// Reads a fixture of tests/data/nist: '#' comment lines, one header line of
// column names, then comma-separated numbers. Fails the calling test (and
// returns an empty matrix) when the file is missing or malformed.
Eigen::MatrixXd readNistCsv(const std::string& name);

} // namespace nlfit_test
