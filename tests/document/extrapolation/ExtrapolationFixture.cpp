/*
 * Builds the small model, its data rows and the projection inputs whose figures the dialog tests
 * expect. The model is filled first, because the rows are sized from it and the estimates are
 * computed with its equation.
 */
#include "ExtrapolationFixture.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

void FillExtrapolationModel(dadoModelo& modelo)
{
    modelo.Initialize(5, 4, 8, 2, 1);
    dadoVariaveis& v = modelo.m_Variaveis;
    v.Nome = {L"Area", L"Bairro", L"Frente", L"Idade", L"Valor"};
    v.Tipo << 0, 2, 0, 0, 0;
    v.Classificacao << 1, 8, 1, 1, 7;
    dadoRL& rl = modelo.m_RL;
    rl.VarDep = 4;
    rl.Calculado = 1;
    rl.NeSelec = 0;
    // One code per numeric variable in model order, skipping Bairro: 3 is the logarithm, 6 the
    // inverse square, 1 the value itself. In b the last place, Valor's, holds the intercept 7.2.
    rl.EQ.col(0) << 3, 6, 1, 3;
    rl.grau.col(0) << 1, 1, 1, 1;
    rl.b.col(0) << 0.85, -120.0, -0.012, 7.2;
    rl.DPReg(0, 0) = 0.05;
}

void FillExtrapolationData(CDados_Ameldo& dados)
{
    FillExtrapolationModel(*dados.m_pModelo);
    // Must come before the rows are written, since the loop indexes eight existing rows.
    dados.SetModelo(dados.m_pModelo, true, true);
    const double rows[8][4] = {{80, 8, 30, 40000},    {100, 9, 20, 52000},  {120, 10, 15, 61000},
                               {150, 12, 10, 75000},  {180, 12, 8, 90000},  {200, 14, 5, 98000},
                               {250, 15, 2, 120000},  {400, 30, 50, 500000}};
    for (int i = 0; i < 8; ++i) {
        Eigen::VectorXd& values = dados.m_Linhas[static_cast<std::size_t>(i)]->m_Valores;
        values << rows[i][0], rows[i][1], rows[i][2], rows[i][3];
        dados.m_Linhas[static_cast<std::size_t>(i)]->m_Textos = {L"Centro"};
    }
    // Index 7 is the extreme row, kept out of the sample limits.
    dados.DisableRow(7);
}

ExtrapolationInputs FixtureInputs(const dadoModelo& modelo, int tipo)
{
    ExtrapolationInputs in;
    in.nImoveis = 2;
    in.Minimo = Eigen::Vector4d(80, 8, 2, 40000);
    in.Maximo = Eigen::Vector4d(250, 15, 30, 120000);
    in.Imoveis.resize(2, 3);
    in.Imoveis << 300, 7, 10, 150, 12, 1;
    in.Estimativas.resize(2);
    for (int i = 0; i < 2; ++i)
        in.Estimativas(i) = EstimateValue(modelo, in.Imoveis.row(i).transpose(), tipo);
    in.TipoEstimativa = tipo;
    return in;
}
