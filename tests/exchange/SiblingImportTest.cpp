// Recognition, checks and conversion of sibling model files, without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "exchange/SiblingImportCheck.h"
#include "exchange/SiblingModelConversion.h"
#include "exchange/SiblingRecognition.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "support/exchange/SiblingImportFixtures.h"

using sibling_fixtures::Head;
using Importer = SiblingRoute::Importer;
using Icon = SiblingRoute::Icon;

namespace {

// One row of the routing table: the header bytes handed to the classifier and the four route
// fields expected back. A 0 in question or message means that none is shown; both can be set at
// once, as the Quidel 4.0 row has question 342 followed by message 332.
struct RouteCase {
    const char* name;
    std::vector<std::byte> head;
    int question;
    int message;
    Icon icon;
    Importer importer;
};

// The four fields of the route are compared separately, so a header that reaches the right
// importer with the wrong question still fails. The version text and the code are both needed for
// an importer: changing either one alone in the Velkor rows gives message 332.
TEST(SiblingRecognition, RoutesByTheFirstEighteenBytes)
{
    // The marker takes 15 characters, so the byte at index 15 decides between these two heads: a
    // zero there gives message 288, while the X gives the general message 332.
    std::vector<std::byte> damaged = Head("HEADERKW-Quidel");
    std::vector<std::byte> damagedNoZero = Head("HEADERKW-QuidelX");
    // Most rows sit on either side of a limit. The character after "Velkor 1." may go up to '9'
    // (0x39), and ':' (0x3A) is the first one refused. For Quidel, 5.4 and 5.5 ask the same
    // question, 342, but 5.4 goes to the Quidel5 importer and 5.5 to the Velkor one, so the
    // importer can't be derived from the program name alone.
    const std::vector<RouteCase> cases = {
        {"Velkor 1.92", Head("Velkor 1.92", "09664"), 450, 0, Icon::None, Importer::Velkor},
        {"Velkor 2.00", Head("Velkor 2.00", "09664"), 0, 332, Icon::None, Importer::None},
        {"Velkor with the Quidel code", Head("Velkor 1.92", "09663"), 0, 332, Icon::None, Importer::None},
        // 0xE9 is negative as a signed character: not above '9'.
        {"Velkor 1.\\xE9", Head("Velkor 1.\xE9", "09664"), 450, 0, Icon::None, Importer::Velkor},
        {"Velkor 1.:", Head("Velkor 1.:", "09664"), 0, 332, Icon::None, Importer::None},
        {"Quidel 5.4", Head("Quidel 5.4", "09663"), 342, 0, Icon::None, Importer::Quidel5},
        {"Quidel 5.5", Head("Quidel 5.5", "09663"), 342, 0, Icon::None, Importer::Velkor},
        {"Quidel 5.0 without its code", Head("Quidel 5.0"), 0, 332, Icon::None, Importer::None},
        {"Quidel 4.0", Head("Quidel 4.0"), 342, 332, Icon::Information, Importer::None},
        {"Quidel 6.0", Head("Quidel 6.0", "09663"), 0, 332, Icon::None, Importer::None},
        {"marker and a zero", damaged, 0, 288, Icon::None, Importer::None},
        {"marker without the zero", damagedNoZero, 0, 332, Icon::None, Importer::None},
        {"velkor in small letters", Head("velkor 1.92", "09664"), 0, 332, Icon::None, Importer::None},
        {"18 zero bytes", std::vector<std::byte>(18), 0, 332, Icon::None, Importer::None},
    };
    for (const RouteCase& c : cases) {
        // The expectations below are shared by the whole table, so a failure needs the row name to
        // tell which header caused it.
        SCOPED_TRACE(c.name);
        const SiblingRoute route = ClassifySiblingHeader(c.head);
        EXPECT_EQ(route.questionId, c.question);
        EXPECT_EQ(route.messageId, c.message);
        EXPECT_EQ(route.icon, c.icon);
        EXPECT_EQ(route.importer, c.importer);
    }
    // Neither size reaches the 18 bytes the classifier needs, and 17 is the nearest miss. The
    // bytes come from a header that would be accepted at full length, so only the length can cause
    // the result.
    for (std::size_t size : {0u, 17u}) {
        std::vector<std::byte> head = Head("Velkor 1.92", "09664");
        head.resize(size);
        // A header that is too short must yield a silent route, unlike 18 zero bytes, which are
        // long enough to be judged and get message 332.
        EXPECT_TRUE(ClassifySiblingHeader(head).Silent()) << size << " bytes";
    }
}

// Only a path with an extension is changed. The replacement is matched without regard to case, so
// .QDL becomes .ald, while a name that already ends in .ALD keeps its own spelling.
TEST(SiblingRecognition, DefaultModelNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/m/a.vkr", "/m/a.ald"},
        {"/m/a.QDL", "/m/a.ald"},
        {"/m/a.ALD", "/m/a.ALD"},
        {"/m/a", "/m/a"},
        {"/m.d/a", "/m.d/a"},      // a folder's point is not the name's
        {"/m/a.qdl5", "/m/a.ald"}, // the whole extension, not four characters
    };
    // The result is compared with a filesystem path, not a string, and the source is streamed to
    // identify the failing pair.
    for (const auto& [source, expected] : cases)
        EXPECT_EQ(DefaultModelPath(source), std::filesystem::path(expected)) << source;
}

// Candidates are tried in a fixed order: the default name, then "(importado)", then "(importado
// 2)", so the numbering starts at 2. The last two rows have nothing taken and still get the
// suffix, because there the default name would be the source file itself.
TEST(SiblingRecognition, FreeModelNames)
{
    // Names in use (a file there, or a model open from it); the source
    // itself is never proposed.
    const struct {
        const char* source;
        // Paths that the predicate below reports as in use, which lets the test run without
        // creating files.
        std::vector<const char*> taken;
        const char* expected;
    } cases[] = {
        {"/m/stackloss.vkr", {}, "/m/stackloss.ald"},
        {"/m/stackloss.vkr", {"/m/stackloss.ald"}, "/m/stackloss (importado).ald"},
        {"/m/stackloss.vkr", {"/m/stackloss.ald", "/m/stackloss (importado).ald"}, "/m/stackloss (importado 2).ald"},
        {"/m/stackloss.ALD", {}, "/m/stackloss (importado).ald"},
        {"/m/stackloss", {}, "/m/stackloss (importado).ald"},
    };
    for (const auto& c : cases) {
        // The callback decides alone whether a name is in use, whether through a file or an open
        // model. It holds the current row by reference, so it must not outlive this pass of the
        // loop.
        const auto taken = [&c](const std::filesystem::path& path) {
            for (const char* name : c.taken)
                if (path == std::filesystem::path(name))
                    return true;
            return false;
        };
        EXPECT_EQ(FreeModelPath(c.source, taken), std::filesystem::path(c.expected)) << c.source;
    }
}

// ---- checks -------------------------------------------------------------

struct VelkorHazard {
    // Shown by SCOPED_TRACE when the case fails. The type also serves the test of accepted
    // oddities further down, where the change must not lead to a refusal.
    const char* name;
    // Changes the sample before Bytes() writes it out. The check thus sees the value after a real
    // trip through the parser, not a content structure filled in by hand.
    std::function<void(sibling_fixtures::VelkorSample&)> spoil;
};

// Each hazard breaks one rule of a sample that is otherwise valid, with 4 numeric variables, 2
// equations and variable 2 disabled. The refused values would later serve as sizes or indices, or
// would bring a non-finite number into the model.
TEST(SiblingImportCheck, HostileVelkorFieldsAreRefused)
{
    // Indices must stay below their count: with Ne 100 the selected equation 100 is already one
    // too far, and VarVinculada 4 is one past the variables 0 to 3. Transformation codes end at 7,
    // which the sample itself uses for variable 3 in equation 1, so 8 is the first refused. Where
    // a row count changes, the rows change with it, so that the count and the stored rows still
    // agree.
    const std::vector<VelkorHazard> hazards = {
        {"NvNum 0", [](auto& s) { s.header->NvNum = 0; }},
        {"NvNum 41", [](auto& s) { s.header->NvNum = 41; }},
        {"NvNum -1", [](auto& s) { s.header->NvNum = -1; }},
        {"Ne 101", [](auto& s) { s.header->Ne = 101; }},
        {"NeSelec 100 with Ne 100", [](auto& s) { s.header->Ne = 100; s.header->NeSelec = 100; }},
        {"NeSelec -1", [](auto& s) { s.header->NeSelec = -1; }},
        {"VarDep 40", [](auto& s) { s.header->VarDep = 40; }},
        {"VarDep of a disabled variable", [](auto& s) { s.header->VarDep = 2; }},
        {"VarDep -1 with Calculado", [](auto& s) { s.header->VarDep = -1; }},
        {"code 8", [](auto& s) { s.header->Transf(3, 1) = 8; }},
        {"code -1", [](auto& s) { s.header->Transf(0, 0) = -1; }},
        {"VarVinculada = NvNum", [](auto& s) { s.header->VarVinculada = 4; }},
        {"NaN observation", [](auto& s) { s.rows[2].Valores[3] = std::numeric_limits<double>::quiet_NaN(); }},
        {"infinite observation", [](auto& s) { s.rows[0].Valores[0] = -HUGE_VAL; }},
        {"Nd 0", [](auto& s) { s.header->Nd = 0; s.rows.clear(); }},
        {"Calculado without equations", [](auto& s) { s.header->Ne = 0; }},
        {"VarDep 4 without Calculado", [](auto& s) { s.header->Calculado = 0; s.header->VarDep = 4; }},
        {"NaN to project", [](auto& s) {
             // The file must really contain the row: the counter in the header and the row vector
             // are set together. Index 5 is the last value read from a row to project, so this
             // tests the far end of the range.
             s.header->NdProj = 1;
             s.projRows.resize(1);
             s.projRows[0].Valores[5] = std::numeric_limits<double>::infinity(); // NvNum + 2 = 6 values read
         }},
    };
    {
        // The untouched sample has to pass first. Without this, a defect in the sample would make
        // the refusals below succeed for the wrong reason.
        const auto sample = sibling_fixtures::SampleVelkor();
        const SiblingImportCheck check = CheckVelkorImport(ParseVelkorFile(sample.Bytes()));
        ASSERT_TRUE(check.ok) << check.reason;
    }
    for (const VelkorHazard& hazard : hazards) {
        SCOPED_TRACE(hazard.name);
        // A new sample for each hazard keeps one change from carrying over into the next.
        auto sample = sibling_fixtures::SampleVelkor();
        hazard.spoil(sample);
        const SiblingImportCheck check = CheckVelkorImport(ParseVelkorFile(sample.Bytes()));
        EXPECT_FALSE(check.ok);
        // A refusal must also say why, since the reason is the only explanation the caller
        // receives.
        EXPECT_FALSE(check.reason.empty());
    }
}

// The counterpart of the test above: odd values are tolerated where the conversion does not use
// them. Tightening the check so that these fail would turn away files that can be converted.
TEST(SiblingImportCheck, WhatTheFileMayLeaveOpenIsAccepted)
{
    // Whether a value matters depends on other fields. Code 1000 belongs to disabled variable 2,
    // Valores[4] is the first slot after the 4 variables in use, and a negative VarVinculada means
    // no link. With Calculado 0 the codes are not examined, and neither NeSelec 500 nor VarDep -3
    // counts, although VarDep 4 was refused above even then.
    const std::vector<VelkorHazard> accepted = {
        {"code of a disabled variable", [](auto& s) { s.header->Transf(2, 0) = 1000; }},
        {"value beyond NvNum", [](auto& s) { s.rows[0].Valores[4] = std::numeric_limits<double>::quiet_NaN(); }},
        {"VarDW out of range", [](auto& s) { s.header->VarDW = 40; }},
        {"no link", [](auto& s) { s.header->VarVinculada = -7; }},
        {"no dependent, not calculated", [](auto& s) { s.header->Calculado = 0; s.header->VarDep = -3; s.header->NeSelec = 500; }},
        {"codes not read when not calculated", [](auto& s) { s.header->Calculado = 0; s.header->Transf(0, 0) = 50; }},
    };
    for (const VelkorHazard& c : accepted) {
        SCOPED_TRACE(c.name);
        auto sample = sibling_fixtures::SampleVelkor();
        c.spoil(sample);
        const SiblingImportCheck check = CheckVelkorImport(ParseVelkorFile(sample.Bytes()));
        EXPECT_TRUE(check.ok) << check.reason;
    }
}

// The same approach for the Quidel 5 layout, whose sample has 3 variables, 2 equations and 2 rows.
// The limits are its own: 31 variables are already refused here.
TEST(SiblingImportCheck, HostileQuidel5FieldsAreRefused)
{
    {
        const auto sample = sibling_fixtures::SampleQuidel5();
        const SiblingImportCheck check = CheckQuidel5Import(ParseQuidel5File(sample.Bytes()));
        ASSERT_TRUE(check.ok) << check.reason;
    }
    // The selected equation 2, the dependent 3 and the link 3 are each exactly one past the last
    // valid index. The last case announces 3 rows while the file still holds 2, so the count in
    // the header can't be taken at its word.
    const std::vector<std::pair<const char*, std::function<void(sibling_fixtures::Quidel5Sample&)>>> hazards = {
        {"nVar 31", [](auto& s) { s.header->NumVariaveis = 31; }},
        {"nVar 0", [](auto& s) { s.header->NumVariaveis = 0; }},
        {"Ne 101", [](auto& s) { s.header->NumEquacoes = 101; }},
        {"selected = Ne", [](auto& s) { s.header->EquacaoSelecionada = 2; }},
        {"dependent = nVar", [](auto& s) { s.header->VarDependente = 3; }},
        {"code 8", [](auto& s) { s.header->Transf(1, 1) = 8; }},
        {"link = nVar", [](auto& s) { s.header->VarVinculada = 3; }},
        {"NaN observation", [](auto& s) { s.rows[1].Valores[0] = std::numeric_limits<double>::quiet_NaN(); }},
        {"rows missing", [](auto& s) { s.header->NumLinhas = 3; }},
    };
    for (const auto& [name, spoil] : hazards) {
        SCOPED_TRACE(name);
        auto sample = sibling_fixtures::SampleQuidel5();
        spoil(sample);
        EXPECT_FALSE(CheckQuidel5Import(ParseQuidel5File(sample.Bytes())).ok);
    }
    // The Durbin-Watson variable = nVar passes the sibling's own test (nVar + 5)
    // but names no row: accepted, and ignored.
    auto sample = sibling_fixtures::SampleQuidel5();
    sample.header->VarDW = 3;
    EXPECT_TRUE(CheckQuidel5Import(ParseQuidel5File(sample.Bytes())).ok);
}

// ---- conversion ------------------------------------------------------------

class SiblingConversion : public ::testing::Test {
protected:
    // Google Test builds a new fixture object for each test, so the conversions start from an
    // untouched pair. The record is declared before data and so is destroyed after it, which
    // matters because data keeps a pointer to the record.
    dadoModelo record;
    CDados_Ameldo data;
};

// Follows one calculated file through parsing, checking and conversion. The sample derives its
// values from the variable j, the equation e and the row i, so a value that lands in the wrong
// place differs from what is expected there.
TEST_F(SiblingConversion, VelkorFileBecomesAModel)
{
    const auto sample = sibling_fixtures::SampleVelkor();
    const VelkorFileContent file = ParseVelkorFile(sample.Bytes());
    // The conversion is run only on content that passed the check; stopping here avoids converting
    // content with bad sizes or indices.
    ASSERT_TRUE(CheckVelkorImport(file).ok);
    ConvertVelkorModel(file, record, data);

    const dadoRL& rl = record.m_RL;
    const dadoVariaveis& v = record.m_Variaveis;
    // The model has 5 text variables ahead of the 4 numeric ones, 9 in all, so numeric variable j
    // of the file sits at j + 5. The assertion stops the test before the indexing below, which
    // reaches 8.
    ASSERT_EQ(rl.Nv, 9);
    EXPECT_EQ(rl.NvNum, 4);
    const std::vector<std::wstring> names = {L"Endereço", L"Complemento", L"Bairro", L"Informante", L"Telefone",
        L"Preco", L"Area", L"Frente", L"Idade"};
    EXPECT_EQ(v.Nome, names);
    EXPECT_EQ(v.Descricao[8], L"Descrição Idade");
    // The text variables don't come from the file's numeric list: they get fixed names, type 2,
    // class 8 and these column widths.
    const int widths[] = {180, 160, 120, 180, 160};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(v.Tipo[i], 2);
        EXPECT_EQ(v.Classificacao[i], 8);
        EXPECT_EQ(v.LarguraColuna[i], widths[i]);
    }
    // Variable 2 is the disabled one. It keeps its place among the variables, but it is left out
    // of NvConsid and of the packed rows in the result matrices.
    const int enabled[] = {1, 1, 0, 1};
    const int classes[] = {3, 1, 1, 7}; // codes 2, 5, 9 and the last variable's 7
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(v.Tipo[j + 5], 1);
        EXPECT_EQ(v.Habilitada[j + 5], enabled[j]);
        EXPECT_EQ(v.Classificacao[j + 5], classes[j]) << j;
        EXPECT_EQ(v.Decimais[j + 5], j);
        EXPECT_EQ(v.Crescimento[j + 5], j % 2);
        EXPECT_EQ(v.Continua[j + 5], 1);
    }
    // File index 0 plus the 5 text variables. VarDep counts over the whole list, whereas the
    // result matrices have rows for numeric variables only.
    EXPECT_EQ(rl.VarDep, 5);
    EXPECT_EQ(v.Unitario[5], 1);
    EXPECT_EQ(v.VarVinculada[5], -1);
    // Three of the four numeric variables are enabled, and the dependent variable is counted among
    // them.
    EXPECT_EQ(rl.NvConsid, 3);
    EXPECT_EQ(rl.Calculado, 1);
    EXPECT_EQ(rl.Ne, 2);
    EXPECT_EQ(rl.NeSelec, 1);
    EXPECT_EQ(rl.VarDW, -1);

    // EQ and DW: enabled positions 0, 1, 2 hold j0, j1, j3 (codes 2j + e,
    // DW 1 + j + e/10). b, t, stdt, crescEst: regressors j1, j3 in rows 0
    // and 1, the dependent's slot (the intercept) in row 2; values 100, 10,
    // 90 and 20 (percent) plus j + e/10.
    ASSERT_EQ(rl.EQ.rows(), 4);
    // The matrices are sized by NvNum and Ne, not by NvConsid: 4 rows by 2 columns, with the last
    // row unused because one variable is disabled.
    ASSERT_EQ(rl.EQ.cols(), 2);
    // Two row orders exist side by side. EQ and DW list the enabled variables in file order, 0, 1,
    // 3; the coefficient matrices list the regressors first and put the intercept last, 1, 3, 0.
    // Mixing them up would attach coefficients to the wrong variables.
    const int enabledFile[] = {0, 1, 3};
    const int coefficientFile[] = {1, 3, 0};
    for (int e = 0; e < 2; ++e) {
        for (int k = 0; k < 3; ++k) {
            // For k = 2 and e = 1 the variable is 3, so jk is 3.1, the code is 2 * 3 + 1 = 7 and
            // the DW value is 4.1.
            const double jk = enabledFile[k] + e / 10.0;
            EXPECT_EQ(rl.EQ(k, e), 2 * enabledFile[k] + e);
            EXPECT_DOUBLE_EQ(rl.DW(k, e), 1.0 + jk);
            // For k = 0 and e = 1 the regressor is variable 1, so jc is 1.1 and b is 101.1. For k
            // = 2 it is the dependent's slot, so jc is 0.1 and the intercept is 100.1, the value
            // GetIntercept must return below.
            const double jc = coefficientFile[k] + e / 10.0;
            EXPECT_DOUBLE_EQ(rl.b(k, e), 100.0 + jc) << k << "," << e;
            EXPECT_DOUBLE_EQ(rl.t(k, e), 10.0 + jc);
            EXPECT_DOUBLE_EQ(rl.stdt(k, e), 90.0 + jc);
            // The file stores a percentage and the model a fraction: for k = 0 and e = 0, 21
            // becomes 0.21.
            EXPECT_DOUBLE_EQ(rl.crescEst(k, e), (20.0 + jc) / 100.0);
        }
        // Not in the file: the growth figures come from a fit, which needs
        // the dependent variable last; here it is first, so they are NaN
        // ("Erro"), never a 0 that reads as a value. The intercept has none.
        EXPECT_TRUE(std::isnan(rl.crescReg(0, e)) && std::isnan(rl.crescReg(1, e)));
        EXPECT_EQ(rl.crescReg(2, e), 0.0);
        // Nor the sums of squares: the residuals of rows 1 and 3 (row 2 is
        // left out) are ±0.1 and ±0.3, so SQRes = 0.01 + 0.09; the second
        // equation keeps the dependent variable as it is (code 1), whose
        // values 1000 and 3000 give SQTot = 1000² + 1000².
        EXPECT_NEAR(rl.SQRes(e, 0), 0.1, 1e-15);
        EXPECT_EQ(rl.b(3, e), 0.0); // beyond NvConsid: as initialised
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(rl.Normalidade(k, e), 60 + 10 * k + e);
        EXPECT_EQ(rl.nOutliers[e], 7 + e);
        EXPECT_DOUBLE_EQ(rl.CorrReg(e, 0), 0.91 + e / 100.0);
        EXPECT_DOUBLE_EQ(rl.CorrEst(e, 0), 0.81 + e / 100.0);
        EXPECT_DOUBLE_EQ(rl.DPReg(e, 0), 0.5 + e);
        EXPECT_DOUBLE_EQ(rl.DPEst(e, 0), 1500.0 + e);
        EXPECT_DOUBLE_EQ(rl.FCalc(e, 0), 40.0 + e);
        EXPECT_DOUBLE_EQ(rl.ProbF(e, 0), 0.001 * (e + 1));
    }
    EXPECT_DOUBLE_EQ(rl.SQTot(1, 0), 2.0e6);
    // The intercept is where the program reads it.
    EXPECT_DOUBLE_EQ(record.GetIntercept(1), 100.1);

    EXPECT_EQ(record.m_Ident.m_Nome, L"Casas - Centro");
    EXPECT_EQ(record.m_Ident.m_Autor, L"Fulano");
    EXPECT_EQ(record.m_Ident.m_DataCriacao, L"01/02/2003");
    EXPECT_EQ(record.m_Ident.m_Tipologia, 8);
    EXPECT_EQ(record.m_Ident.m_AreaConcentracao, 1);
    // The password is taken over and the model stays protected. m_bLiberado remains false, so
    // importing a file does not by itself unlock it.
    EXPECT_EQ(record.m_Senha.m_Texto, sibling_fixtures::kVelkorPassword);
    EXPECT_TRUE(record.m_Senha.m_bProtegido);
    EXPECT_EQ(record.m_Senha.m_Tipo, 2);
    EXPECT_FALSE(record.m_Senha.m_bLiberado);
    EXPECT_EQ(record.m_Opcoes.Metodo, 2); // 3 becomes 2
    EXPECT_EQ(record.m_Opcoes.neModelos, 100);
    EXPECT_EQ(record.m_Opcoes.nOpcao2, 4);
    EXPECT_TRUE(record.m_Opcoes.bOpcao1);
    EXPECT_TRUE(record.m_Opcoes.bOpcao3);
    EXPECT_FALSE(record.m_Opcoes.SeleMod);
    const bool transf[] = {true, true, false, true, false, true, false, true, true, false};
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(record.m_Opcoes.transf[k], transf[k]) << k;
    EXPECT_EQ(record.m_Pagina.m_Esq, 20);
    EXPECT_EQ(record.m_Pagina.m_Dir, 15);
    EXPECT_EQ(record.m_Pagina.m_Cabecalho, L"Ameldo Desk - Modelagem de Dados&b&b&d\n&w\n");
    EXPECT_EQ(record.m_Pagina.m_Rodape, L"\n&b&p/&P");
    EXPECT_TRUE(record.m_Pagina.m_bReservaA && record.m_Pagina.m_bReservaB);
    EXPECT_FALSE(record.m_Pagina.m_bDataImpressao || record.m_Pagina.m_bNumeroPagina);

    // The data object must point at the very record that was filled, not at a copy of it.
    ASSERT_EQ(data.m_pModelo, &record);
    // An assertion, because the loop below indexes three rows.
    ASSERT_EQ(data.m_Linhas.size(), 3u);
    EXPECT_EQ(rl.Nd, 3);
    // Row 1 is left out, so two of the three rows count, while Nd still includes it.
    EXPECT_EQ(rl.NdConsid, 2);
    for (int i = 0; i < 3; ++i) {
        const dadoLinha& line = *data.m_Linhas[std::size_t(i)];
        // The excluded row is kept in full: its values, texts and residuals are checked like those
        // of the other rows, and only its flags differ.
        const bool out = i == 1;
        EXPECT_EQ(line.m_bNaoConsiderado, out);
        EXPECT_EQ(line.m_bReservaA, out);
        EXPECT_EQ(line.m_bReservaB, out);
        EXPECT_FALSE(line.m_bMarcado);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(line.m_Valores[j], 1000.0 * (i + 1) + j);
        // One residual for each equation, with opposite signs: row 2 holds 0.3 and -0.3. Because
        // the sign disappears when squared, both equations share the SQRes of 0.1 checked above.
        EXPECT_DOUBLE_EQ(line.m_ValoresEq[0], 0.1 * (i + 1));
        EXPECT_DOUBLE_EQ(line.m_ValoresEq[1], -0.1 * (i + 1));
        // The order is that of the five text variables: address, complement, district, informant
        // and telephone.
        const std::vector<std::wstring> texts = {L"Rua " + std::to_wstring(i + 1), L"Casa", L"Centro", L"Corretor",
            L"3333-000" + std::to_wstring(i)};
        EXPECT_EQ(line.m_Textos, texts);
    }
    // Here the model gets a single blank row to project, with 5 empty texts and NvNum + 2 = 6
    // zeros. When the file brings its own rows, as in the next test, no blank one is added.
    ASSERT_EQ(data.m_LinhasProj.size(), 1u);
    EXPECT_EQ(rl.NdProj, 1);
    EXPECT_EQ(data.m_LinhasProj[0]->m_Textos, std::vector<std::wstring>(5));
    EXPECT_EQ(data.m_LinhasProj[0]->m_Valores, Eigen::VectorXd::Zero(6));

    const dadoRNA& r = record.m_RNA;
    // The file brings no results for these three parts, so they must be marked as not calculated.
    // The RNA settings below still need usable starting values rather than zeros.
    EXPECT_EQ(r.Calculado, 0);
    EXPECT_EQ(record.m_DEA.Calculado, 0);
    EXPECT_EQ(record.m_RNL.Calculado, 0);
    EXPECT_EQ(r.k, 15);
    EXPECT_EQ(r.nRNAS, 50);
    EXPECT_EQ(r.toler, 0.0001);
    EXPECT_EQ(r.maxiter, 500);
    EXPECT_EQ(r.p0, 10.0);
    EXPECT_EQ(r.metodo, 0);
    EXPECT_EQ(r.repeat, 5);
    EXPECT_EQ(r.lInf, Eigen::VectorXd::Zero(3));
    EXPECT_EQ(r.lSup, Eigen::VectorXd::Zero(3));
}

// Covers the branches the first conversion leaves out: no password, no dependent variable, no
// calculated results, and rows to project that come from the file.
TEST_F(SiblingConversion, VelkorRowsToProjectAndAModelNotCalculated)
{
    auto sample = sibling_fixtures::SampleVelkor(false);
    sample.header->Calculado = 0;
    sample.header->VarDep = -1;
    // Out of range for 2 equations, but accepted because nothing is calculated. The conversion
    // must not carry it over: the expected selection is 0.
    sample.header->NeSelec = 7;
    sample.header->Tipologia = 0;
    sample.header->VarVinculada = 1;
    sample.header->NdProj = 2;
    sample.projRows.resize(2);
    for (std::size_t i = 0; i < 2; ++i) {
        // Fills the row well past the 6 values that are kept, so a conversion that copied too many
        // would show up in the size check below.
        for (std::size_t j = 0; j < 43; ++j)
            sample.projRows[i].Valores[j] = double(10 * i + j);
        sample.projRows[i].Endereco = std::wstring(60, L'E'); // the codec keeps 50
        sample.projRows[i].Bairro = L"Água Verde";
    }
    const VelkorFileContent file = ParseVelkorFile(sample.Bytes());
    ASSERT_TRUE(CheckVelkorImport(file).ok);
    ConvertVelkorModel(file, record, data);

    EXPECT_EQ(record.m_RL.Calculado, 0);
    // The shift by 5 must not be applied to -1, since -1 + 5 = 4 would name the last text variable
    // as the dependent one.
    EXPECT_EQ(record.m_RL.VarDep, -1); // not text variable 4
    EXPECT_EQ(record.m_RL.NeSelec, 0);
    EXPECT_EQ(record.m_RL.NvConsid, 3);
    EXPECT_EQ(record.m_Ident.m_Tipologia, 1);
    EXPECT_FALSE(record.m_Senha.m_bProtegido);
    EXPECT_TRUE(record.m_Senha.m_Texto.empty());
    EXPECT_EQ(record.m_Variaveis.Unitario, Eigen::VectorXi::Zero(9)); // no dependent: nothing written
    // The matrices still get their size, 4 by 2, from NvNum and Ne, but hold only zeros: without
    // Calculado, the results present in the file are not copied.
    EXPECT_EQ(record.m_RL.b, Eigen::MatrixXd::Zero(4, 2));
    EXPECT_EQ(record.m_RL.EQ, Eigen::MatrixXi::Zero(4, 2));
    EXPECT_EQ(data.m_Linhas[0]->m_ValoresEq, Eigen::VectorXd::Zero(2));

    ASSERT_EQ(data.m_LinhasProj.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const dadoLinhaProj& p = *data.m_LinhasProj[i];
        // The size is asserted before the loop because it reads up to index 5. Row 1 then holds 10
        // to 15.
        ASSERT_EQ(p.m_Valores.size(), 6);
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(p.m_Valores[j], double(10 * int(i) + j));
        EXPECT_EQ(p.m_Textos[0], std::wstring(50, L'E'));
        EXPECT_EQ(p.m_Textos[2], L"Água Verde");
        EXPECT_TRUE(p.m_Textos[3].empty() && p.m_Textos[4].empty());
    }
}

// The same path for the Quidel 5 layout, concentrating on what differs from Velkor: the dependent
// variable comes last, the texts have other lengths, and Durbin-Watson is stored once for each
// equation.
TEST_F(SiblingConversion, Quidel5FileBecomesAModel)
{
    const auto sample = sibling_fixtures::SampleQuidel5();
    const Quidel5FileContent file = ParseQuidel5File(sample.Bytes());
    ASSERT_TRUE(CheckQuidel5Import(file).ok);
    ConvertQuidel5Model(file, record, data);

    const dadoRL& rl = record.m_RL;
    EXPECT_EQ(rl.Nv, 8);
    // File index 2 plus the 5 text variables, which is also the last of the 8 variables.
    EXPECT_EQ(rl.VarDep, 7);
    EXPECT_EQ(rl.NvConsid, 3);
    EXPECT_EQ(rl.NeSelec, 1);
    EXPECT_EQ(record.m_Ident.m_Tipologia, 4);
    // The segment starts at 5 to skip the text variables. As in the Velkor model, the last
    // variable has class 7; Continua, however, is 0 here where Velkor gives 1.
    EXPECT_EQ(record.m_Variaveis.Classificacao.segment(5, 3), Eigen::Vector3i(4, 4, 7));
    EXPECT_EQ(record.m_Variaveis.Continua.segment(5, 3), Eigen::Vector3i::Zero());
    ASSERT_EQ(data.m_Linhas.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const dadoLinha& line = *data.m_Linhas[i];
        EXPECT_EQ(line.m_Textos[0], L"Avenida " + std::to_wstring(i + 1));
        EXPECT_EQ(line.m_Textos[1], std::wstring(25, L'C')); // 26 bytes without a zero: 25 kept
        EXPECT_EQ(line.m_Textos[2], L"Batel");
        EXPECT_EQ(line.m_Textos[3], std::wstring(50, L'I')); // whole
        EXPECT_TRUE(line.m_Textos[4].empty());
        // Row i holds 10(i + 1) plus the variable index, so the second row is 20, 21, 22.
        EXPECT_EQ(line.m_Valores, Eigen::Vector3d(10.0 * double(i + 1), 10.0 * double(i + 1) + 1, 10.0 * double(i + 1) + 2));
    }
    EXPECT_EQ(rl.NdConsid, 2);
    // The per-equation Durbin-Watson value (1.5 + e/10) in every enabled row.
    for (int k = 0; k < 3; ++k)
        for (int e = 0; e < 2; ++e)
            EXPECT_DOUBLE_EQ(rl.DW(k, e), 1.5 + e / 10.0);
    // The dependent variable is the last: codes (j + e) mod 8 at row j.
    EXPECT_EQ(rl.EQ(2, 1), 3);
    // Again one blank row to project, its size following the variable count: 3 + 2 = 5 values.
    ASSERT_EQ(data.m_LinhasProj.size(), 1u);
    EXPECT_EQ(data.m_LinhasProj[0]->m_Valores, Eigen::VectorXd::Zero(5));
    EXPECT_EQ(data.m_LinhasProj[0]->m_Textos, std::vector<std::wstring>(5));
}

} // namespace
