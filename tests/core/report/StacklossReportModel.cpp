/*
 * Fills a model by hand so that it looks calculated, without running a fit. The variables are
 * described first, then the data object is tied to the model and its rows are filled, and last the
 * codes, coefficients and test figures of the chosen fit are stored. Both table orders go through
 * the same code and differ only in a few lookup arrays and positions.
 */
#include "StacklossReportModel.h"

#include "../qdlCalcular/FitTestSupport.h"

#include <string>

StacklossReportModel::StacklossReportModel(StackFit fit, bool first) : dependentFirst(first)
{
    const Eigen::MatrixXd data = fittest::LoadTable("stackloss.txt");  // Ar Agua Acido Perda
    modelo.Initialize(5, 4, 22, 0, 1);
    dadoVariaveis& v = modelo.m_Variaveis;
    // Table order and, for each numeric variable, its column of the data.
    const std::wstring lastNames[5] = {L"Ar", L"Agua", L"Bairro", L"Acido", L"Perda"};
    const std::wstring firstNames[5] = {L"Perda", L"Ar", L"Agua", L"Bairro", L"Acido"};
    const int lastColumns[4] = {0, 1, 2, 3};
    const int firstColumns[4] = {3, 0, 1, 2};
    const std::wstring* names = first ? firstNames : lastNames;
    const int* columns = first ? firstColumns : lastColumns;
    const int textAt = first ? 3 : 2;
    const int dep = first ? 0 : 4;
    for (int i = 0; i < 5; ++i)
        v.Nome[static_cast<std::size_t>(i)] = names[i];
    // Type 2 and classification 8 both mean text.
    v.Tipo(textAt) = 2;
    v.Classificacao(textAt) = 8;
    for (int i = 0; i < 5; ++i)
        if (i != textAt && i != dep)
            v.Classificacao(i) = 1;

    dadoRL& rl = modelo.m_RL;
    rl.VarDep = dep;
    dados.SetModelo(&modelo, true, false);
    // r walks the 22 table rows and s the 21 data rows. At r = 2 the filler goes in and s stands
    // still, so table row 3 takes data row 2.
    for (int r = 0, s = 0; r < 22; ++r) {
        dadoLinha& linha = *dados.m_Linhas[static_cast<std::size_t>(r)];
        linha.m_Textos[0] = L"Bairro " + std::to_wstring(r + 1);
        // The text variable has no place among the values, so the four numbers lie side by side
        // whatever its table index.
        for (int k = 0; k < 4; ++k)
            linha.m_Valores(k) = r == 2 ? 999.0 : data(s, columns[k]);
        if (r != 2)
            ++s;
    }
    dados.DisableRow(2);

    // Regressor order Ar, Agua, Acido, then the dependent's row (codes) or
    // the intercept (coefficients and confidences).
    const bool ln = fit == StackFit::Ln;
    const int codes[4] = {ln ? 3 : 1, 1, ln ? 2 : 1, ln ? 3 : 1};
    const double linearB[4] = {0.715640200485283, 1.29528612438857, -0.152122519148653,
                               -39.919674420124};
    const double lnB[4] = {2.2920090505503, 0.0618751038959285, -3.87915971966761,
                           -7.91114462575274};
    const double linearStdt[4] = {99.9942009752757, 99.7369945603511, 65.5953903303563,
                                  99.624969316774};
    const double lnStdt[4] = {99.9941758163756, 99.6512663007813, 5.47215928256553,
                              99.9367123054047};
    for (int j = 0; j < 4; ++j) {
        // Enabled position of regressor j (or of the dependent for j = 3).
        const int pos = first ? (j == 3 ? 0 : j + 1) : j;
        // Codes and exponents go by enabled position, while coefficients and confidences go by
        // regressor with the intercept last. With the dependent first, j = 0 writes its code to
        // row 1 but its coefficient to row 0, and j = 3 writes the dependent's code to row 0.
        rl.EQ(pos, 0) = codes[j];
        rl.grau(pos, 0) = 1.0;
        rl.b(j, 0) = ln ? lnB[j] : linearB[j];
        rl.stdt(j, 0) = ln ? lnStdt[j] : linearStdt[j];
        rl.t(j, 0) = 1.0;
    }
    rl.DPReg(0) = ln ? 0.163312395395627 : 3.24336391818523;
    rl.FCalc(0) = ln ? 62.8434037705119 : 59.9022258996566;
    rl.Calculado = 1;
}
