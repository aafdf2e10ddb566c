// Decision-unit data sets shared by the DEA tests and benchmark.
#pragma once

#include <Eigen/Dense>
#include <newmat/newmat.h>

// One output per unit (y) and one row of inputs per unit (X, n x k).
struct DeaSet {
    Eigen::VectorXd y;
    Eigen::MatrixXd X;
};

// Eight units A..H, one input and one output, scored by hand from the
// frontiers: best units A-B-E-H (D under B-E at 3.5, G under E-H at 13/3);
// least favourable A-F (slope 1/3), then F-G and F-H (3 at input 6).
DeaSet HandWorkedDeaSet();

// Values 1 + 9 g()/2^32 from std::mt19937(seed), drawn per unit as y, then
// the k inputs.
DeaSet UniformDeaSet(unsigned seed, int n, int k);

// Integer values 1 to 5, drawn in the same order: heavy ties and degenerate
// programmes.
DeaSet IntegerDeaSet(unsigned seed, int n, int k);

// Three inputs uniform in [1, 10]; y = (x1 x2 x3)^0.3 e^-|eps|,
// eps ~ N(0, 0.2^2): 90 units near a Cobb-Douglas frontier, followed by exact
// duplicates of the first 10.
DeaSet FrontierDeaSet(unsigned seed);

// The same set with the output and every input multiplied by constants, as
// when prices and areas enter in their own units.
DeaSet ScaledDeaSet(DeaSet set, double outputFactor, double inputFactor);

// Every value of a set cubed: long right tails, as with prices and plot areas.
DeaSet CubedDeaSet(DeaSet set);

NEWMAT::ColumnVector ToNewmat(const Eigen::VectorXd& v);
NEWMAT::Matrix ToNewmat(const Eigen::MatrixXd& m);
