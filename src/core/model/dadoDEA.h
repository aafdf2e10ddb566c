#pragma once

#include <Eigen/Core>

// State of the Data Envelopment Analysis. The efficiencies themselves are
// held by the data set.
struct dadoDEA {
    int Calculado = 0;
    double ReservaDEA1 = 0.0;
    double ReservaDEA2 = 0.0;
    Eigen::VectorXi Entrada;      // one setting per variable, from the DEA set-up
    Eigen::VectorXd ReservaDEA3;
};
