/*
 * Fills a model and its data set with calculated results without running a fit: the coefficients
 * and statistics are written directly beside the rows. Each builder keeps the same order:
 * Initialize sizes the model, the variables are described, SetModelo ties the data set to it, and
 * only then are rows addressed. Values are stored by numeric position, which skips text variables,
 * while names, types and classifications go by variable position. Changing a row therefore changes
 * no stored result; the two have to be kept in step by hand.
 */
#include "support/report/ReportModelFixtures.h"

#include "document/CAmeldoDoc.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoLinhaProj.h"
#include "core/model/dadoModelo.h"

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
    // Six variables, five of them numeric, and 22 rows: the 21 of the sample and the disabled one.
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
    const int decimals[6] = {0, 0, 0, 0, 1, 2};
    for (int i = 0; i < 6; ++i)
        v.Decimais(i) = decimals[i];

    dadoIdent& ident = modelo.m_Ident;
    ident.m_Autor = L"Ana Souza";
    ident.m_Nome = L"Galpões 2024";
    ident.m_DataCriacao = L"05/03/2024";
    ident.m_AreaConcentracao = 1;
    ident.m_Tipologia = 6;

    dadoRL& rl = modelo.m_RL;
    rl.VarDep = 5;
    // Of the six variables, the text "Bairro" and the disabled "Idade" do not count, which leaves
    // Ar, Agua, Acido and Perda.
    rl.NvConsid = 4;
    dados.SetModelo(&modelo, true, false);
    // Numeric positions: Ar 0, Agua 1, Acido 2, Idade 3, Perda 4.
    for (int r = 0, s = 0; r < 22; ++r) {
        dadoLinha& linha = *dados.m_Linhas[static_cast<std::size_t>(r)];
        linha.m_Textos[0] = L"Bairro " + std::to_wstring(r + 1);
        // The fourth sample column goes to position 4, since 3 belongs to Idade. Row 2 takes
        // nothing from the sample and leaves s alone, so from there on s is one behind: row 3
        // reads kStackloss[2] and row 21 reads kStackloss[20].
        for (int k = 0; k < 4; ++k)
            linha.m_Valores(k < 3 ? k : 4) = r == 2 ? 999.0 : kStackloss[s][k];
        linha.m_Valores(3) = r == 2 ? 999.0 : 10.0 + r;
        if (r != 2)
            ++s;
    }
    // The 999s stay in the data, so a result that wrongly counted this row would be far off.
    dados.DisableRow(2);

    // Regressor order Ar, Agua, Acido, then the dependent's row (codes) or
    // the intercept (coefficients and confidences).
    const bool ln = fit == ReportFit::Ln;
    // Code 1 leaves a variable as it is, 2 takes its reciprocal and 3 its logarithm. Ln thus has
    // ln Ar, Agua, 1/Acido and ln Perda.
    const int codes[4] = {ln ? 3 : 1, 1, ln ? 2 : 1, ln ? 3 : 1};
    const double linearB[4] = {0.715640200485283, 1.29528612438857, -0.152122519148653, -39.919674420124};
    const double lnB[4] = {2.2920090505503, 0.0618751038959285, -3.87915971966761, -7.91114462575274};
    const double linearStdt[4] = {99.9942009752757, 99.7369945603511, 65.5953903303563, 99.624969316774};
    const double lnStdt[4] = {99.9941758163756, 99.6512663007813, 5.47215928256553, 99.9367123054047};
    const double linearT[4] = {5.306613006837213, 3.519567176987018, -0.973309769116837, -3.355723351419849};
    const double lnT[4] = {5.304509589272085, 3.389335513563215, -0.069658385694685, -4.176539376859362};
    // These three are resized here. stdt and t are only written by index below and rely on the
    // size they already have.
    rl.EQ.setZero(4, 1);
    rl.grau.setZero(4, 1);
    rl.b.setZero(4, 1);
    for (int j = 0; j < 4; ++j) {
        rl.EQ(j, 0) = codes[j];
        rl.grau(j, 0) = 1.0;
        rl.b(j, 0) = ln ? lnB[j] : linearB[j];
        rl.stdt(j, 0) = ln ? lnStdt[j] : linearStdt[j];
        rl.t(j, 0) = ln ? lnT[j] : linearT[j];
    }
    // The statistics of a fit depend on each other. For the linear one, 21 rows less 4
    // coefficients leave 17 degrees of freedom: sqrt(178.83 / 17) = 3.243 is the deviation, and
    // (2069.24 - 178.83) / 3 / 10.52 = 59.9 is F.
    rl.DPReg(0) = ln ? 0.163312395395627 : 3.24336391818523;
    rl.FCalc(0) = ln ? 62.8434037705119 : 59.9022258996566;
    // The linear fit has one value for both correlations. Only Ln tells them apart, so a mix-up of
    // the two shows there alone.
    rl.CorrReg(0) = ln ? 0.957751063220925 : 0.955812170073536;
    rl.CorrEst(0) = ln ? 0.955713789054839 : 0.955812170073536;
    rl.SQTot(0) = ln ? 5.4816836236974 : 2069.2380952381;
    rl.SQRes(0) = ln ? 0.453405954327579 : 178.829961598359;
    rl.Normalidade(0, 0) = ln ? 71.0 : 85.0;
    rl.Normalidade(1, 0) = 90.0;
    rl.Normalidade(2, 0) = 95.0;
    rl.nOutliers(0) = 1;
    rl.Calculado = 1;

    // Items to appraise: (Ar, Agua, Acido) and the district.
    const double items[4][3] = {{70, 20, 85}, {58, 18, 89}, {80, 27, 89}, {85, 20, 85}};
    const wchar_t* districts[4] = {L"Centro", L"Norte", L"Sul", L"Centro"};
    dados.ResetProjectionRows(4);
    for (std::size_t i = 0; i < 4; ++i) {
        dadoLinhaProj& item = *dados.m_LinhasProj[i];
        item.m_Valores(0) = items[i][0];
        item.m_Valores(1) = items[i][1];
        item.m_Valores(2) = items[i][2];
        item.m_Valores(3) = 20.0;
        item.m_Textos[0] = districts[i];
    }
}

void FillGeneratedReportModel(dadoModelo& modelo, CDados_Ameldo& dados, const GeneratedReport& shape)
{
    // The numeric count includes the dependent. With the default 4 numeric and 1 text, X1 to X3
    // take indices 0 to 2, T1 index 3 and Y index 4.
    const int regressors = shape.numeric - 1;
    const int nv = shape.numeric + shape.text;
    modelo.Initialize(nv, shape.numeric, shape.rows, 0, 1);
    dadoVariaveis& v = modelo.m_Variaveis;
    v.Nome.clear();
    v.Descricao.clear();
    for (int i = 0; i < nv; ++i) {
        const bool text = i >= regressors && i < regressors + shape.text;
        const bool dependent = i == nv - 1;
        v.Nome.push_back(dependent ? std::wstring(L"Y")
                         : text    ? L"T" + std::to_wstring(i - regressors + 1)
                                   : L"X" + std::to_wstring(i + 1));
        v.Descricao.push_back(v.Nome.back());
        v.Tipo(i) = text ? 2 : 1;
        v.Classificacao(i) = text ? 8 : dependent ? 7 : 1;
        v.Habilitada(i) = 1;
        v.Decimais(i) = 2;
    }
    dadoRL& rl = modelo.m_RL;
    rl.VarDep = nv - 1;
    rl.NvConsid = shape.numeric;
    dados.SetModelo(&modelo, true, false);

    // X_k of row r: a different stride of a prime per column keeps the
    // columns apart; Y = 5 + sum of (k + 1) / 2 X_k + a noise of +-2.
    auto value = [](int r, int k) { return 10.0 + ((r + 1) * (2 * k + 3) * 7919 % 1000) / 10.0 + k; };
    // The product inside value is an int, so (r + 1) * (2k + 3) may not exceed 271181. For r = 0,
    // k = 0 it is 23757, whose last three digits give 10 + 75.7 = 85.7.
    for (int r = 0; r < shape.rows; ++r) {
        dadoLinha& linha = *dados.m_Linhas[static_cast<std::size_t>(r)];
        // Row 0 starts at 5 - 2 = 3. With three regressors of 85.7, 70.5 and 55.3 it ends at 3 +
        // 42.85 + 70.5 + 82.95 = 199.3.
        double y = 5.0 + ((r * 31) % 17 - 8) / 4.0;
        for (int k = 0; k < regressors; ++k) {
            linha.m_Valores(k) = value(r, k);
            y += (k + 1) / 2.0 * value(r, k);
        }
        // The dependent comes after the regressors in m_Valores; the text variables between them
        // take no numeric position.
        linha.m_Valores(regressors) = y;
        for (int t = 0; t < shape.text; ++t)
            linha.m_Textos[static_cast<std::size_t>(t)] = L"Texto " + std::to_wstring(r % 7);
    }

    rl.EQ.setOnes(shape.numeric, 1);
    rl.grau.setOnes(shape.numeric, 1);
    rl.b.setZero(shape.numeric, 1);
    rl.t.setConstant(shape.numeric, 1, 10.0);
    rl.stdt.setConstant(shape.numeric, 1, 99.9);
    // The same weights as in the loop that made Y, with the intercept 5 last; change both
    // together. The statistics after them are fixed figures, not computed from the rows.
    for (int k = 0; k < regressors; ++k)
        rl.b(k, 0) = (k + 1) / 2.0;
    rl.b(regressors, 0) = 5.0;
    rl.DPReg(0) = 1.2;
    rl.FCalc(0) = 500.0;
    rl.CorrReg(0) = 0.99;
    rl.CorrEst(0) = 0.99;
    rl.SQTot(0) = 1000.0;
    rl.SQRes(0) = 20.0;
    rl.Normalidade(0, 0) = 68.0;
    rl.Normalidade(1, 0) = 90.0;
    rl.Normalidade(2, 0) = 95.0;
    rl.nOutliers(0) = 0;
    rl.Calculado = 1;

    dados.ResetProjectionRows(shape.items);
    for (int i = 0; i < shape.items; ++i) {
        dadoLinhaProj& item = *dados.m_LinhasProj[static_cast<std::size_t>(i)];
        // Item i repeats the regressors of data row i, so items stay inside the sample while there
        // are no more of them than rows. Their texts are not reduced modulo 7: from item 7 on they
        // occur in no row.
        for (int k = 0; k < regressors; ++k)
            item.m_Valores(k) = value(i, k);
        for (int t = 0; t < shape.text; ++t)
            item.m_Textos[static_cast<std::size_t>(t)] = L"Texto " + std::to_wstring(i);
    }
}

// area 50, 60, ..., 120; d 0, 1, 0, 1, 1, 0, 0, 1; price 3497 ... 8184: the
// two-valued regressor fit of the fitting tests (R lm() on ln area, d, ln
// price): b = (0.804230462804123, 0.139660766905595, 4.98899533933005),
// s = 0.0287853749260777. d's stored code is ln here, so that its value 1
// enters the curve as ln 1 = 0 but the two points as 1.
void FillDichotomousReport(dadoModelo& modelo, CDados_Ameldo& dados)
{
    modelo.Initialize(3, 3, 8, 0, 1);
    dadoVariaveis& v = modelo.m_Variaveis;
    v.Nome = {L"area", L"d", L"price"};
    v.Descricao = v.Nome;
    for (int i = 0; i < 3; ++i) {
        v.Tipo(i) = 1;
        v.Habilitada(i) = 1;
        v.Decimais(i) = 2;
    }
    v.Classificacao << 1, 4, 7;
    dadoRL& rl = modelo.m_RL;
    rl.VarDep = 2;
    rl.NvConsid = 3;
    dados.SetModelo(&modelo, true, false);
    const double d[] = {0, 1, 0, 1, 1, 0, 0, 1};
    const double price[] = {3497, 4471, 4486, 5517, 6437, 5908, 6313, 8184};
    // Without text variables, numeric and variable positions coincide, so each row is filled in
    // the order area, d, price.
    for (int i = 0; i < 8; ++i)
        dados.m_Linhas[static_cast<std::size_t>(i)]->m_Valores << 50.0 + 10.0 * i, d[i], price[i];
    rl.EQ.setZero(3, 1);
    rl.grau.setOnes(3, 1);
    rl.EQ.col(0) << 3, 3, 3;
    // Order area, d, intercept, all on the ln scale of price. For area 50 and d = 0 the fit gives
    // exp(0.80423 * ln 50 + 4.98900), about 3412, against the row's 3497.
    rl.b.col(0) << 0.804230462804123, 0.139660766905595, 4.98899533933005;
    rl.t.setConstant(3, 1, 10.0);
    rl.stdt.setConstant(3, 1, 99.0);
    rl.DPReg(0) = 0.0287853749260777;
    rl.FCalc(0) = 100.0;
    rl.CorrReg(0) = 0.99;
    rl.CorrEst(0) = 0.99;
    rl.SQTot(0) = 1.0;
    rl.SQRes(0) = 0.01;
    rl.Normalidade(0, 0) = 68.0;
    rl.Normalidade(1, 0) = 90.0;
    rl.Normalidade(2, 0) = 95.0;
    rl.nOutliers(0) = 0;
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
    // The two literals are joined at compile time, so AMELDO_REPOSITORY_DATA has to expand to a
    // string literal.
    return QStringLiteral(AMELDO_REPOSITORY_DATA "/Form/mlc.rtf");
}
