/*
 * Fills a model and its data with a small fit that can be checked by hand: y = 2x + 1 over four
 * considered rows gives residuals of 0.5 either way. The regression results are written in
 * directly, not calculated, so changing a row leaves the coefficients as they are. Tests call it
 * again to return to this state.
 */
#include "FitModelFixture.h"

#include <string>

namespace exporting::test {

void FillFitModel(dadoModelo& m, CDados_Ameldo& d)
{
    // Comes first because the Eigen comma initialisers below need vectors that already have their
    // size.
    m.Initialize(4, 3, 5, 2, 1);
    m.m_Ident.m_Nome = L"Lotes";
    m.m_Ident.m_AreaConcentracao = 2;
    m.m_Ident.m_Tipologia = 3;

    dadoVariaveis& v = m.m_Variaveis;
    v.Nome = {L"Endereço", L"Area", L"Frente", L"Preco"};
    v.Descricao = {L"Logradouro", L"Área do lote", L"Testada", L"Preço total"};
    v.Tipo << 2, 1, 1, 1;
    v.Classificacao << 8, 1, 2, 7;
    v.Habilitada << 1, 1, 0, 1;

    dadoRL& rl = m.m_RL;
    rl.Calculado = 1;
    rl.NeSelec = 0;
    rl.NvConsid = 2;
    rl.VarDep = 3;
    rl.EQ.setOnes();
    rl.grau.setOnes();
    rl.b.setZero();
    rl.b.col(0).head(2) << 2.0, 1.0;
    rl.t.setZero();
    rl.t.col(0).head(2) << 12.0, 3.0;
    rl.stdt.setZero();
    rl.stdt.col(0).head(2) << 99.0, 90.0;
    rl.Normalidade.setZero();
    rl.Normalidade.col(0) << 68.0, 90.0, 95.0;
    rl.CorrReg.setConstant(0.99);
    rl.CorrEst.setConstant(0.98);
    rl.DPReg.setConstant(0.5);
    rl.DPEst.setConstant(0.6);
    rl.SQTot.setConstant(21.0);
    rl.SQRes.setConstant(1.0);
    rl.FCalc.setConstant(40.0);

    d.SetModelo(&m, true, true);
    const double rows[5][3] = {{1, 10, 3.5}, {2, 11, 4.5}, {10, 12, 99}, {3, 13, 7.5}, {4, 14, 8.5}};
    for (int i = 0; i < 5; ++i) {
        dadoLinha& linha = *d.m_Linhas[static_cast<std::size_t>(i)];
        linha.m_Valores.head(3) << rows[i][0], rows[i][1], rows[i][2];
        linha.m_Textos = {L"Rua " + std::to_wstring(i + 1)};
    }
    // The index counts from 0, so this takes out the third row, whose 99 is far from the fitted
    // 21.
    d.DisableRow(2);
    const double items[2][3] = {{2.5, 7, 0}, {4.5, 8, 0}};
    for (int i = 0; i < 2; ++i) {
        dadoLinhaProj& item = *d.m_LinhasProj[static_cast<std::size_t>(i)];
        item.m_Valores.head(3) << items[i][0], items[i][1], items[i][2];
        item.m_Textos = {L"Lote " + std::to_wstring(i + 1)};
    }
}

}  // namespace exporting::test
