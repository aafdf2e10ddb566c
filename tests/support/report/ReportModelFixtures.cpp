#include "support/report/ReportModelFixtures.h"

#include "document/CAmeldoDoc.h"
#include "model/CDados_Ameldo.h"
#include "model/dadoModelo.h"

#include <string>

namespace {

// Brownlee (1965): Air.Flow, Water.Temp, Acid.Conc., stack.loss.
constexpr double kStackloss[21][4] = {
    {80, 27, 89, 42}, {80, 27, 88, 37}, {75, 25, 90, 37}, {62, 24, 87, 28}, {62, 22, 87, 18},
    {62, 23, 87, 18}, {62, 24, 93, 19}, {62, 24, 93, 20}, {58, 23, 87, 15}, {58, 18, 80, 14},
    {58, 18, 89, 14}, {58, 17, 88, 13}, {58, 18, 82, 11}, {58, 19, 93, 12}, {50, 18, 89, 8},
    {50, 18, 86, 7},  {50, 19, 72, 8},  {50, 19, 79, 8},  {50, 20, 80, 9},  {56, 20, 82, 15},
    {70, 20, 91, 15}};

} // namespace

void FillReportModel(dadoModelo& modelo, CDados_Ameldo& dados, ReportFit fit)
{
    modelo.Initialize(6, 5, 22, 0, 1);
    dadoVariaveis& v = modelo.m_Variaveis;
    v.Nome = {L"Ar", L"Agua", L"Bairro", L"Acido", L"Idade", L"Perda"};
    v.Descricao = {L"Vazão de ar", L"Temperatura da água", L"Bairro da planta", L"Concentração do ácido",
                   L"Idade da planta", L"Perda de amônia"};
    for (int i = 0; i < 6; ++i) {
        v.Tipo(i) = 1;
        v.Classificacao(i) = 1;
    }
    v.Tipo(2) = 2;
    v.Classificacao(2) = 8;
    v.Classificacao(5) = 7;
    v.Habilitada(4) = 0;

    dadoIdent& ident = modelo.m_Ident;
    ident.m_Autor = L"Ana Souza";
    ident.m_Nome = L"Galpões 2024";
    ident.m_DataCriacao = L"05/03/2024";
    ident.m_AreaConcentracao = 1;
    ident.m_Tipologia = 6;

    dadoRL& rl = modelo.m_RL;
    rl.VarDep = 5;
    rl.NvConsid = 4;
    dados.SetModelo(&modelo, true, false);
    // Numeric positions: Ar 0, Agua 1, Acido 2, Idade 3, Perda 4.
    for (int r = 0, s = 0; r < 22; ++r) {
        dadoLinha& linha = *dados.m_Linhas[static_cast<std::size_t>(r)];
        linha.m_Textos[0] = L"Bairro " + std::to_wstring(r + 1);
        for (int k = 0; k < 4; ++k)
            linha.m_Valores(k < 3 ? k : 4) = r == 2 ? 999.0 : kStackloss[s][k];
        linha.m_Valores(3) = r == 2 ? 999.0 : 10.0 + r;
        if (r != 2)
            ++s;
    }
    dados.DisableRow(2);

    // Regressor order Ar, Agua, Acido, then the dependent's row (codes) or
    // the intercept (coefficients and confidences).
    const bool ln = fit == ReportFit::Ln;
    const int codes[4] = {ln ? 3 : 1, 1, ln ? 2 : 1, ln ? 3 : 1};
    const double linearB[4] = {0.715640200485283, 1.29528612438857, -0.152122519148653, -39.919674420124};
    const double lnB[4] = {2.2920090505503, 0.0618751038959285, -3.87915971966761, -7.91114462575274};
    const double linearStdt[4] = {99.9942009752757, 99.7369945603511, 65.5953903303563, 99.624969316774};
    const double lnStdt[4] = {99.9941758163756, 99.6512663007813, 5.47215928256553, 99.9367123054047};
    rl.EQ.setZero(4, 1);
    rl.grau.setZero(4, 1);
    rl.b.setZero(4, 1);
    for (int j = 0; j < 4; ++j) {
        rl.EQ(j, 0) = codes[j];
        rl.grau(j, 0) = 1.0;
        rl.b(j, 0) = ln ? lnB[j] : linearB[j];
        rl.stdt(j, 0) = ln ? lnStdt[j] : linearStdt[j];
        rl.t(j, 0) = 1.0;
    }
    rl.DPReg(0) = ln ? 0.163312395395627 : 3.24336391818523;
    rl.FCalc(0) = ln ? 62.8434037705119 : 59.9022258996566;
    rl.CorrReg(0) = ln ? 0.957751063220925 : 0.955812170073536;
    rl.CorrEst(0) = ln ? 0.955713789054839 : 0.955812170073536;
    rl.SQTot(0) = ln ? 5.4816836236974 : 2069.2380952381;
    rl.SQRes(0) = ln ? 0.453405954327579 : 178.829961598359;
    rl.Normalidade(0, 0) = ln ? 71.0 : 85.0;
    rl.Normalidade(1, 0) = 90.0;
    rl.Normalidade(2, 0) = 95.0;
    rl.nOutliers(0) = 1;
    rl.Calculado = 1;
}

void FillReportDocument(CAmeldoDoc& doc, ReportFit fit)
{
    FillReportModel(doc.m_Modelo, doc.m_Dados, fit);
}

std::filesystem::path CommittedCatalogue()
{
    return std::filesystem::path(AMELDO_REPOSITORY_DATA) / "ListaVar.dat";
}

QString CommittedReportTemplate()
{
    return QStringLiteral(AMELDO_REPOSITORY_DATA "/Form/mlc.rtf");
}
