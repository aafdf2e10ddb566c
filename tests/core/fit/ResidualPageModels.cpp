/*
 * Fills the models the residual tests start from: each Fill function has a base model fill modelo
 * and dados, then overwrites observed values and stored fit results with fixed numbers. Nothing is
 * fitted here, so a change to the data needs matching coefficients and deviations by hand.
 */
#include "ResidualPageModels.h"

#include "support/model/StacklossModel.h"

namespace {

NEWMAT::Matrix RowMatrix(std::initializer_list<double> values)
{
    NEWMAT::Matrix m(1, static_cast<int>(values.size()));
    // newmat's operator() counts from 1, so c starts at 1.
    int c = 1;
    for (const double v : values)
        m(1, c++) = v;
    return m;
}

}  // namespace

void FillDeaModel(dadoModelo& modelo, CDados_Ameldo& dados)
{
    FillSimpleLineModel(modelo, dados);
    const double y[] = {100, 250, 60, 80, 120};
    for (int i = 0; i < 5; ++i)
        dados.m_Linhas[static_cast<std::size_t>(i)]->m_Valores(1) = y[i];
    // Counted from 0: this drops x = 3, y = 60 and leaves four rows, as many as the efficiencies
    // stored below.
    dados.DisableRow(2);
    // Least squares over x = 1, 2, 4, 5: slope -130 / 10, intercept
    // 137.5 + 3 * 13; residuals -63.5, 99.5, -44.5, 8.5, s = sqrt(15985 / 2).
    modelo.m_RL.b.col(0) << -13.0, 176.5;
    modelo.m_RL.DPReg(0) = 89.4007829;
    modelo.m_RL.DPEst(0) = 20.0;
    modelo.m_DEA.Calculado = 1;
    dados.m_EficienciaDEA = RowMatrix({0.5, 1.0, 0.8, 0.6});
    dados.m_EficienciaDEA2 = RowMatrix({0.8, 1.0, 0.9, 0.75});
}

void FillNonLinearStacklossModel(dadoModelo& modelo, CDados_Ameldo& dados)
{
    FillStacklossModel(modelo, dados);
    dadoRNL& rnl = modelo.m_RNL;
    rnl.Calculado = 1;
    rnl.b.resize(4, 1);
    rnl.b << 2.25, 0.065, -4.5, -7.8;
    rnl.EQ.resize(4, 1);
    rnl.EQ << 3, 1, 2, 3;
    rnl.Grau = Eigen::MatrixXd::Zero(4, 1);
    rnl.DP = 3.3;
}

void FillParallelLineModel(dadoModelo& modelo, CDados_Ameldo& dados)
{
    FillSimpleLineModel(modelo, dados);
    for (int i = 0; i < 5; ++i)
        dados.m_Linhas[static_cast<std::size_t>(i)]->m_Valores(1) = 2.0 * (i + 1) + 1.1;
    dadoRNL& rnl = modelo.m_RNL;
    rnl.Calculado = 1;
    rnl.b.resize(2, 1);
    rnl.b << 2.0, 1.0;
    rnl.EQ.resize(2, 1);
    rnl.EQ << 1, 1;
    rnl.Grau = Eigen::MatrixXd::Zero(2, 1);
    rnl.DP = 0.1;
}
