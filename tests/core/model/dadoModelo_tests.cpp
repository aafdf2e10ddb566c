/*
 * Pins down how a dadoModelo is constructed, initialised, cleared, assigned and copied. The state
 * after Initialize is written as a table of Rows, each pairing the text of an expression with a
 * check that evaluates it on a record, so a failure names the member concerned. Other tests take a
 * populated record from FillRecord and compare parts or whole records through the Fields lists.
 * Where a call must leave something alone, the test sets recognisable values or takes a copy first
 * and compares afterwards.
 */
#include "core/model/dadoModelo.h"

#include "RecordFields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using recordfields::RecordsEqual;

namespace {

// ---- expectations ------------------------------------------------------------

template <class M>
::testing::AssertionResult Filled(const M& m, Eigen::Index rows, Eigen::Index cols,
                                  typename M::Scalar value)
{
    // The shape is part of the expectation, not just the element count. When a dimension is 0 the
    // loop below has nothing to visit, and the shape alone decides.
    if (m.rows() != rows || m.cols() != cols)
        return ::testing::AssertionFailure()
               << "shape " << m.rows() << " x " << m.cols() << ", expected " << rows << " x " << cols;
    // The reported number is a position in storage, which for a MatrixXd runs down the columns: in
    // a 3-row matrix, element 4 is row 1, column 1.
    for (Eigen::Index k = 0; k < m.size(); ++k)
        if (!(m.data()[k] == value))
            return ::testing::AssertionFailure() << "element " << k << " is " << m.data()[k]
                                                 << ", expected " << value;
    return ::testing::AssertionSuccess();
}

// Returns its verdict where EXPECT_EQ would record it at once, so it can stand inside a Row and be
// reported together with that row's text.
template <class A, class B>
::testing::AssertionResult Is(const A& actual, const B& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << ::testing::PrintToString(actual)
                                         << ", expected " << ::testing::PrintToString(expected);
}

// One expectation about a record. The check is stored and not run, so a table can be built before
// or after the record it is applied to.
struct Row {
    std::string what;
    std::function<::testing::AssertionResult(const dadoModelo&)> check;
};

// Captures by copy because the rows outlive the function whose parameters, such as nv and ne, they
// use. The expression must be a single macro argument: commas inside braces would split it, but
// the parentheses of the enclosing Is or Filled call protect them.
#define ROW(expr) Row{#expr, [=](const dadoModelo& m) { return (expr); }}

// The record's members after Initialize(nv, nvNum, nd, ndProj, ne), as the
// tables of the model's defaults give them.
std::vector<Row> ExpectedAfterInitialize(int nv, int nvNum, int nd, int ndProj, int ne)
{
    // The counts size different things: nv the per-variable table and arrays such as m_RNL.b,
    // nvNum the rows and ne the columns of matrices such as m_RL.b, and ne also the length of the
    // one-column regression results. For the counts 4, 3, 10, 2, 500, m_RL.b must be 3 x 500 and
    // m_RNL.b 4 x 1.
    return {
        // Header: all 12 and 6 bytes.
        ROW(Is(std::memcmp(m.m_Versao, "Ameldo 1.01\0", 12), 0)),
        ROW(Is(std::memcmp(m.m_Codigo, "09665\0", 6), 0)),
        // Page set-up.
        ROW(Is(m.m_Pagina.m_Esq, 20)), ROW(Is(m.m_Pagina.m_Dir, 15)),
        ROW(Is(m.m_Pagina.m_Sup, 10)), ROW(Is(m.m_Pagina.m_Inf, 10)),
        ROW(Is(m.m_Pagina.m_Cab, 20)), ROW(Is(m.m_Pagina.m_Rod, 20)),
        ROW(Is(m.m_Pagina.m_Cabecalho, std::wstring(L"Ameldo Desk - Modelagem de Dados&b&b&d\n&w\n"))),
        ROW(Is(m.m_Pagina.m_Rodape, std::wstring(L"\n&b&p/&P"))),
        ROW(Is(m.m_Pagina.m_bReservaA, true)), ROW(Is(m.m_Pagina.m_bReservaB, true)),
        ROW(Is(m.m_Pagina.m_bDataImpressao, false)), ROW(Is(m.m_Pagina.m_bNumeroPagina, false)),
        // Password.
        ROW(Is(m.m_Senha.m_bProtegido, false)), ROW(Is(m.m_Senha.m_bLiberado, false)),
        ROW(Is(m.m_Senha.m_Tipo, 0)), ROW(Is(m.m_Senha.m_Texto, std::wstring())),
        // Identification codes.
        ROW(Is(m.m_Ident.m_AreaConcentracao, 1)), ROW(Is(m.m_Ident.m_Tipologia, 1)),
        // Per-variable table.
        ROW(Filled(m.m_Variaveis.Classificacao, nv, 1, 7)),
        ROW(Filled(m.m_Variaveis.Crescimento, nv, 1, 0)),
        ROW(Filled(m.m_Variaveis.Decimais, nv, 1, 0)),
        ROW(Filled(m.m_Variaveis.Continua, nv, 1, 0)),
        ROW(Filled(m.m_Variaveis.Tipo, nv, 1, 0)),
        ROW(Filled(m.m_Variaveis.Habilitada, nv, 1, 1)),
        ROW(Filled(m.m_Variaveis.Unitario, nv, 1, 0)),
        ROW(Filled(m.m_Variaveis.VarVinculada, nv, 1, -1)),
        ROW(Filled(m.m_Variaveis.Reserva, nv, 1, 0)),
        ROW(Filled(m.m_Variaveis.LarguraColuna, nv, 1, -1)),
        ROW(Filled(m.m_Variaveis.TransformacaoRL, nv, 1, 0)),
        ROW(Is(m.m_Variaveis.Nome.size(), std::size_t(nv))),
        ROW(Is(m.m_Variaveis.Descricao.size(), std::size_t(nv))),
        // Counts.
        ROW(Is(m.m_RL.Nd, nd)), ROW(Is(m.m_RL.NdConsid, nd)), ROW(Is(m.m_RL.Nv, nv)),
        ROW(Is(m.m_RL.NvNum, nvNum)), ROW(Is(m.m_RL.NvConsid, nvNum)), ROW(Is(m.m_RL.Ne, ne)),
        ROW(Is(m.m_RL.NdValid, 0)), ROW(Is(m.m_RL.NeSelec, 0)), ROW(Is(m.m_RL.NdProj, ndProj)),
        ROW(Is(m.m_RL.ProjAtual, 0)), ROW(Is(m.m_RL.VarDep, -1)), ROW(Is(m.m_RL.VarDW, -1)),
        ROW(Is(m.m_RL.CalculadoDW, false)), ROW(Is(m.m_RL.Calculado, 0)),
        // Linear-regression arrays.
        ROW(Filled(m.m_RL.Normalidade, 3, ne, 0.0)), ROW(Filled(m.m_RL.nOutliers, ne, 1, 0)),
        ROW(Filled(m.m_RL.DPReg, ne, 1, 0.0)), ROW(Filled(m.m_RL.DPEst, ne, 1, 0.0)),
        ROW(Filled(m.m_RL.EstatEq3, ne, 1, 0.0)), ROW(Filled(m.m_RL.EstatEq12, ne, 1, 0.0)),
        ROW(Filled(m.m_RL.EstatEq4, ne, 1, 0.0)), ROW(Filled(m.m_RL.EstatEq13, ne, 1, 0.0)),
        ROW(Filled(m.m_RL.SQRes, ne, 1, 0.0)), ROW(Filled(m.m_RL.SQTot, ne, 1, 0.0)),
        ROW(Filled(m.m_RL.EstatEq10, ne, 1, 0.0)), ROW(Filled(m.m_RL.EstatEq11, ne, 1, 0.0)),
        ROW(Filled(m.m_RL.EstatEq14, ne, 1, 0.0)), ROW(Filled(m.m_RL.CorrReg, ne, 1, 0.0)),
        ROW(Filled(m.m_RL.EstatEq7, ne, 1, 0.0)), ROW(Filled(m.m_RL.CorrEst, ne, 1, 0.0)),
        ROW(Filled(m.m_RL.EstatEq16, ne, 1, 0.0)), ROW(Filled(m.m_RL.FCalc, ne, 1, 0.0)),
        ROW(Filled(m.m_RL.ProbF, ne, 1, 0.0)),
        ROW(Filled(m.m_RL.b, nvNum, ne, 0.0)), ROW(Filled(m.m_RL.stdt, nvNum, ne, 0.0)),
        ROW(Filled(m.m_RL.EQ, nvNum, ne, 0)), ROW(Filled(m.m_RL.t, nvNum, ne, 0.0)),
        ROW(Filled(m.m_RL.grau, nvNum, ne, 0.0)), ROW(Filled(m.m_RL.crescReg, nvNum, ne, 0.0)),
        ROW(Filled(m.m_RL.crescEst, nvNum, ne, 0.0)), ROW(Filled(m.m_RL.DW, nvNum, ne, 0.0)),
        ROW(Is(m.m_RL.Reservado5.size(), 0)), ROW(Is(m.m_RL.Reservado6.size(), 0)),
        // Search options.
        ROW(Is(m.m_Opcoes.Metodo, 1)), ROW(Is(m.m_Opcoes.bOpcao1, false)),
        ROW(Is(m.m_Opcoes.nOpcao2, -1)), ROW(Is(m.m_Opcoes.bOpcao3, false)),
        ROW(Is(m.m_Opcoes.SeleMod, true)),
        ROW(Is(std::vector<bool>(m.m_Opcoes.transf, m.m_Opcoes.transf + 10),
               std::vector<bool>{true, true, true, true, false, false, false, false, false, false})),
        ROW(Is(m.m_Opcoes.MQ_MV, true)), ROW(Is(m.m_Opcoes.nOpcao4, 0)),
        ROW(Is(m.m_Opcoes.nOpcao5, 0)), ROW(Is(m.m_Opcoes.neModelos, ne)),
        // Network settings.
        ROW(Is(m.m_RNA.Calculado, 0)), ROW(Is(m.m_RNA.nvEntrada, nvNum)),
        ROW(Is(m.m_RNA.nvSaida, 1)), ROW(Is(m.m_RNA.NEUROh, 1)), ROW(Is(m.m_RNA.funcao, 1)),
        ROW(Is(m.m_RNA.OUTh, 1)), ROW(Is(m.m_RNA.k, 15)), ROW(Is(m.m_RNA.k_total, 0)),
        ROW(Is(m.m_RNA.sw, 0)), ROW(Is(m.m_RNA.Aleatoria, 1)), ROW(Is(m.m_RNA.bagging, 0)),
        ROW(Is(m.m_RNA.nRNAS, 0)), ROW(Is(m.m_RNA.m_bRNA_linear_S, 1)),
        ROW(Is(m.m_RNA.m_bCalculadoDEA, 0)), ROW(Is(m.m_RNA.m_bRNA_DEA, 0)),
        ROW(Is(m.m_RNA.toler, 1e-4)), ROW(Is(m.m_RNA.FatorConv, 0.01)),
        ROW(Is(m.m_RNA.Momentum_RNA, 0.9)), ROW(Is(m.m_RNA.infolevel, 0)),
        ROW(Is(m.m_RNA.maxiter, 500)), ROW(Is(m.m_RNA.critmin, 0.0)),
        ROW(Is(m.m_RNA.critterm, 1e-7)), ROW(Is(m.m_RNA.gradterm, 1e-4)),
        ROW(Is(m.m_RNA.paramterm, 1e-3)), ROW(Is(m.m_RNA.D, 0.0)), ROW(Is(m.m_RNA.lambda, 1.0)),
        ROW(Is(m.m_RNA.eta, 1e-4)), ROW(Is(m.m_RNA.alph, 0.0)), ROW(Is(m.m_RNA.fflambda, 0.995)),
        ROW(Is(m.m_RNA.p0, 10.0)), ROW(Is(m.m_RNA.alpha_min, 1e-3)),
        ROW(Is(m.m_RNA.alpha_max, 10.0)), ROW(Is(m.m_RNA.eflambda, 0.995)),
        ROW(Is(m.m_RNA.alpha, 1.0)), ROW(Is(m.m_RNA.beta, 1e-3)), ROW(Is(m.m_RNA.delta, 1e-3)),
        ROW(Is(m.m_RNA.skip, 0)), ROW(Is(m.m_RNA.repeat, 5)), ROW(Is(m.m_RNA.metodo, 0)),
        // DEA.
        ROW(Is(m.m_DEA.Calculado, 0)), ROW(Is(m.m_DEA.ReservaDEA1, 0.0)),
        ROW(Is(m.m_DEA.ReservaDEA2, 0.0)), ROW(Filled(m.m_DEA.Entrada, nv, 1, 0)),
        ROW(Filled(m.m_DEA.ReservaDEA3, nv, 1, 0.0)),
        // Non-linear regression.
        ROW(Is(m.m_RNL.Calculado, 0)), ROW(Is(m.m_RNL.Iteracoes, 5000)),
        ROW(Is(m.m_RNL.Metodo, 0)),
        ROW(Is(std::vector<double>(m.m_RNL.Opcoes.data(), m.m_RNL.Opcoes.data() + m.m_RNL.Opcoes.size()),
               std::vector<double>{0.001, 1e-15, 1e-15, 1e-20, 1e-6})),
        ROW(Filled(m.m_RNL.Info, 9, 1, 0.0)), ROW(Is(m.m_RNL.NeRL, -1)),
        ROW(Is(m.m_RNL.NeSelecRL, -1)), ROW(Is(m.m_RNL.nOpcaoRNL, -1)),
        ROW(Is(m.m_RNL.bReservaRNL, false)), ROW(Filled(m.m_RNL.Res, 3, 1, 0.0)),
        ROW(Filled(m.m_RNL.b, nv, 1, 0.0)), ROW(Filled(m.m_RNL.EQ, nv, 1, 0)),
        ROW(Filled(m.m_RNL.Grau, nv, 1, 0.0)), ROW(Filled(m.m_RNL.MatrizReservaRNL1, nv, 1, 0.0)),
        ROW(Filled(m.m_RNL.MatrizReservaRNL2, nv, 1, 0.0)),
        ROW(Filled(m.m_RNL.SaidaRNL4, nv, 1, 0.0)), ROW(Filled(m.m_RNL.SaidaRNL5, nv, 1, 0.0)),
        ROW(Is(std::vector<double>{m.m_RNL.SQR, m.m_RNL.SQRT, m.m_RNL.ResultRNL3,
                                   m.m_RNL.ResultRNL4, m.m_RNL.f, m.m_RNL.r2, m.m_RNL.r2Ajust,
                                   m.m_RNL.DP, m.m_RNL.sndc, m.m_RNL.ResultRNL10,
                                   m.m_RNL.ResultRNL11, m.m_RNL.ResultRNL12, m.m_RNL.ResultRNL13,
                                   m.m_RNL.ResultRNL14, m.m_RNL.ResultRNL15, m.m_RNL.ResultRNL16,
                                   m.m_RNL.ResultRNL17, m.m_RNL.ResultRNL18, m.m_RNL.Outliers},
               std::vector<double>(19, 0.0))),
    };
}

// Members Initialize must leave alone, set to recognisable values first.
void SetSentinels(dadoModelo& m)
{
    // None of these values is the zero or empty state a new record starts with, so a reset by
    // Initialize would show. SentinelsUnchanged repeats them, and the two must be changed
    // together.
    m.m_Ident.m_Nome = L"N";
    m.m_Ident.m_Autor = L"A";
    m.m_Ident.m_Descricao = L"D";
    m.m_Ident.m_DataCriacao = L"01/02/2003";
    m.m_Ident.m_ReservaA = 11;
    m.m_RNA.lInf = Eigen::Vector3d(1, 2, 3);
    m.m_RNA.W1 = Eigen::MatrixXd::Constant(2, 2, 7.0);
    m.m_RNA.ep = 0.25;
    m.m_RNA.bag_k = 33;
    m.m_RL.Reservado1 = 9;
    m.m_Opcoes.bOpcao6 = true;
    m.m_RNA.r2 = 0.5;
}

// Same deduces one type from both arguments, so the fixed-size Vector3d is converted to a VectorXd
// before it is compared with lInf.
std::vector<Row> SentinelsUnchanged()
{
    return {
        ROW(Is(m.m_Ident.m_Nome, std::wstring(L"N"))),
        ROW(Is(m.m_Ident.m_Autor, std::wstring(L"A"))),
        ROW(Is(m.m_Ident.m_Descricao, std::wstring(L"D"))),
        ROW(Is(m.m_Ident.m_DataCriacao, std::wstring(L"01/02/2003"))),
        ROW(Is(m.m_Ident.m_ReservaA, 11)),
        ROW(Is(recordfields::Same(m.m_RNA.lInf, Eigen::VectorXd(Eigen::Vector3d(1, 2, 3))), true)),
        ROW(Filled(m.m_RNA.W1, 2, 2, 7.0)),
        ROW(Is(m.m_RNA.ep, 0.25)),
        ROW(Is(m.m_RNA.bag_k, 33)),
        ROW(Is(m.m_RL.Reservado1, 9)),
        ROW(Is(m.m_Opcoes.bOpcao6, true)),
        ROW(Is(m.m_RNA.r2, 0.5)),
    };
}

// The order follows the parameters of Initialize, since the instances below are written as plain
// value lists.
struct Counts {
    int nv, nvNum, nd, ndProj, ne;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Counts. It makes a failing parameter read like the call that was made.
void PrintTo(const Counts& c, std::ostream* os)
{
    *os << "Initialize(" << c.nv << ", " << c.nvNum << ", " << c.nd << ", " << c.ndProj << ", "
        << c.ne << ")";
}

class InitializeCounts : public ::testing::TestWithParam<Counts> {};

TEST_P(InitializeCounts, SetsEveryDefaultAndLeavesTheRest)
{
    const Counts c = GetParam();
    dadoModelo m;
    // Set before Initialize, standing for what a caller had already stored in the record.
    SetSentinels(m);
    m.Initialize(c.nv, c.nvNum, c.nd, c.ndProj, c.ne);
    // EXPECT and not ASSERT, so that one run lists every row that fails.
    for (const Row& row : ExpectedAfterInitialize(c.nv, c.nvNum, c.nd, c.ndProj, c.ne))
        EXPECT_TRUE(row.check(m)) << row.what;
    for (const Row& row : SentinelsUnchanged())
        EXPECT_TRUE(row.check(m)) << row.what;
}

// The all-zero set covers empty arrays whose other dimension still counts, such as Normalidade at
// 3 x 0, and Info, which keeps its 9 elements. The name comes from nv alone, and test names must
// be unique within the suite, so a further set needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Record, InitializeCounts,
                         ::testing::Values(Counts{4, 3, 10, 2, 500}, Counts{0, 0, 0, 0, 0}),
                         [](const auto& info) { return info.param.nv ? "Typical" : "AllZero"; });

TEST(Initialize, KeepsNamesBelowNvAndPadsWithEmptyOnes)
{
    struct Case {
        int nv;
        std::vector<std::wstring> names;
    };
    // Starting from four names, one case shrinks the list to 2 and the other grows it to 6, where
    // the last two entries are empty.
    for (const Case& c : {Case{2, {L"a", L"b"}}, Case{6, {L"a", L"b", L"c", L"d", L"", L""}}}) {
        dadoModelo m;
        m.Initialize(4, 4, 1, 1, 3);
        m.m_Variaveis.Nome = {L"a", L"b", L"c", L"d"};
        m.m_Variaveis.Descricao = {L"a", L"b", L"c", L"d"};
        // nvNum is 1 in both cases, so a list sized by it instead of nv would fail the comparison.
        m.Initialize(c.nv, 1, 1, 1, 3);
        EXPECT_EQ(m.m_Variaveis.Nome, c.names) << "nv " << c.nv;
        EXPECT_EQ(m.m_Variaveis.Descricao, c.names) << "nv " << c.nv;
    }
}

TEST(Initialize, NegativeCountIsRejectedBeforeAnythingChanges)
{
    dadoModelo m;
    // A populated record, so that even resetting a member to its default before the exception
    // would be noticed.
    recordfields::FillRecord(m, 1);
    dadoModelo before(m);
    // Only the last count is negative here. Work done on the first four before ne is looked at
    // would show in the comparison below.
    EXPECT_THROW(m.Initialize(3, 3, 5, 1, -1), std::invalid_argument);
    EXPECT_THROW(m.Initialize(-2, 0, 0, 0, 0), std::invalid_argument);
    EXPECT_TRUE(RecordsEqual(m, before));
}

TEST(ClearArrays, EmptiesListsAndArraysButKeepsCounts)
{
    dadoModelo m;
    // nv and nvNum differ on purpose, so that an array sized by one cannot pass for an array sized
    // by the other.
    m.Initialize(12, 10, 30, 2, 6);
    m.m_Variaveis.Nome.assign(12, L"x");
    // Initialize leaves zeros here, so the ones tell an untouched array from one that was emptied
    // and rebuilt.
    m.m_Variaveis.Continua.setConstant(12, 1);
    m.ClearArrays();

    const dadoRL& rl = m.m_RL;
    EXPECT_EQ(rl.Nv, 12);
    EXPECT_EQ(rl.NvNum, 10);
    EXPECT_EQ(rl.Nd, 30);
    EXPECT_EQ(rl.Ne, 6);
    EXPECT_TRUE(m.m_Variaveis.Nome.empty());
    EXPECT_TRUE(m.m_Variaveis.Descricao.empty());
    // Continua is the exception in the per-variable table: ClearArrays keeps both its length and
    // its contents, while the arrays listed next become empty.
    EXPECT_TRUE(Filled(m.m_Variaveis.Continua, 12, 1, 1));
    for (const Eigen::VectorXi* v : {&m.m_Variaveis.Classificacao, &m.m_Variaveis.Crescimento,
                                     &m.m_Variaveis.Decimais, &m.m_Variaveis.Tipo,
                                     &m.m_Variaveis.Habilitada, &m.m_Variaveis.Unitario,
                                     &m.m_Variaveis.VarVinculada, &m.m_Variaveis.Reserva,
                                     &m.m_Variaveis.LarguraColuna, &m.m_Variaveis.TransformacaoRL})
        EXPECT_EQ(v->size(), 0);
    // These are matrices used as single columns, and they keep that column when emptied. Checking
    // size() alone would not tell 0 x 1 from 0 x 0.
    for (const Eigen::MatrixXd* col : {&rl.DPReg, &rl.DPEst, &rl.EstatEq3, &rl.EstatEq12,
                                       &rl.EstatEq4, &rl.EstatEq13, &rl.SQRes, &rl.SQTot,
                                       &rl.EstatEq10, &rl.EstatEq11, &rl.EstatEq14, &rl.CorrReg,
                                       &rl.EstatEq7, &rl.CorrEst, &rl.EstatEq16, &rl.FCalc,
                                       &rl.ProbF})
        EXPECT_TRUE(col->rows() == 0 && col->cols() == 1);
    // None of the three terms can be negative, so a sum of 0 means that both dimensions are 0.
    for (const Eigen::MatrixXd* mat : {&rl.b, &rl.stdt, &rl.t, &rl.grau, &rl.crescReg, &rl.crescEst})
        EXPECT_EQ(mat->size() + mat->rows() + mat->cols(), 0);
    EXPECT_EQ(rl.EQ.rows() + rl.EQ.cols(), 0);
    // DW, Normalidade and nOutliers are not cleared and still have the shape and zeros that
    // Initialize(12, 10, 30, 2, 6) gave them.
    EXPECT_TRUE(Filled(rl.DW, 10, 6, 0.0));
    EXPECT_TRUE(Filled(rl.Normalidade, 3, 6, 0.0));
    EXPECT_TRUE(Filled(rl.nOutliers, 6, 1, 0));
}

TEST(ClearArrays, ThenInitializeEqualsInitializeAloneButForNames)
{
    dadoModelo filled;
    // Both records start as copies of the same filled one, so members that neither call touches
    // agree from the outset and only the effect of ClearArrays can separate them.
    recordfields::FillRecord(filled, 3);
    dadoModelo cleared(filled);
    dadoModelo direct(filled);

    cleared.ClearArrays();
    cleared.Initialize(5, 4, 9, 2, 7);
    direct.Initialize(5, 4, 9, 2, 7);

    // ClearArrays dropped the names, so Initialize had nothing to keep and padded both lists to nv
    // = 5 with empty strings.
    for (const auto* list : {&cleared.m_Variaveis.Nome, &cleared.m_Variaveis.Descricao}) {
        ASSERT_EQ(list->size(), 5u);
        for (const std::wstring& s : *list)
            EXPECT_TRUE(s.empty());
    }
    // Without ClearArrays the old names survive. The first is the a3001 that Fill wrote for seed 3
    // and index 0.
    EXPECT_FALSE(direct.m_Variaveis.Nome[0].empty());
    // The names are the one permitted difference, so they are levelled before the records are
    // compared whole.
    direct.m_Variaveis.Nome = cleared.m_Variaveis.Nome;
    direct.m_Variaveis.Descricao = cleared.m_Variaveis.Descricao;
    EXPECT_TRUE(RecordsEqual(cleared, direct));
}

TEST(Assign, CopiesTheModelAndKeepsTheTargetsOwnParts)
{
    dadoModelo target;
    // Seeds 1 and 2 give target and source different values, and their different parity makes the
    // bools differ as well.
    recordfields::FillRecord(target, 1);
    target.m_RNA.k = 99;
    target.m_DEA.Calculado = 1;
    target.m_Coeficientes = Eigen::Vector2d(1, 2);
    const int reserva[4] = {5, 6, 7, 8};
    std::memcpy(target.m_IntsReserva, reserva, sizeof reserva);
    // Taken after the edits above, so the later comparisons also cover k, Calculado,
    // m_Coeficientes and m_IntsReserva as set here.
    dadoModelo targetBefore(target);

    dadoModelo source;
    recordfields::FillRecord(source, 2);
    // The zero bytes in the middle matter: a copy that treated the fields as C strings would stop
    // at the second byte. The first 12 bytes go to m_Versao and the last 6 to m_Codigo.
    const unsigned char bytes[18] = {0x41, 0x00, 0xff, 0x7f, 0x00, 0x00, 0x80, 0x12, 0x34,
                                     0x00, 0x9c, 0x01, 0x02, 0x00, 0xee, 0x03, 0x55, 0xaa};
    std::memcpy(source.m_Versao, bytes, 12);
    std::memcpy(source.m_Codigo, bytes + 12, 6);
    // Opposite flags, so the check after Assign can succeed only if the value was really carried
    // over.
    source.m_Senha.m_bLiberado = true;
    target.m_Senha.m_bLiberado = false;
    dadoModelo sourceBefore(source);

    target.Assign(source);

    EXPECT_EQ(std::memcmp(target.m_Versao, bytes, 12), 0);
    EXPECT_EQ(std::memcmp(target.m_Codigo, bytes + 12, 6), 0);
    EXPECT_TRUE(recordfields::PartsEqual(target.m_Ident, source.m_Ident));
    EXPECT_TRUE(recordfields::PartsEqual(target.m_Pagina, source.m_Pagina));
    EXPECT_TRUE(recordfields::PartsEqual(target.m_Senha, source.m_Senha));
    EXPECT_TRUE(target.m_Senha.m_bLiberado);
    EXPECT_TRUE(recordfields::PartsEqual(target.m_Variaveis, source.m_Variaveis));
    EXPECT_TRUE(recordfields::PartsEqual(target.m_RL, source.m_RL));
    EXPECT_TRUE(recordfields::PartsEqual(target.m_RNL, source.m_RNL));
    EXPECT_TRUE(recordfields::PartsEqual(target.m_Opcoes, source.m_Opcoes));

    // From here on the target is compared with its own earlier state: these parts do not belong to
    // what Assign copies.
    EXPECT_TRUE(recordfields::Same(target.m_Coeficientes, targetBefore.m_Coeficientes));
    EXPECT_TRUE(recordfields::PartsEqual(target.m_BlocoReserva, targetBefore.m_BlocoReserva));
    EXPECT_EQ(std::memcmp(target.m_IntsReserva, reserva, sizeof reserva), 0);
    EXPECT_TRUE(recordfields::PartsEqual(target.m_RNA, targetBefore.m_RNA));
    EXPECT_EQ(target.m_RNA.k, 99);
    EXPECT_TRUE(recordfields::PartsEqual(target.m_DEA, targetBefore.m_DEA));
    EXPECT_EQ(target.m_DEA.Calculado, 1);

    // The caller's record is only read.
    EXPECT_TRUE(RecordsEqual(source, sourceBefore));
}

TEST(Copy, IsDeepEqualAndIndependent)
{
    dadoModelo source;
    recordfields::FillRecord(source, 2);
    dadoModelo twin;  // built the same way, shares nothing with source
    recordfields::FillRecord(twin, 2);

    dadoModelo copy(source);
    EXPECT_TRUE(RecordsEqual(copy, source));
    EXPECT_TRUE(copy.m_Senha.m_bLiberado == source.m_Senha.m_bLiberado);

    // The refill overwrites values in place, since arrays that have elements keep their shape. The
    // lines after it also change sizes, so storage shared with source would show in either case.
    recordfields::FillRecord(copy, 3);
    copy.m_Variaveis.Nome.push_back(L"nova");
    // Element (0, 0) exists because filling gave the empty matrix a shape of 4 x 3 for seed 2.
    copy.m_RL.b(0, 0) = -1.0;
    copy.m_RNA.W1.resize(4, 4);
    copy.m_Opcoes.transf[9] = !copy.m_Opcoes.transf[9];
    // The reference is a record built separately. One copied from source might share the very
    // storage whose independence is being tested.
    EXPECT_TRUE(RecordsEqual(source, twin));
}

TEST(Construction, StartsAllZeroWhateverTheMemoryHeld)
{
    // A byte array has no alignment fit for the record by itself, and placement new requires it.
    alignas(dadoModelo) unsigned char buffer[sizeof(dadoModelo)];
    std::memset(buffer, 0xAB, sizeof buffer);
    // Keep the compiler from dropping the fill as a store to a dead object.
    asm volatile("" : : "r"(buffer) : "memory");
    // Written without parentheses on purpose: dadoModelo() could zero the memory before
    // construction and so hide a member that the record leaves unset.
    auto* m = new (buffer) dadoModelo;

    recordfields::ForEachPart(*m, [](const char* name, auto& part) {
        recordfields::ForEachField(part, [&](auto& field, int index) {
            using T = std::remove_reference_t<decltype(field)>;
            // Members are examined one at a time, so padding bytes, which may still hold 0xAB, do
            // not count.
            if constexpr (std::is_arithmetic_v<T>) {
                EXPECT_TRUE(field == T{}) << name << " member #" << index;
            } else if constexpr (std::is_array_v<T>) {
                T zero{};
                EXPECT_EQ(std::memcmp(field, zero, sizeof(T)), 0) << name << " member #" << index;
            } else {
                // What remains are strings, lists and Eigen arrays, which must start empty. The
                // cast brings their signed and unsigned size types to one type for the comparison.
                EXPECT_EQ(static_cast<long long>(field.size()), 0) << name << " member #" << index;
            }
        });
    });
    // An object made by placement new needs its destructor called by hand. The buffer is a local
    // array, so delete must not be used on it.
    m->~dadoModelo();
}

}  // namespace
