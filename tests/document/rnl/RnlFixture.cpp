/*
 * Builds a small model in memory that looks as if a linear search had already run on it, without a
 * file or a document. The variables are counted first, because those counts size the record, the
 * rows and the coefficient tables. The record is then bound to its data set, the rows are filled,
 * and the equation tables are zeroed for the test to set.
 */
#include "RnlFixture.h"

namespace rnltest {

void Fill(Model& m, const std::vector<Var>& vars, int dep, const std::vector<bool>& considered,
          int ne)
{
    const int nv = static_cast<int>(vars.size());
    int nvNum = 0;
    int nvConsid = 0;
    for (const Var& v : vars)
        if (v.tipo != 2) {
            ++nvNum;
            nvConsid += v.enabled ? 1 : 0;
        }
    const int nd = static_cast<int>(considered.size());
    dadoModelo& r = m.modelo;
    r.Initialize(nv, nvNum, nd, 0, ne);
    dadoVariaveis& t = r.m_Variaveis;
    for (int j = 0; j < nv; ++j) {
        const Var& v = vars[static_cast<std::size_t>(j)];
        t.Nome[static_cast<std::size_t>(j)] = v.name;
        t.Descricao[static_cast<std::size_t>(j)] = v.name;
        t.Tipo(j) = v.tipo;
        // Text variables get 2, the dependent 7 and the other numeric ones 1.
        t.Classificacao(j) = v.tipo == 2 ? 2 : (j == dep ? 7 : 1);
        t.Habilitada(j) = v.enabled ? 1 : 0;
        t.Crescimento(j) = v.crescimento;
    }
    dadoRL& rl = r.m_RL;
    rl.VarDep = dep;
    rl.NvConsid = nvConsid;
    m.dados.SetModelo(&r, true, true);
    int ndConsid = 0;
    for (int i = 0; i < nd; ++i) {
        dadoLinha& row = *m.dados.m_Linhas[static_cast<std::size_t>(i)];
        row.m_Valores.setZero(nvNum);
        row.m_Textos.clear();
        // k moves only past numeric variables, so values are stored without gaps: for a number, a
        // text and a number, the third variable lands in m_Valores(1).
        for (int j = 0, k = 0; j < nv; ++j) {
            const Var& v = vars[static_cast<std::size_t>(j)];
            if (v.tipo == 2)
                row.m_Textos.push_back(L"t");
            else
                row.m_Valores(k++) = v.values.at(static_cast<std::size_t>(i));
        }
        row.m_bNaoConsiderado = !considered[static_cast<std::size_t>(i)];
        ndConsid += considered[static_cast<std::size_t>(i)] ? 1 : 0;
    }
    rl.NdConsid = ndConsid;
    rl.Calculado = 1;
    rl.NeSelec = 0;
    // One row per enabled numeric variable, so text and disabled variables have no place here.
    for (Eigen::MatrixXd* table : {&rl.b, &rl.grau, &rl.DW})
        table->setZero(nvConsid, ne);
    rl.EQ.setZero(nvConsid, ne);
}

}  // namespace rnltest
