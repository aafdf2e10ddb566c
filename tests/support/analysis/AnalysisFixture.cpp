/*
 * Builds two ready-calculated models from constants, without running the program's own regression.
 * Both fill functions follow the same path: Initialize sizes the model, the variables are
 * described, SetModelo binds the data object, the rows get their values, and last the equation
 * tables and the calculated flags are set. The first takes its rows and equations from the tables
 * here; the second reads its rows from a text file. The order matters, because the later steps
 * write into storage that the earlier ones must have sized.
 */
#include "support/analysis/AnalysisFixture.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace analysisfixture {

struct Row {
    const wchar_t* endereco;
    // Exactly four doubles, because the fill maps the array as an Eigen Vector4d. The text
    // variable has no place here, so x1 is index 0 although it is variable 1.
    double values[4];  // numeric positions: x1, Esquina, x2, Preço
};

const Row kRows[] = {
    {L"Rua A", {1, 0, 3, 10}},        {L"Rua B", {2, 1, 1, 12}}, {L"Rua C", {3, 0, 4, 15}},
    {L"Rua D", {100, 7, 100, 1000}},  {L"Rua E", {4, 1, 1, 16}}, {L"Rua F", {5, 1, 5, 21}},
    {L"Rua G", {6, 0, 9, 27}},        {L"Rua H", {7, 0, 2, 22}}, {L"Rua I", {8, 1, 6, 28}},
};
// An index into kRows. The row's values lie far from the others, so a result that wrongly includes
// it differs clearly.
constexpr unsigned kLeftOut = 3;  // Rua D

const Row kRowsToEvaluate[] = {
    {L"Rua X", {4.5, 0, 4, 0}}, {L"Rua Y", {8, 1, 9, 0}}, {L"Rua Z", {1, 0, 1, 0}}};

// One fitted equation of the record, by enabled position (the constant in
// the last row of b, t and stdt).
struct Equation {
    // Transformation code per enabled position: 1 is x, 2 is 1/x, 3 is ln, and 0 is a power whose
    // exponent stands in grau.
    int eq[3];
    double grau[3];
    double b[3];
    double t[3];
    double stdt[3];
    double crescEst[2];
    double corrReg, corrEst, fCalc, probF, dpReg, dpEst;
    double normalidade[3];
    double dw;  // ordered by the dependent variable (row 2)
};

const Equation kEquations[] = {
    {{1, 1, 3},
     {1, 1, 1},
     {0.1261313762833236, 0.0372949564557889, 2.1668579671320254},
     {9.92067607328333, 3.29130996190828, 36.85042218139006},
     {99.9822399476863, 97.8317829388975, 99.9999722877989},
     {0.1344, 0.0380},
     0.98653307815159, 0.985298951206949, 90.9492602610282, 0.999882939506145,
     0.0723978084141057, 1.35141129755589,
     {87, 100, 100},
     1.69317221914498},
    {{1, 0, 3},
     {1, 1.8000000000000007, 1},
     {0.12600910465011134, 0.00613407522848613, 2.21968054848865393},
     {11.07331761044829, 3.80236654477294, 43.61865716733782},
     {99.9895360310042, 98.7402045201737, 99.9999880463699},
     {0, 0},
     0.989056035315459, 0.988792075351118, 112.346643636853, 0.999930087593302,
     0.0653061677921054, 1.18102127417587,
     {75, 100, 100},
     1.33067261704392},
};

// Writes one equation into column e. Element access does not resize an Eigen matrix, so
// SizeEquationTables must have run with more than e columns.
void SetEquation(dadoRL& rl, int e, const Equation& q)
{
    for (int p = 0; p < 3; ++p) {
        rl.EQ(p, e) = q.eq[p];
        rl.grau(p, e) = q.grau[p];
        rl.b(p, e) = q.b[p];
        rl.t(p, e) = q.t[p];
        rl.stdt(p, e) = q.stdt[p];
        rl.Normalidade(p, e) = q.normalidade[p];
        // Only row 2, the dependent variable's position, has a statistic; -1 fills the others.
        rl.DW(p, e) = p == 2 ? q.dw : -1.0;
    }
    rl.crescEst(0, e) = q.crescEst[0];
    rl.crescEst(1, e) = q.crescEst[1];
    rl.CorrReg(e) = q.corrReg;
    rl.CorrEst(e) = q.corrEst;
    rl.FCalc(e) = q.fCalc;
    rl.ProbF(e) = q.probF;
    rl.DPReg(e) = q.dpReg;
    rl.DPEst(e) = q.dpEst;
    rl.nOutliers(e) = 0;
}

// The per-position tables of a calculated model have NvConsid rows.
void SizeEquationTables(dadoRL& rl, int rows, int ne)
{
    // Rows are enabled positions and columns are equations. Zeroing also gives defined values to
    // tables that are not filled afterwards, such as crescReg.
    rl.EQ.setZero(rows, ne);
    for (Eigen::MatrixXd* m : {&rl.grau, &rl.b, &rl.t, &rl.stdt, &rl.DW, &rl.crescReg, &rl.crescEst})
        m->setZero(rows, ne);
}

// Returns one vector of four values per data line, skipping empty lines and those that start with
// '#'.
std::vector<std::vector<double>> ReadStackloss()
{
    const std::string path = std::string(AMELDO_TEST_DATA_DIR) + "/qdlCalcular/stackloss.txt";
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<std::vector<double>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::vector<double> row(4);
        for (double& v : row)
            fields >> v;
        // Once one extraction fails the following ones fail too, so a single check after the loop
        // catches a short or non-numeric row.
        if (!fields)
            throw std::runtime_error("bad stack-loss row: " + line);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace analysisfixture

void FillAnalysisFixture(dadoModelo& modelo, CDados_Ameldo& dados)
{
    using namespace analysisfixture;
    // Five variables, four of them numeric, nine rows, three rows to evaluate and two equations.
    // The comma initializers below need vectors that already have five elements.
    modelo.Initialize(5, 4, 9, 3, 2);
    dadoVariaveis& v = modelo.m_Variaveis;
    v.Nome = {L"Endereço", L"x1", L"Esquina", L"x2", L"Preço"};
    v.Tipo << 2, 0, 0, 0, 0;
    v.Habilitada << 1, 1, 0, 1, 1;
    v.Decimais << 0, 1, 0, 1, 2;
    v.Classificacao << 1, 1, 4, 2, 7;

    dadoRL& rl = modelo.m_RL;
    // Counts x1, x2 and Preço, the enabled numeric variables. VarDep, by contrast, is an index
    // among all five variables, the text and the disabled one included.
    rl.NvConsid = 3;
    rl.VarDep = 4;
    dados.SetModelo(&modelo, true, true);
    for (unsigned r = 0; r < std::size(kRows); ++r) {
        dadoLinha& linha = *dados.m_Linhas[r];
        linha.m_Valores = Eigen::Map<const Eigen::Vector4d>(kRows[r].values);
        linha.m_Textos = {kRows[r].endereco};
    }
    dados.DisableRow(kLeftOut);
    for (unsigned r = 0; r < std::size(kRowsToEvaluate); ++r) {
        dadoLinhaProj& linha = *dados.m_LinhasProj[r];
        // Assigning to head(4) writes the first four coefficients and never resizes, so the vector
        // must already hold at least four.
        linha.m_Valores.head(4) = Eigen::Map<const Eigen::Vector4d>(kRowsToEvaluate[r].values);
        linha.m_Textos = {kRowsToEvaluate[r].endereco};
    }

    SizeEquationTables(rl, 3, 2);
    for (int e = 0; e < 2; ++e)
        SetEquation(rl, e, kEquations[e]);
    rl.Calculado = 1;
    rl.NeSelec = 0;
    // An enabled position, not a variable index: Preço is variable 4 but position 2.
    rl.VarDW = 2;
    rl.CalculadoDW = true;
}

void FillStacklossFixture(dadoModelo& modelo, CDados_Ameldo& dados)
{
    using namespace analysisfixture;
    // Read before the model is touched, so an exception for a missing or malformed file leaves
    // modelo and dados as they were.
    const std::vector<std::vector<double>> rows = ReadStackloss();
    const int nd = static_cast<int>(rows.size());
    modelo.Initialize(4, 4, nd, 0, 1);
    dadoVariaveis& v = modelo.m_Variaveis;
    v.Nome = {L"Air.Flow", L"Water.Temp", L"Acid.Conc.", L"stack.loss"};
    dadoRL& rl = modelo.m_RL;
    rl.VarDep = 3;
    dados.SetModelo(&modelo, true, false);
    for (int r = 0; r < nd; ++r)
        dados.m_Linhas[static_cast<std::size_t>(r)]->m_Valores =
            Eigen::Map<const Eigen::Vector4d>(rows[static_cast<std::size_t>(r)].data());

    // All four variables are enabled, so position and variable index coincide here, unlike in the
    // other fixture.
    SizeEquationTables(rl, 4, 1);
    // ln(Air.Flow), Water.Temp, 1/Acid.Conc. and ln(stack.loss); the last b below is therefore the
    // constant.
    rl.EQ.col(0) << 3, 1, 2, 3;
    rl.grau.setOnes();
    rl.b.col(0) << 2.2920090505503, 0.0618751038959285, -3.87915971966761, -7.91114462575274;
    rl.DW.setConstant(-1.0);
    rl.Calculado = 1;
    rl.NeSelec = 0;
}
