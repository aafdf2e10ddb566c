/*
 * Builds small models and their data sets in memory, so tests can show known figures without
 * reading a file or running a regression. In both fillers the model is sized first, then
 * described, then tied to the data set by SetModelo, and only after that are the rows written.
 * Keep that order, since the cells are indexed by the sizes given at the start.
 */
#include "StacklossModel.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

#include <string>

namespace {

const double kStackloss[21][4] = {
    {80, 27, 89, 42}, {80, 27, 88, 37}, {75, 25, 90, 37}, {62, 24, 87, 28}, {62, 22, 87, 18},
    {62, 23, 87, 18}, {62, 24, 93, 19}, {62, 24, 93, 20}, {58, 23, 87, 15}, {58, 18, 80, 14},
    {58, 18, 89, 14}, {58, 17, 88, 13}, {58, 18, 82, 11}, {58, 19, 93, 12}, {50, 18, 89, 8},
    {50, 18, 86, 7},  {50, 19, 72, 8},  {50, 19, 79, 8},  {50, 20, 80, 9},  {56, 20, 82, 15},
    {70, 20, 91, 15}};

}  // namespace

void FillStackloss(dadoModelo& m, CDados_Ameldo& dados)
{
    m.Initialize(5, 4, 21, 0, 3);
    dadoVariaveis& v = m.m_Variaveis;
    v.Nome = {L"Air.Flow", L"Water.Temp", L"Acid.Conc.", L"stack.loss", L"Obs"};
    v.Tipo << 1, 1, 1, 1, 2;
    v.Decimais.setConstant(2);
    dadoRL& rl = m.m_RL;
    // Zero-based, so 3 is "stack.loss", the last numeric column of kStackloss.
    rl.VarDep = 3;
    rl.Calculado = 1;
    rl.NeSelec = 0;
    rl.CorrReg(0) = 0.957751063220925;
    rl.CorrEst(0) = 0.955713789054839;
    rl.FCalc(0) = 62.8434037705119;
    rl.DPReg(0) = 0.163312395395627;
    rl.Normalidade(0, 0) = 71;
    rl.Normalidade(1, 0) = 90;
    rl.Normalidade(2, 0) = 95;
    rl.nOutliers(0) = 1;
    // Each pair holds CorrReg, then CorrEst, for equations 1 and 2; equation 2 reads corr[1] and
    // gets 0.50 and 0.49.
    const double corr[2][2] = {{0.60, 0.58}, {0.50, 0.49}};
    for (int e = 1; e < 3; ++e) {
        rl.CorrReg(e) = corr[e - 1][0];
        rl.CorrEst(e) = corr[e - 1][1];
        rl.DPReg(e) = 0.3;
        for (int i = 0; i < 3; ++i)
            rl.Normalidade(i, e) = 60;
        rl.nOutliers(e) = 0;
    }
    rl.FCalc(1) = 5.0;
    rl.FCalc(2) = 3.0;

    dados.SetModelo(&m, true, false);
    for (int r = 0; r < 21; ++r) {
        dadoLinha& linha = *dados.m_Linhas[static_cast<std::size_t>(r)];
        for (int j = 0; j < 4; ++j)
            linha.m_Valores(j) = kStackloss[r][j];
        // Texts have their own index: "Obs" is variable 4 but text 0.
        linha.m_Textos[0] = L"dia " + std::to_wstring(r + 1);
    }
}

void FillPlainModel(dadoModelo& m, CDados_Ameldo& dados, int nv, int nvNum, int nd,
                    const wchar_t* namePrefix)
{
    m.Initialize(nv, nvNum, nd, 0, 1);
    for (int j = 0; j < nv; ++j) {
        m.m_Variaveis.Nome[static_cast<std::size_t>(j)] = namePrefix + std::to_wstring(j + 1);
        m.m_Variaveis.Tipo(j) = j < nvNum ? 1 : 2;
    }
    dados.SetModelo(&m, true, false);
    // The value tells its cell: row index 2, column index 1 gives 31. Text cells are not written.
    for (int r = 0; r < nd; ++r)
        for (int j = 0; j < nvNum; ++j)
            dados.m_Linhas[static_cast<std::size_t>(r)]->m_Valores(j) = 10.0 * (r + 1) + j;
}
