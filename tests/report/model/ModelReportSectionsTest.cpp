// The later sections of the model report read back as the editor shows
// them: equations, hypothesis tests, partial correlations, residuals, the
// sample data and the value estimates of the stack-loss report models.

#include "ReportReadBack.h"

#include "document/CAmeldoDoc.h"
#include "document/ListaVarCatalogue.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/NumberText.h"
#include "core/model/dadoModelo.h"
#include "report/model/ModelReportBuilder.h"
#include "support/report/ReportModelFixtures.h"
#include "core/analysis/CCorrelacoes.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextTable>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace reporttest;

namespace {

// Build passes this locale to the builder. The separators of SetNumberFormat are a setting of
// their own, made in SetUp.
const QLocale kSectionsLocale(QLocale::Portuguese, QLocale::Brazil);

QStringList Texts(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// Element (r, c) = r + 1 + (c + 1) / 10: every cell tells its place.
bool PlacedMatrices(const dadoModelo& modelo, CDados_Ameldo&, Eigen::MatrixXd& isolated,
                    Eigen::MatrixXd& influence)
{
    // The matrices get one row and one column for each considered variable, as the builder
    // expects. Element (0, 0) is 1.1 and prints "1,10"; (3, 3) is 4.4. Up to ten variables the
    // values stay distinct; with eleven, (0, 10) would be 2.1 like (1, 0).
    const int n = modelo.m_RL.NvConsid;
    isolated.resize(n, n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            isolated(r, c) = r + 1 + (c + 1) / 10.0;
    // Equal matrices let one set of expected cells serve both sections.
    // CorrelationsOfTheEngineItself compares each table with its own matrix.
    influence = isolated;
    return true;
}

// A test prepares doc and correlations, calls Build, and then looks at the document read back.
// Build can be called again after a change, but it replaces back, so tables and blocks obtained
// earlier must be fetched anew.
class ModelReportSections : public ::testing::Test
{
protected:
    void SetUp() override
    {
        NumberFormat format;
        format.decimal = L",";
        format.thousands = L".";
        SetNumberFormat(format);
        // Tests start from the linear model unless they call Make or MakeGenerated themselves.
        Make(ReportFit::Linear);
    }

    // The document is made anew, so whatever a test changed in the previous one is gone.
    void Make(ReportFit fit)
    {
        MakeEmpty();
        FillReportDocument(*doc, fit);
    }

    // The first three numbers of the shape are the rows, the numeric variables and the text
    // variables: {12, 15, 5, 1} gives 12 rows, 15 numeric and 5 text variables.
    void MakeGenerated(const GeneratedReport& shape)
    {
        MakeEmpty();
        FillGeneratedReportModel(doc->m_Modelo, doc->m_Dados, shape);
    }

    void MakeEmpty()
    {
        DocumentServices services;
        services.catalogue = std::make_shared<ListaVarCatalogue>(CommittedCatalogue());
        doc = std::make_unique<CAmeldoDoc>(std::move(services));
    }

    // The report read back; the builder stays for a look at its state.
    void Build()
    {
        // The source of the correlations is handed over here, so a change to the member takes
        // effect with the next Build.
        builder = std::make_unique<ModelReportBuilder>(ReportInputs{doc.get(), kSectionsLocale, correlations});
        // The report is written only for a model the builder accepts; the refusals are not the
        // subject of these tests.
        ASSERT_EQ(builder->CanReport(), ReportStatus::Ok);
        rtf = builder->WriteModelReport();
        back = Read(rtf);
        // The reader must get through the whole RTF without noting a problem, or the read-back
        // would be no proof of what was written.
        EXPECT_EQ(back.result.problems, 0);
    }

    // The tables whose header row starts with these cells.
    std::vector<QTextTable*> TablesStarting(const QStringList& header)
    {
        std::vector<QTextTable*> found;
        // Only the leading cells are compared, so {"ID", "Desabilitado"} finds the tables of a
        // section whatever variables follow in their headers.
        for (QTextTable* table : Tables(*back.document))
            if (Row(table, 0).mid(0, header.size()) == header)
                found.push_back(table);
        return found;
    }

    QTextTable* OnlyTable(const QStringList& header)
    {
        // With several matches the count is reported and the first table is still returned; with
        // none the result is null, which the callers assert against.
        const std::vector<QTextTable*> found = TablesStarting(header);
        EXPECT_EQ(found.size(), 1u) << header.join(QLatin1Char('|')).toStdString();
        return found.empty() ? nullptr : found.front();
    }

    // The texts of the paragraphs outside tables that are not empty.
    QStringList Paragraphs()
    {
        QStringList texts;
        // currentTable() is null outside tables. The trimmed text decides whether a paragraph
        // counts, but the text is returned untrimmed.
        for (QTextBlock block = back.document->begin(); block.isValid(); block = block.next())
            if (!block.text().trimmed().isEmpty() && !QTextCursor(block).currentTable())
                texts << block.text();
        return texts;
    }

    QTextBlock BlockContaining(const QString& text)
    {
        // The first match wins, and table cells are searched too. Without a match the returned
        // block is invalid, so callers check isValid() where the text might be missing.
        for (QTextBlock block = back.document->begin(); block.isValid(); block = block.next())
            if (block.text().contains(text))
                return block;
        return {};
    }

    std::unique_ptr<CAmeldoDoc> doc;
    // Placed matrices unless a test sets another source. GoogleTest makes a new fixture object for
    // each test, so the change does not carry over.
    std::function<bool(const dadoModelo&, CDados_Ameldo&, Eigen::MatrixXd&, Eigen::MatrixXd&)> correlations =
        PlacedMatrices;
    // Declared after doc, whose pointer it holds, so it is destroyed first.
    std::unique_ptr<ModelReportBuilder> builder;
    std::string rtf;
    ReadBack back;
};

// Written as "number|title", the form in which Headings returns them.
const char* const kFirstHeadings[8] = {"1|INFORMAÇÕES BÁSICAS:",
                                       "2|INFORMAÇÕES COMPLEMENTARES:",
                                       "3|DESCRIÇÃO DAS VARIÁVEIS:",
                                       "4|ESTATÍSTICAS DESCRITIVAS:",
                                       "5|COEFICIENTES DE CORRELAÇÃO, DETERMINAÇÃO E ESTATÍSTICA F:",
                                       "6|NORMALIDADE DOS RESÍDUOS:",
                                       "7|OUTLIERS DO MODELO DE REGRESSÃO:",
                                       "8|ANÁLISE DA VARIÂNCIA:"};

TEST_F(ModelReportSections, HeadingsFollowTheFirstSectionsInTheReportOrder)
{
    for (const ReportFit fit : {ReportFit::Ln, ReportFit::Linear}) {
        SCOPED_TRACE(fit == ReportFit::Ln ? "ln" : "linear");
        Make(fit);
        Build();
        QStringList expected;
        for (const char* heading : kFirstHeadings)
            expected << QString::fromUtf8(heading);
        // Only the title of section 9 depends on the fit; the other seventeen are the same.
        expected << (fit == ReportFit::Ln
                         ? QStringLiteral("9|EQUAÇÃO DE REGRESSÃO:")
                         : QStringLiteral("9|EQUAÇÃO DE REGRESSÃO / FUNÇÃO ESTIMATIVA (moda, mediana e média):"))
                 << Texts({"10|TESTES DE HIPÓTESES (significância dos regressores):",
                           "11|CORRELAÇÕES PARCIAIS ISOLADAS:", "12|CORRELAÇÕES PARCIAIS INFLUÊNCIA:",
                           "13|TABELA DE RESÍDUOS DA REGRESSÃO E DISTÂNCIA DE COOK",
                           "14|TABELA DE FUNDAMENTAÇÃO - NBR 14653-2",
                           "15|GRÁFICOS DE ADERÊNCIA E DE RESÍDUOS DA REGRESSÃO:",
                           "16|GRÁFICOS DE ELASTICIDADE DA FUNÇÃO NO PONTO MÉDIO:", "17|TABELA DE DADOS - AMOSTRA:",
                           "18|ESTIMATIVAS DE VALORES:"});
        EXPECT_EQ(Headings(*back.document), expected);
        // The section counter ends on the number of the last heading printed.
        EXPECT_EQ(builder->m_nSecao, 18);

        // The estimate functions are bullets without a number, ln only.
        QStringList functions;
        // The linear title of section 9 also contains "FUNÇÃO ESTIMATIVA (m", so paragraphs naming
        // the regression are left out.
        for (const QString& text : Paragraphs())
            if (text.contains(QStringLiteral("FUNÇÃO ESTIMATIVA (m")) && !text.contains(QStringLiteral("REGRESSÃO")))
                functions << text;
        EXPECT_EQ(functions, fit == ReportFit::Ln ? Texts({"•\tFUNÇÃO ESTIMATIVA (moda):", "•\tFUNÇÃO ESTIMATIVA (mediana):",
                                                           "•\tFUNÇÃO ESTIMATIVA (média):"})
                                                  : QStringList());
    }
}

TEST_F(ModelReportSections, EquationsInJustifiedBoxedParagraphs)
{
    const struct {
        ReportFit fit;
        const char* equation;
        // The leading factor is e^(b0 - s²): with b0 = -7.9111 and s² near 0.0267 it is e^-7.9378,
        // about 0.000357. The linear model has no separate function of this kind, hence the null.
        const char* moda;
    } cases[] = {
        {ReportFit::Ln, "ln (Perda) = -7,911144626 +2,292009051 * ln (Ar) +0,0618751039 * Agua -3,87915972 / Acido",
         "Perda = +0,000356985439 * e^( +2,292009051  * ln (Ar)) * e^( +0,0618751039  * Agua) * e^( -3,87915972  / "
         "Acido)"},
        {ReportFit::Linear, "Perda = -39,91967442 +0,7156402005 * Ar +1,295286124 * Agua -0,1521225191 * Acido",
         nullptr}};
    for (const auto& c : cases) {
        Make(c.fit);
        Build();
        std::vector<const char*> boxed = {c.equation};
        if (c.moda)
            boxed.push_back(c.moda);
        for (const char* text : boxed) {
            SCOPED_TRACE(text);
            const QTextBlock block = BlockContaining(QString::fromUtf8(text));
            ASSERT_TRUE(block.isValid());
            // The search accepts a part of a paragraph; the equality makes sure that nothing else
            // stands in it.
            EXPECT_EQ(block.text(), QString::fromUtf8(text));
            EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
            // The paragraph's own properties carry the box.
            const std::size_t at = rtf.find(text);
            ASSERT_NE(at, std::string::npos);
            // \pard resets the paragraph properties in RTF, so the stretch from the last one
            // before the text holds those that apply to it. A \box set for an earlier paragraph is
            // not counted.
            const std::string paragraph = rtf.substr(rtf.rfind("\\pard", at), at - rtf.rfind("\\pard", at));
            EXPECT_NE(paragraph.find("\\qj"), std::string::npos) << paragraph;
            EXPECT_NE(paragraph.find("\\box"), std::string::npos) << paragraph;
        }
    }
}

TEST_F(ModelReportSections, HypothesisTestsOfEveryEnabledNumericVariable)
{
    // t of R's fits; significance 100 - stdt, e.g. Acido 100 - 65.5954 = 34.40.
    const struct {
        ReportFit fit;
        std::vector<QStringList> rows;
    } cases[] = {{ReportFit::Linear,
                  {Texts({"Ar", "x", "    5,31", " 0,01"}), Texts({"Agua", "x", "    3,52", " 0,26"}),
                   Texts({"Acido", "x", "   -0,97", "34,40"}), Texts({"Perda", "y", "   -3,36", " 0,38"})}},
                 {ReportFit::Ln,
                  {Texts({"Ar", "ln(x)", "    5,30", " 0,01"}), Texts({"Agua", "x", "    3,39", " 0,35"}),
                   Texts({"Acido", "1/x", "   -0,07", "94,53"}), Texts({"Perda", "ln(y)", "   -4,18", " 0,06"})}}};
    for (const auto& c : cases) {
        Make(c.fit);
        Build();
        QTextTable* table = OnlyTable(Texts({"Variáveis", "Transf.", "t Obs.", "Sig.(%)"}));
        ASSERT_TRUE(table);
        // The header and four variables. Idade, which the sample data lists, has no row. The
        // dependent variable's row carries the t of the intercept: -3,36 with a significance of
        // 0,38 in the linear fit.
        ASSERT_EQ(table->rows(), 5);
        // The expected rows leave out the header, so table row r is compared with entry r - 1.
        for (int r = 1; r < 5; ++r)
            EXPECT_EQ(Row(table, r), c.rows[static_cast<std::size_t>(r - 1)]);
    }
}

TEST_F(ModelReportSections, PartialCorrelationsInBlocksOfEightWithAliases)
{
    Build();
    const QStringList header = Texts({"Variável", "Alias"});
    std::vector<QTextTable*> tables = TablesStarting(header);
    // One table for the isolated correlations and one for the influence, with the same header.
    ASSERT_EQ(tables.size(), 2u);
    for (QTextTable* table : tables) {
        ASSERT_EQ(table->rows(), 5);
        EXPECT_EQ(Row(table, 0), Texts({"Variável", "Alias", "x1", "x2", "x3", "y"}));
        EXPECT_EQ(Row(table, 1), Texts({"Ar", "x1", "1,10", "1,20", "1,30", "1,40"}));
        EXPECT_EQ(Row(table, 4), Texts({"Perda", "y", "4,10", "4,20", "4,30", "4,40"}));
    }

    // The dependent variable at enabled position 1.
    doc->m_Modelo.m_RL.VarDep = 1;
    // The tables found before belong to the previous read-back and are looked up again after this.
    Build();
    tables = TablesStarting(header);
    ASSERT_EQ(tables.size(), 2u);
    // An alias follows the variable's position: the dependent variable at position 1 takes y, x2
    // is left out, and the next one is still x3.
    EXPECT_EQ(Row(tables[0], 0), Texts({"Variável", "Alias", "x1", "y", "x3", "x4"}));
    EXPECT_EQ(Row(tables[1], 2), Texts({"Agua", "y", "2,10", "2,20", "2,30", "2,40"}));

    // Nine enabled numeric variables: blocks of 8 and 1 columns, each
    // followed by a separator.
    MakeGenerated({30, 9, 1, 1});
    Build();
    tables = TablesStarting(header);
    // Two sections of two blocks each: entries 0 and 1 are the isolated correlations, 2 and 3 the
    // influence.
    ASSERT_EQ(tables.size(), 4u);
    EXPECT_EQ(Row(tables[0], 0), Texts({"Variável", "Alias", "x1", "x2", "x3", "x4", "x5", "x6", "x7", "x8"}));
    EXPECT_EQ(Row(tables[1], 0), Texts({"Variável", "Alias", "y"}));
    // The second block repeats the names and aliases but has just the ninth column: row 9, column
    // 9 is 9 + 0.9.
    EXPECT_EQ(Row(tables[1], 9), Texts({"Y", "y", "9,90"}));
    // Name and alias take two columns, so the blocks of 8 and 1 have 10 and 3.
    EXPECT_EQ(tables[2]->columns(), 10);
    EXPECT_EQ(tables[3]->columns(), 3);
    for (QTextTable* table : tables) {
        // The header and nine variables, in the narrow block as well.
        ASSERT_EQ(table->rows(), 10);
        // The separator: an empty paragraph follows every block.
        const QTextBlock after = table->lastCursorPosition().block().next();
        ASSERT_TRUE(after.isValid());
        // The last cursor position lies in the last cell, so the next block must already be
        // outside this table.
        EXPECT_FALSE(QTextCursor(after).currentTable() == table);
        EXPECT_TRUE(after.text().isEmpty());
    }
}

TEST_F(ModelReportSections, CorrelationsThatCannotBeHadPrintErro)
{
    // Three ways to fail: the source declines, it throws, or it returns matrices that do not fit
    // together. In the last case the 4 by 4 influence matrix has the right size for four
    // variables, yet both tables must print Erro: one bad matrix spoils the pair.
    const std::function<bool(const dadoModelo&, CDados_Ameldo&, Eigen::MatrixXd&, Eigen::MatrixXd&)> sources[] = {
        [](const dadoModelo&, CDados_Ameldo&, Eigen::MatrixXd&, Eigen::MatrixXd&) { return false; },
        [](const dadoModelo&, CDados_Ameldo&, Eigen::MatrixXd&, Eigen::MatrixXd&) -> bool {
            throw std::runtime_error("sem memória");
        },
        [](const dadoModelo&, CDados_Ameldo&, Eigen::MatrixXd& i, Eigen::MatrixXd& p) {
            i.setZero(3, 3);
            p.setZero(4, 4);
            return true;
        }};
    for (const auto& source : sources) {
        correlations = source;
        Build();
        const std::vector<QTextTable*> tables = TablesStarting(Texts({"Variável", "Alias"}));
        ASSERT_EQ(tables.size(), 2u);
        for (QTextTable* table : tables) {
            // Names and aliases come from the model, so the header is complete even without
            // correlations.
            EXPECT_EQ(Row(table, 0), Texts({"Variável", "Alias", "x1", "x2", "x3", "y"}));
            EXPECT_EQ(Row(table, 3), Texts({"Acido", "x3", "Erro", "Erro", "Erro", "Erro"}));
        }
        // The report goes on to its end.
        EXPECT_EQ(Headings(*back.document).last(), QStringLiteral("18|ESTIMATIVAS DE VALORES:"));
    }
}

TEST_F(ModelReportSections, CorrelationsOfTheEngineItself)
{
    // Without a source the builder has to obtain the matrices from the engine, which the test runs
    // itself for comparison.
    correlations = nullptr;
    Build();
    Eigen::MatrixXd isolated;
    Eigen::MatrixXd influence;
    // The constructor does the calculation and fills the two matrices through its references; the
    // object is not used afterwards.
    const CCorrelacoes engine(&doc->m_Modelo, &doc->m_Dados, isolated, influence);
    ASSERT_EQ(isolated.rows(), 4);
    const std::vector<QTextTable*> tables = TablesStarting(Texts({"Variável", "Alias"}));
    ASSERT_EQ(tables.size(), 2u);
    // In the order of the report's sections, so swapped tables would fail.
    const Eigen::MatrixXd* matrices[2] = {&isolated, &influence};
    // Row 0 of a table is its header and columns 0 and 1 are name and alias, hence r + 1 and c +
    // 2.
    for (int k = 0; k < 2; ++k)
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(Row(tables[static_cast<std::size_t>(k)], r + 1).at(c + 2),
                          QString::fromStdWString(FormatPrintf((*matrices[k])(r, c), "%4.2f", L',')));
    // The isolated correlation of Ar and Perda is Brownlee's 0.92.
    EXPECT_EQ(Row(tables[0], 1).at(5), QStringLiteral("0,92"));
}

TEST_F(ModelReportSections, ResidualTableOfTheConsideredRowsWithCooksDistance)
{
    const QStringList header = Texts({"Dado", "Observado", "Estimado", "Resíduo", "Resíduo (%)", "Resíduo / DP", "DCook"});
    Build();
    QTextTable* table = OnlyTable(header);
    ASSERT_TRUE(table);
    // The header and 21 rows: the data has 22, of which row 3 is disabled.
    ASSERT_EQ(table->rows(), 22);
    QStringList numbers;
    for (int r = 1; r < 22; ++r)
        numbers << Row(table, r).at(0);
    // The rows keep their numbers from the data and are not counted afresh, so 3 is missing and
    // the last is 22.
    EXPECT_EQ(numbers, Texts({"1", "2", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17",
                              "18", "19", "20", "21", "22"}));
    // R: residuals(fit)[1] = 3.234643, rstandard-free e / s = 3.234643 /
    // 3.243364 = 0.997309, cooks.distance(fit)[1] = 0.15371037.
    EXPECT_EQ(Row(table, 1), Texts({"1", "42,00", "38,77", "3,23", "7,7015%", "0,997309", "0,15371037"}));
    // The percentage is relative to the observed value: 15 - 22.24 = -7.24, and -7.2377 / 15 =
    // -48.2514 %. In row 1 it is 3.234643 / 42 = 7.7015 %.
    EXPECT_EQ(Row(table, 21), Texts({"22", "15,00", "22,24", "-7,24", "-48,2514%", "-2,231545", "0,69199992"}));
    for (int r = 1; r < 22; ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(table->cellAt(r, c).firstCursorPosition().blockFormat().alignment() &
                          Qt::AlignHorizontal_Mask,
                      Qt::AlignRight);
    EXPECT_EQ(Borders(table, 1, 0), QStringLiteral("LRTB"));
    EXPECT_EQ(Borders(table, 1, 3), QStringLiteral("--TB"));

    Make(ReportFit::Ln);
    Build();
    table = OnlyTable(header);
    ASSERT_TRUE(table);
    // In the ln model the table stays on the transformed scale: the observed 42 appears as ln 42 =
    // 3.74.
    EXPECT_EQ(Row(table, 1), Texts({"1", "3,74", "3,76", "-0,02", "-0,5852%", "-0,133929", "0,00242282"}));

    // 1/y prints 8 decimals: 1/42 = 0.0238095238.
    Make(ReportFit::Linear);
    // Row 3 belongs to Perda, the fourth enabled numeric variable, and 2 selects 1/y. The
    // coefficients are not fitted again, so the estimate and the residual are checked for their
    // eight decimals and not for their values.
    doc->m_Modelo.m_RL.EQ(3, 0) = 2;
    Build();
    table = OnlyTable(header);
    ASSERT_TRUE(table);
    static const QRegularExpression eight(QStringLiteral("^-?\\d+,\\d{8}$"));
    EXPECT_EQ(Row(table, 1).at(1), QStringLiteral("0,02380952"));
    for (int c = 2; c <= 3; ++c)
        EXPECT_TRUE(eight.match(Row(table, 1).at(c)).hasMatch()) << Row(table, 1).at(c).toStdString();

    // A zero observed value has no residual in per cent.
    Make(ReportFit::Linear);
    // Column 4 is Perda, after Ar, Agua, Acido and Idade. With an observed value of 0 the
    // percentage would divide by zero.
    doc->m_Dados.m_Linhas[0]->m_Valores(4) = 0.0;
    Build();
    table = OnlyTable(header);
    ASSERT_TRUE(table);
    EXPECT_EQ(Row(table, 1).mid(0, 2), Texts({"1", "0,00"}));
    EXPECT_EQ(Row(table, 1).at(4), QStringLiteral("Erro"));
}

TEST_F(ModelReportSections, GradingTableAndSampleDataStartNewPages)
{
    Build();
    for (const char* heading : {"TABELA DE FUNDAMENTAÇÃO - NBR 14653-2", "TABELA DE DADOS - AMOSTRA:"}) {
        SCOPED_TRACE(heading);
        const QTextBlock block = BlockContaining(QString::fromUtf8(heading));
        ASSERT_TRUE(block.isValid());
        EXPECT_TRUE(block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    }
    // The section just before the grading table has no such break, so the break is not a property
    // of headings in general.
    EXPECT_FALSE(BlockContaining(QStringLiteral("TABELA DE RESÍDUOS")).blockFormat().pageBreakPolicy() &
                 QTextFormat::PageBreak_AlwaysBefore);
}

TEST_F(ModelReportSections, SampleDataListsEveryRowAndVariable)
{
    Build();
    const QStringList paragraphs = Paragraphs();
    // indexOf on the list matches a whole paragraph and gives -1 when it is absent. Since texts is
    // at least 0, numbers being greater also proves that the second subtitle is there.
    const int texts = static_cast<int>(paragraphs.indexOf(QStringLiteral("Variáveis Texto:")));
    const int numbers = static_cast<int>(paragraphs.indexOf(QStringLiteral("Variáveis Numéricas:")));
    ASSERT_GE(texts, 0);
    EXPECT_GT(numbers, texts);

    QTextTable* table = OnlyTable(Texts({"ID", "Desabilitado", "Bairro"}));
    ASSERT_TRUE(table);
    // The header and all 22 rows: a disabled row is listed too, marked with an asterisk, where the
    // other rows hold a single blank.
    ASSERT_EQ(table->rows(), 23);
    EXPECT_EQ(table->columns(), 3);
    for (int r = 1; r <= 22; ++r)
        EXPECT_EQ(Row(table, r).mid(0, 2), QStringList({QString::number(r), r == 3 ? "*" : " "}));
    EXPECT_EQ(Row(table, 1).at(2), QStringLiteral("Bairro 1"));

    table = OnlyTable(Texts({"ID", "Desabilitado", "Ar"}));
    ASSERT_TRUE(table);
    ASSERT_EQ(table->rows(), 23);
    // Idade is listed here although the model's tables leave it out.
    EXPECT_EQ(Row(table, 0), Texts({"ID", "Desabilitado", "Ar", "Agua", "Acido", "Idade", "Perda"}));
    // The number of decimals belongs to the variable: none for Ar, one for Idade, two for Perda.
    EXPECT_EQ(Row(table, 1), Texts({"1", " ", "80", "27", "89", "10,0", "42,00"}));
    EXPECT_EQ(Row(table, 3), Texts({"3", "*", "999", "999", "999", "999,0", "999,00"}));
    EXPECT_EQ(Row(table, 22), Texts({"22", " ", "70", "20", "91", "31,0", "15,00"}));
}

TEST_F(ModelReportSections, WideSampleDataInTablesOfFourTextsAndSevenNumbers)
{
    MakeGenerated({12, 15, 5, 1});
    Build();
    const std::vector<QTextTable*> tables = TablesStarting(Texts({"ID", "Desabilitado"}));
    // Five text variables fill blocks of 4 and 1, and fifteen numeric ones blocks of 7, 7 and 1.
    ASSERT_EQ(tables.size(), 5u);
    const int columns[5] = {4, 1, 7, 7, 1};
    for (std::size_t k = 0; k < 5; ++k) {
        // ID and Desabilitado are repeated in front of every block and add two columns.
        EXPECT_EQ(tables[k]->columns(), columns[k] + 2);
        EXPECT_EQ(tables[k]->rows(), 13);
        const QTextBlock after = tables[k]->lastCursorPosition().block().next();
        ASSERT_TRUE(after.isValid());
        EXPECT_TRUE(after.text().isEmpty());
    }
    EXPECT_EQ(Row(tables[0], 0), Texts({"ID", "Desabilitado", "T1", "T2", "T3", "T4"}));
    EXPECT_EQ(Row(tables[1], 0), Texts({"ID", "Desabilitado", "T5"}));
    EXPECT_EQ(Row(tables[4], 0), Texts({"ID", "Desabilitado", "Y"}));

    // Without text variables no text subtitle stands over no table.
    MakeGenerated({12, 4, 0, 1});
    Build();
    const QStringList paragraphs = Paragraphs();
    EXPECT_EQ(paragraphs.indexOf(QStringLiteral("Variáveis Texto:")), -1);
    EXPECT_GE(paragraphs.indexOf(QStringLiteral("Variáveis Numéricas:")), 0);
    // Four numeric variables fit into one block of seven, so this is the only sample table left.
    EXPECT_EQ(TablesStarting(Texts({"ID", "Desabilitado"})).size(), 1u);
}

TEST_F(ModelReportSections, ValueEstimatesOfEveryItem)
{
    // The 80 % interval of the mean response of item 1, by hand from R's
    // fit: 23.15 -+ t(0.9; 17) s sqrt(x0'(X'X)^-1 x0) = 23.15 -+ 2.43.
    Build();
    const QStringList header = Texts({"Estimativa", "Média", "Amplitude", "Grau de Precisão"});
    std::vector<QTextTable*> estimates = TablesStarting(header);
    // One table for each of the four items, in the order of the items.
    ASSERT_EQ(estimates.size(), 4u);
    // The amplitude is the distance from the mean divided by the mean, about 2.43 / 23.15. The
    // interval of the linear fit is symmetric, so both limits show 10,48%.
    EXPECT_EQ(Row(estimates[0], 1), Texts({"Valor Mínimo", "20,72", "10,48%", " "}));
    EXPECT_EQ(Row(estimates[0], 2), Texts({"Valor Médio", "23,15", " - ", "III"}));
    EXPECT_EQ(Row(estimates[0], 3), Texts({"Valor Máximo", "25,58", "10,48%", " "}));

    // The blank at the end of the last header cell is part of the text compared.
    const std::vector<QTextTable*> data = TablesStarting(Texts({"Variável", "Conteúdo", "Extrapolação "}));
    ASSERT_EQ(data.size(), 4u);
    ASSERT_EQ(data[0]->rows(), 5);
    EXPECT_EQ(Row(data[0], 1), Texts({"Ar", "70,00", "Não"}));
    EXPECT_EQ(Row(data[0], 2), Texts({"Agua", "20,00", "Não"}));
    // A text variable has no range to exceed, so the column shows a dash in place of an answer.
    EXPECT_EQ(Row(data[0], 3), Texts({"Bairro", "Centro", " - "}));
    EXPECT_EQ(Row(data[0], 4), Texts({"Acido", "85,00", "Não"}));
    // Item 3 sits on the sample maxima of Ar (80) and Agua (27); item 4's
    // Ar of 85 is above them.
    EXPECT_EQ(Row(data[2], 1), Texts({"Ar", "80,00", "Não"}));
    EXPECT_EQ(Row(data[2], 2), Texts({"Agua", "27,00", "Não"}));
    // Row 3 of the data holds 999 for Ar but is disabled. The answer "Sim" for 85 shows that its
    // value does not count towards the sample's maximum.
    EXPECT_EQ(Row(data[3], 1), Texts({"Ar", "85,00", "Sim"}));
    EXPECT_EQ(Row(data[3], 3), Texts({"Bairro", "Centro", " - "}));

    QStringList items;
    // The part after the last tab is kept, which drops a bullet in front of the caption.
    for (const QString& text : Paragraphs())
        if (text.contains(QStringLiteral("avaliando")))
            items << text.section(QLatin1Char('\t'), -1);
    EXPECT_EQ(items, Texts({"Imóvel avaliando 1:", "Dados do imóvel avaliando:", "Imóvel avaliando 2:",
                            "Dados do imóvel avaliando:", "Imóvel avaliando 3:", "Dados do imóvel avaliando:",
                            "Imóvel avaliando 4:", "Dados do imóvel avaliando:"}));

    // Headings and item captions after tables whose last cells are centred
    // are left-aligned all the same.
    for (const char* text : {"CORRELAÇÕES PARCIAIS ISOLADAS:", "Imóvel avaliando 3:", "Dados do imóvel avaliando:"})
        EXPECT_EQ(BlockContaining(QString::fromUtf8(text)).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  Qt::AlignLeft)
            << text;

    // The statistics are emptied after the report; the intercept stays.
    EXPECT_TRUE(builder->m_Minimos.empty());
    EXPECT_TRUE(builder->m_ObservadosT.empty());
    EXPECT_TRUE(builder->m_DistCook.empty());
    // The same intercept that the printed linear equation rounds to -39,91967442.
    EXPECT_DOUBLE_EQ(builder->m_Intercepto, -39.919674420124);
}

TEST_F(ModelReportSections, LnEstimatesShowModeMedianAndMeanUnderTheirHeaders)
{
    // Centres e^(ŷ - s²), e^ŷ and e^(ŷ + s²/2): mode < median < mean.
    Make(ReportFit::Ln);
    Build();
    QTextTable* table = TablesStarting(Texts({"Estimativa", "Moda"})).at(0);
    EXPECT_EQ(Row(table, 0), Texts({"Estimativa", "Moda", "Mediana", "Média", "Amplitude", "Grau de Precisão"}));
    EXPECT_EQ(Row(table, 1), Texts({"Valor Mínimo", "17,59", "18,06", "18,30", "11,71%", " "}));
    // With s² near 0.0267 the median of 20.46 gives a mode of 20.46 * e^-0.0267 = 19.92 and a mean
    // of 20.46 * e^0.0133 = 20.73.
    EXPECT_EQ(Row(table, 2), Texts({"Valor Médio", "19,92", "20,46", "20,73", " - ", "III"}));
    // The interval is symmetric on the log scale and so not after the transformation back: 11,71%
    // below the centre and 13,26% above. The three centres share these percentages, as their
    // limits differ from them by the same factors.
    EXPECT_EQ(Row(table, 3), Texts({"Valor Máximo", "22,56", "23,17", "23,48", "13,26%", " "}));
}

TEST_F(ModelReportSections, EstimatesWithoutItemsOrWithoutDegreesOfFreedom)
{
    // The model itself can still estimate, so the heading of section 18 stays, with nothing below
    // it.
    doc->m_Dados.ResetProjectionRows(0);
    Build();
    EXPECT_EQ(Headings(*back.document).last(), QStringLiteral("18|ESTIMATIVAS DE VALORES:"));
    EXPECT_TRUE(TablesStarting(Texts({"Estimativa"})).empty());
    EXPECT_FALSE(Paragraphs().last().contains(QStringLiteral("avaliando")));

    // Four considered rows for four coefficients: no estimate at all.
    Make(ReportFit::Linear);
    // Indices 5 to 21 are 17 rows; with row 3 already disabled, rows 1, 2, 4 and 5 remain. Three
    // regressors and the intercept use up all four, leaving 0 degrees of freedom.
    for (unsigned r = 5; r < 22; ++r)
        doc->m_Dados.DisableRow(r);
    Build();
    EXPECT_EQ(Headings(*back.document).last(), QStringLiteral("17|TABELA DE DADOS - AMOSTRA:"));
    // The heading is left out along with the estimates, so the counter stops one section earlier.
    EXPECT_EQ(builder->m_nSecao, 17);
}

}  // namespace
