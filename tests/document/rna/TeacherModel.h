#pragma once

// A model whose dependent variable is an exact network function of its two
// inputs, so that a trained network can be checked against values worked
// out independently of the engine.
//
// Variables: 0 "X1", 1 "Z" (numeric, disabled, 7 on every considered row),
// 2 "X2", 3 "Valor" (dependent). 16 considered rows x1 in {10..40} x x2 in
// {100..130}, x1 slowest; row 8 (500, 0, 500, 1) is not considered.
// Valor = 1000 + 500 t(x1/50, (x2 - 90)/50), t the teacher network with tanh
// hidden units and a linear output. The scale of the builders maps x1 and x2
// to exactly x1/50 and (x2 - 90)/50: lInf = (4 min - max)/3, lSup = (min -
// 0.8 lInf)/0.2 give (0, 50) and (90, 140).
//
// The stored network is the teacher on the network scale plus 0.05 on every
// weight; its criterion SSE/(2 * 16) is 0.002423303368933497.

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

#include <Eigen/Core>

#include <cmath>

namespace teacher {

inline const Eigen::Matrix<double, 2, 3>& W1()
{
    static const Eigen::Matrix<double, 2, 3> w = (Eigen::Matrix<double, 2, 3>() << 1.5, -0.8, 0.3,
                                                  -1.1, 1.7, -0.4).finished();
    return w;
}

inline double Teacher(double a, double b)
{
    const Eigen::Vector3d in(a, b, 1.0);
    const Eigen::Vector2d h = (W1() * in).array().tanh();
    return 0.9 * h[0] - 1.2 * h[1] + 0.25;
}

inline double Valor(double x1, double x2)
{
    return 1000.0 + 500.0 * Teacher(x1 / 50.0, (x2 - 90.0) / 50.0);
}

constexpr int kRows = 17;
constexpr int kLeftOut = 8;
constexpr double kStartCriterion = 0.002423303368933497;

// Fills an initialised-or-not record and its data set with the model.
inline void Fill(dadoModelo& modelo, CDados_Ameldo& dados)
{
    {
        modelo.Initialize(4, 4, kRows, 0, 1);
        modelo.m_Variaveis.Nome = {L"X1", L"Z", L"X2", L"Valor"};
        modelo.m_Variaveis.Habilitada[1] = 0;
        modelo.m_RL.NvConsid = 3;
        modelo.m_RL.VarDep = 3;
        dados.SetModelo(&modelo, true, false);
        int r = 0;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                if (r == kLeftOut)
                    dados.m_Linhas[r++]->m_Valores << 500, 0, 500, 1;
                const double x1 = 10.0 * (i + 1), x2 = 100.0 + 10.0 * j;
                dados.m_Linhas[r++]->m_Valores << x1, 7, x2, Valor(x1, x2);
            }
        }
        dados.DisableRow(kLeftOut);

        dadoRNA& rna = modelo.m_RNA;
        rna.Calculado = 2;
        rna.Aleatoria = 0;
        rna.NEUROh = 2;
        rna.funcao = 3;
        rna.m_bRNA_linear_S = 1;
        rna.metodo = 1;
        rna.k = 300;
        rna.toler = 0.0;
        rna.FatorConv = 0.01;
        rna.Momentum_RNA = 0.9;
        rna.W1.resize(2, 3);
        rna.W1 << 1.55, -0.75, 0.35, -1.05, 1.75, -0.35;
        rna.W2.resize(1, 3);
        rna.W2 << 0.26971523236527518, -0.2429536431537002, 0.44309429214298885;
    }
}

class Model {
public:
    dadoModelo modelo;
    CDados_Ameldo dados;

    Model() { Fill(modelo, dados); }
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;
};

// Output of a stored network (tanh hidden units, linear output) for inputs
// already on the network scale.
inline double Forward(const Eigen::MatrixXd& w1, const Eigen::MatrixXd& w2, double a, double b)
{
    Eigen::VectorXd in(3);
    in << a, b, 1.0;
    const Eigen::VectorXd h = (w1 * in).array().tanh();
    Eigen::VectorXd hb(h.size() + 1);
    hb << h, 1.0;
    return (w2 * hb)(0);
}

}  // namespace teacher
