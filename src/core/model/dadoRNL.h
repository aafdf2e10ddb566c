#pragma once

#include <Eigen/Core>

// Settings and results of the non-linear regression.
struct dadoRNL {
    int Calculado = 0;
    int NeSelecRL = 0;  // linear equation the last fit started from
    int NeRL = 0;       // Ne at the time of that fit
    int Iteracoes = 0;
    int Metodo = 0;
    int nOpcaoRNL = 0;
    bool bReservaRNL = false;
    Eigen::MatrixXd b;
    Eigen::MatrixXd Grau;
    Eigen::MatrixXi EQ;
    Eigen::MatrixXd MatrizReservaRNL1;
    Eigen::MatrixXd MatrizReservaRNL2;
    Eigen::MatrixXd SaidaRNL4;
    Eigen::MatrixXd SaidaRNL5;
    Eigen::VectorXd Info;    // 9 values returned by the fitting library
    Eigen::VectorXd Opcoes;  // 5 numeric options passed to it
    Eigen::VectorXd Res;     // % of standardised residuals within 1, 1.64, 1.96
    double SQR = 0.0;
    double SQRT = 0.0;
    double ResultRNL3 = 0.0;
    double ResultRNL4 = 0.0;
    double f = 0.0;
    double r2 = 0.0;  // holds the correlation coefficient
    double r2Ajust = 0.0;
    double DP = 0.0;
    double sndc = 0.0;
    double ResultRNL10 = 0.0;
    double ResultRNL11 = 0.0;
    double ResultRNL12 = 0.0;
    double ResultRNL13 = 0.0;
    double ResultRNL14 = 0.0;
    double ResultRNL15 = 0.0;
    double ResultRNL16 = 0.0;
    double ResultRNL17 = 0.0;
    double ResultRNL18 = 0.0;
    double Outliers = 0.0;
};
