/*
 * Fills calculated models by hand, so that the equation pages can be tested without running a fit.
 * Both functions size the tables through Initialize and then write codes and coefficients into
 * them; only the first also binds a data object and fills its rows.
 */
#include "EquationModels.h"

void FillDummyModel(dadoModelo& modelo, CDados_Ameldo& dados)
{
    modelo.Initialize(3, 3, 8, 0, 1);
    modelo.m_RL.VarDep = 2;
    modelo.m_RL.Calculado = 1;
    // Has to come before the loop below, which writes into the rows of dados.
    dados.SetModelo(&modelo, true, false);
    dadoVariaveis& v = modelo.m_Variaveis;
    v.Nome = {L"area", L"d", L"price"};
    v.Classificacao << 1, 4, 7;
    const double d[] = {0, 1, 0, 1, 1, 0, 0, 1};
    const double price[] = {3497, 4471, 4486, 5517, 6437, 5908, 6313, 8184};
    for (int i = 0; i < 8; ++i)
        dados.m_Linhas[static_cast<std::size_t>(i)]->m_Valores << 50.0 + 10.0 * i, d[i], price[i];
    dadoRL& rl = modelo.m_RL;
    rl.EQ.col(0) << 3, 1, 3;
    rl.b.col(0) << 0.804230462804123, 0.139660766905595, 4.988995339330054;
}

void FillTextModel(dadoModelo& modelo, const std::vector<std::wstring>& names, int dep,
                   const std::vector<int>& codes, const std::vector<double>& exponents,
                   const std::vector<double>& b)
{
    const int nv = static_cast<int>(names.size());
    modelo.Initialize(nv, nv, 1, 0, 1);
    modelo.m_RL.VarDep = dep;
    modelo.m_RL.Calculado = 1;
    modelo.m_Variaveis.Nome = names;
    dadoRL& rl = modelo.m_RL;
    // nv - 1 regressors plus the constant make nv coefficients, so one loop serves all three
    // tables.
    for (int i = 0; i < nv; ++i) {
        rl.EQ(i, 0) = codes[static_cast<std::size_t>(i)];
        rl.grau(i, 0) = exponents[static_cast<std::size_t>(i)];
        rl.b(i, 0) = b[static_cast<std::size_t>(i)];
    }
}
