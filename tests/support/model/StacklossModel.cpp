/*
 * Fills two models as if they had just been calculated, with the coefficients and statistics given
 * as literals instead of being computed here. Both start from the same helper, which sizes the
 * record and binds the data set, and then write their rows and the results of their single
 * equation. Code that reads a calculated model can thus be tested apart from the code that does
 * the regression.
 */
#include "support/model/StacklossModel.h"

#include <array>

namespace stackloss_model {

// Air.Flow, Water.Temp, Acid.Conc., stack.loss.
constexpr std::array<std::array<double, 4>, 21> kRows{{
    {80, 27, 89, 42}, {80, 27, 88, 37}, {75, 25, 90, 37}, {62, 24, 87, 28}, {62, 22, 87, 18},
    {62, 23, 87, 18}, {62, 24, 93, 19}, {62, 24, 93, 20}, {58, 23, 87, 15}, {58, 18, 80, 14},
    {58, 18, 89, 14}, {58, 17, 88, 13}, {58, 18, 82, 11}, {58, 19, 93, 12}, {50, 18, 89, 8},
    {50, 18, 86, 7},  {50, 19, 72, 8},  {50, 19, 79, 8},  {50, 20, 80, 9},  {56, 20, 82, 15},
    {70, 20, 91, 15},
}};

// One equation over all-numeric, all-enabled variables, the dependent last;
// the per-equation tables the consistency check reads are sized by
// Initialize.
void StartModel(dadoModelo& modelo, CDados_Ameldo& dados, int nv, int nd)
{
    // The record is sized before the data set is bound to it, and the callers write into m_Linhas
    // only after both steps.
    modelo.Initialize(nv, nv, nd, 0, 1);
    modelo.m_RL.VarDep = nv - 1;
    modelo.m_RL.Calculado = 1;
    dados.SetModelo(&modelo, true, false);
}

}  // namespace stackloss_model

void FillStacklossModel(dadoModelo& modelo, CDados_Ameldo& dados)
{
    stackloss_model::StartModel(modelo, dados, 4, 21);
    dadoVariaveis& v = modelo.m_Variaveis;
    v.Nome = {L"AirFlow", L"WaterTemp", L"AcidConc", L"StackLoss"};
    v.Descricao = {L"Fluxo de ar", L"Temperatura da água", L"Concentração do ácido", L"Perda"};
    v.Classificacao << 1, 1, 1, 7;
    for (std::size_t i = 0; i < stackloss_model::kRows.size(); ++i) {
        const auto& row = stackloss_model::kRows[i];
        dados.m_Linhas[i]->m_Valores << row[0], row[1], row[2], row[3];
    }

    dadoRL& rl = modelo.m_RL;
    // One code per variable, the dependent included: logarithm, unchanged, reciprocal, logarithm.
    rl.EQ.col(0) << 3, 1, 2, 3;
    // The rows follow the variables, with the intercept last. For the first data row, 2.2920 ln 80
    // + 0.0619 * 27 - 3.8792 / 89 - 7.9111 is about 3.76, and exp(3.76) is about 42.9 against the
    // observed 42.
    rl.b.col(0) << 2.2920090505502997, 0.0618751038959285, -3.8791597196676117, -7.9111446257527360;
    rl.t.col(0) << 5.304509589272085, 3.389335513563215, -0.069658385694685, -4.176539376859362;
    rl.crescEst.col(0) << 0.11745446697734, 0.0638294682743472, 0.00106872987594873, 0.0;
    rl.crescReg.col(0) << 0.0403865966322154, 0.0225020313190967, 0.000388455938665319, 0.0;
    // The regression's deviation is on the logarithmic scale of the fit, the estimate's in units
    // of StackLoss, hence the different sizes.
    rl.DPReg(0) = 0.163312395395627;
    rl.DPEst(0) = 3.24689080333603;
}

void FillSimpleLineModel(dadoModelo& modelo, CDados_Ameldo& dados)
{
    stackloss_model::StartModel(modelo, dados, 2, 5);
    modelo.m_Variaveis.Nome = {L"x", L"y"};
    const double y[] = {2.1, 3.9, 6.2, 8.1, 9.7};
    for (int i = 0; i < 5; ++i)
        dados.m_Linhas[static_cast<std::size_t>(i)]->m_Valores << i + 1.0, y[i];
    dadoRL& rl = modelo.m_RL;
    rl.EQ.col(0) << 1, 1;
    rl.b.col(0) << 1.94, 0.18;
    // Without a transformation both deviations are the same. The residuals -0.02, -0.16, 0.2, 0.16
    // and -0.18 have squares adding up to 0.124, and sqrt(0.124 / 3) is 0.2033.
    rl.DPReg(0) = 0.203306009093026;
    rl.DPEst(0) = 0.203306009093026;
}
