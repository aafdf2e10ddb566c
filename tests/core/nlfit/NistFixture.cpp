/*
 * Turns a NIST data file into a matrix in two passes: rows are collected first, because their
 * number is unknown until the end, then copied into a matrix of the right size.
 */
#include "NistFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace nlfit_test {

Eigen::MatrixXd readNistCsv(const std::string& name)
{
    const std::string path = std::string(AMELDO_TEST_DATA_DIR) + "/nist/" + name;
    std::ifstream in(path);
    if (!in) {
        // ADD_FAILURE records the failure without returning, which a function with a result needs;
        // callers then stop on their own size assertions.
        ADD_FAILURE() << "cannot open " << path;
        return {};
    }
    std::vector<std::vector<double>> rows;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        // Skipped before the header test, so the header is the first line that is neither blank
        // nor a comment.
        if (line.empty() || line[0] == '#')
            continue;
        if (header) {
            header = false;
            continue;
        }
        std::vector<double> row;
        std::stringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ','))
            row.push_back(std::stod(cell));
        if (!rows.empty() && row.size() != rows.front().size()) {
            ADD_FAILURE() << path << ": ragged row '" << line << "'";
            return {};
        }
        rows.push_back(std::move(row));
    }
    if (rows.empty()) {
        ADD_FAILURE() << path << ": no data";
        return {};
    }
    Eigen::MatrixXd m(static_cast<Eigen::Index>(rows.size()),
                      static_cast<Eigen::Index>(rows.front().size()));
    for (Eigen::Index i = 0; i < m.rows(); ++i)
        for (Eigen::Index j = 0; j < m.cols(); ++j)
            m(i, j) = rows[static_cast<size_t>(i)][static_cast<size_t>(j)];
    return m;
}

} // namespace nlfit_test
