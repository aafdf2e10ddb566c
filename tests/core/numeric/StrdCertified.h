#pragma once

// NIST StRD certified values of the linear data sets the fit is held to,
// copied from the data files' headers, and the log relative error.

#include <Eigen/Core>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace strd {

struct Certified {
    std::vector<double> b;   // B1..Bk, then B0
    std::vector<double> se;  // likewise
    double residualSd;
    double r2;
};

// The number of correct significant digits.
inline double Lre(double estimate, double certified)
{
    const double e = std::fabs(estimate - certified);
    return e == 0.0 ? 16.0 : -std::log10(e / std::fabs(certified));
}

inline const Certified& Longley()
{
    static const Certified c{
        {15.0618722713733, -0.358191792925910E-01, -2.02022980381683, -1.03322686717359,
         -0.511041056535807E-01, 1829.15146461355, -3482258.63459582},
        {84.9149257747669, 0.334910077722432E-01, 0.488399681651699, 0.214274163161675,
         0.226073200069370, 455.478499142212, 890420.383607373},
        304.854073561965, 0.995479004577296};
    return c;
}

inline const Certified& Filip()
{
    static const Certified c{
        {-2772.17959193342, -2316.37108160893, -1127.97394098372, -354.478233703349,
         -75.1242017393757, -10.8753180355343, -1.06221498588947, -0.670191154593408E-01,
         -0.246781078275479E-02, -0.402962525080404E-04, -1467.48961422980},
        {559.779865474950, 466.477572127796, 227.204274477751, 71.6478660875927,
         15.2897178747400, 2.23691159816033, 0.221624321934227, 0.142363763154724E-01,
         0.535617408889821E-03, 0.896632837373868E-05, 298.084530995537},
        0.334801051324544E-02, 0.996727416185620};
    return c;
}

// Filip's 82 rows (tests/data/nist/Filip.dat): x, x², ..., x¹⁰, then y.
inline Eigen::MatrixXd FilipTable()
{
    std::ifstream file(std::string(AMELDO_TEST_DATA_DIR) + "/nist/Filip.dat");
    EXPECT_TRUE(file.good());
    std::string line;
    for (int i = 0; i < 60 && std::getline(file, line); ++i) {
    }
    Eigen::MatrixXd data(82, 11);
    for (Eigen::Index i = 0; i < 82; ++i) {
        double y = 0.0, x = 0.0;
        EXPECT_TRUE(static_cast<bool>(file >> y >> x)) << "row " << i;
        double p = 1.0;
        for (Eigen::Index j = 0; j < 10; ++j) {
            p *= x;
            data(i, j) = p;
        }
        data(i, 10) = y;
    }
    return data;
}

}  // namespace strd
