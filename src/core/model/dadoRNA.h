#pragma once

#include <Eigen/Core>

// Settings, scaling bounds and weights of the neural network.
struct dadoRNA {
    int Calculado = 0;  // 2 when a trained network is present
    int nvEntrada = 0;
    int nvSaida = 0;
    int NEUROh = 0;     // hidden units
    int funcao = 0;     // 1 linear hidden units, else hyperbolic tangent
    int OUTh = 0;
    int k = 0;          // epochs; after training the iterations done
    int k_total = 0;
    int sw = 0;
    int Aleatoria = 0;  // non-zero: start from random weights
    int bagging = 0;
    int nRNAS = 0;
    int bag_k = 0;
    int bag_OUTh = 0;
    int bag_NEUROh = 0;
    double bag_toler = 0.0;
    double bag_ep = 0.0;
    double bag_FatorConv = 0.0;
    int m_bRNA_linear_S = 0;
    int m_bCalculadoDEA = 0;
    int m_bRNA_DEA = 0;
    double r2 = 0.0;
    double toler = 0.0;
    double ep = 0.0;
    double FatorConv = 0.0;
    double Momentum_RNA = 0.0;
    double epVal = 0.0;
    double DPRNA = 0.0;
    double R2RNA = 0.0;
    double fRNA = 0.0;
    Eigen::VectorXd lInf;
    Eigen::VectorXd lSup;
    // Training options block, in the order of the engine's options record.
    int infolevel = 0;
    int maxiter = 0;
    double critmin = 0.0;
    double critterm = 0.0;
    double gradterm = 0.0;
    double paramterm = 0.0;
    double D = 0.0;
    double lambda = 0.0;
    double eta = 0.0;
    double alph = 0.0;
    double fflambda = 0.0;
    double p0 = 0.0;
    double alpha_min = 0.0;
    double alpha_max = 0.0;
    double eflambda = 0.0;
    double alpha = 0.0;
    double beta = 0.0;
    double delta = 0.0;
    int skip = 0;
    int repeat = 0;
    int metodo = 0;
    Eigen::MatrixXd W1;  // NEUROh x inputs + bias column
    Eigen::MatrixXd W2;  // 1 x (NEUROh + 1)
};
