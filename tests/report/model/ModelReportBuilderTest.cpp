// The model report's RTF as the editor reads it back: headings, the first
// sections' tables and the grading table of the stack-loss report models.

#include "ReportReadBack.h"

#include "document/CAmeldoDoc.h"
#include "document/ListaVarCatalogue.h"
#include "core/model/NumberText.h"
#include "core/report/ReportTexts.h"
#include "report/model/ModelReportBuilder.h"
#include "shell/StringTable.h"
#include "support/report/ReportModelFixtures.h"

#include <QTextTable>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace reporttest;

namespace {

// Passed to the builder explicitly, so day and month names do not depend on the locale of the
// machine running the tests.
const QLocale kPtBr(QLocale::Portuguese, QLocale::Brazil);

// Positions of the tables in the document, from Basic at 0 to Grading at 12, used directly as
// indices. The order must follow the report. These 13, two sample tables and four times two item
// tables make the 23 below.
enum Table { Basic, Counts, Variables, Descriptive, Fit, Normality, Outliers, Variance, Tests, Isolated, Influence,
             Residuals, Grading };

// The first sections' tables, then tests, two correlation tables,
// residuals, grading, the two sample tables and two tables for each of the
// four items to appraise.
constexpr std::size_t kReportTables = 23;

// Holds a filled document and the last report read back from it. Tests change the document first
// and then call Report() or Rows(), which build a new report from its current state.
class ModelReportTest : public ::testing::Test
{
protected:
    // The decimal comma and the thousands point are set through a free function, not on the
    // document or the builder, so this is repeated before each test.
    void SetUp() override
    {
        NumberFormat format;
        format.decimal = L",";
        format.thousands = L".";
        SetNumberFormat(format);
        Make(ReportFit::Linear);
    }

    // Replaces the whole document, so a test that needs another fit or catalogue must call this
    // before it edits any field. The default catalogue is the readable one.
    void Make(ReportFit fit, std::shared_ptr<VariableCatalogue> catalogue =
                                 std::make_shared<ListaVarCatalogue>(CommittedCatalogue()))
    {
        DocumentServices services;
        services.catalogue = std::move(catalogue);
        doc = std::make_unique<CAmeldoDoc>(std::move(services));
        FillReportDocument(*doc, fit);
    }

    std::string Report()
    {
        ModelReportBuilder builder({doc.get(), kPtBr});
        // EXPECT rather than ASSERT, because the fatal form can only be used in functions that
        // return void.
        EXPECT_EQ(builder.CanReport(), ReportStatus::Ok);
        return builder.WriteModelReport();
    }

    // The rows of one table of a fresh report.
    std::vector<QStringList> Rows(Table which)
    {
        // Stores the read-back in the fixture, so TableOf() afterwards looks at the same report
        // the rows came from.
        back = Read(Report());
        const std::vector<QTextTable*> tables = Tables(*back.document);
        // A wrong count would shift the indices of the enum. The rows then stay empty, and the
        // size check in the calling test stops it before it indexes them.
        EXPECT_EQ(tables.size(), kReportTables);
        std::vector<QStringList> rows;
        if (tables.size() == kReportTables)
            for (int r = 0; r < tables[which]->rows(); ++r)
                rows.push_back(Row(tables[which], r));
        return rows;
    }

    // Works on the last report read, so it needs an earlier Read() or Rows(). The table belongs to
    // that document and must not be used once the fixture holds another one. at() throws if the
    // table is missing.
    QTextTable* TableOf(Table which) { return Tables(*back.document).at(which); }

    std::unique_ptr<CAmeldoDoc> doc;
    ReadBack back;
};

// Goes through fromUtf8 so that accented letters in the plain literals compare correctly with the
// report's text.
QStringList L(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

TEST_F(ModelReportTest, HeadingsAreNumberedFromOneInTheReportOrder)
{
    back = Read(Report());
    // Each entry is the printed number, a bar and the title, so numbering and order are checked
    // together. The grading title names part 2 of the standard here; a test below covers part 3.
    EXPECT_EQ(Headings(*back.document),
              L({"1|INFORMAÇÕES BÁSICAS:", "2|INFORMAÇÕES COMPLEMENTARES:", "3|DESCRIÇÃO DAS VARIÁVEIS:",
                 "4|ESTATÍSTICAS DESCRITIVAS:", "5|COEFICIENTES DE CORRELAÇÃO, DETERMINAÇÃO E ESTATÍSTICA F:",
                 "6|NORMALIDADE DOS RESÍDUOS:", "7|OUTLIERS DO MODELO DE REGRESSÃO:", "8|ANÁLISE DA VARIÂNCIA:",
                 "9|EQUAÇÃO DE REGRESSÃO / FUNÇÃO ESTIMATIVA (moda, mediana e média):",
                 "10|TESTES DE HIPÓTESES (significância dos regressores):", "11|CORRELAÇÕES PARCIAIS ISOLADAS:",
                 "12|CORRELAÇÕES PARCIAIS INFLUÊNCIA:", "13|TABELA DE RESÍDUOS DA REGRESSÃO E DISTÂNCIA DE COOK",
                 "14|TABELA DE FUNDAMENTAÇÃO - NBR 14653-2", "15|GRÁFICOS DE ADERÊNCIA E DE RESÍDUOS DA REGRESSÃO:",
                 "16|GRÁFICOS DE ELASTICIDADE DA FUNÇÃO NO PONTO MÉDIO:", "17|TABELA DE DADOS - AMOSTRA:",
                 "18|ESTIMATIVAS DE VALORES:"}));
    // The reader must also have met no problem in the RTF, which matching headings alone would not
    // show.
    EXPECT_EQ(back.result.problems, 0);
}

TEST_F(ModelReportTest, ASecondReportOfTheSameBuilderStartsAgainAtOne)
{
    // One builder is used twice on purpose, since Report() makes a new one per call and would hide
    // a counter that carries over.
    ModelReportBuilder builder({doc.get(), kPtBr});
    const std::string first = builder.WriteModelReport();
    const std::string second = builder.WriteModelReport();
    EXPECT_EQ(second, first);
    EXPECT_EQ(Headings(*Read(second).document).first(), QStringLiteral("1|INFORMAÇÕES BÁSICAS:"));
    // 18 is the number of sections in one report. A counter that was not reset would stand at 36.
    EXPECT_EQ(builder.m_nSecao, 18);
}

TEST_F(ModelReportTest, IdentificationIsABoxOfAuthorModelLongDateAndTypology)
{
    const auto rows = Rows(Basic);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], L({"Autor:", "Ana Souza"}));
    EXPECT_EQ(rows[1], L({"Modelo:", "Galpões 2024"}));
    EXPECT_EQ(rows[2], L({"Data do modelo:", "terça-feira, 5 de março de 2024"}));
    EXPECT_EQ(rows[3], L({"Tipologia:", "Galpão"}));
    // Only the outer edges of the box are drawn.
    QTextTable* box = TableOf(Basic);
    // Each text gives the drawn edges as left, right, top and bottom, with a dash for a missing
    // one. Top shows only in row 0 and bottom only in row 3, and no line separates the two
    // columns.
    const QStringList borders = {Borders(box, 0, 0), Borders(box, 0, 1), Borders(box, 1, 0), Borders(box, 1, 1),
                                 Borders(box, 2, 0), Borders(box, 2, 1), Borders(box, 3, 0), Borders(box, 3, 1)};
    EXPECT_EQ(borders, L({"L-T-", "-RT-", "L---", "-R--", "L---", "-R--", "L--B", "-R-B"}));
}

// One row of input and the two cells it must give. The name also becomes part of the test's name,
// so it has to be unique and made of letters and digits.
struct IdentCase {
    const char* name;
    int area;
    int typology;
    const wchar_t* date;
    // False swaps in a catalogue that cannot be read.
    bool readable;
    const char* dateText;
    const char* typologyText;
};

// googletest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const IdentCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture's SetUp still runs for each case; the second base only adds GetParam().
class IdentificationTest : public ModelReportTest, public ::testing::WithParamInterface<IdentCase> {};

TEST_P(IdentificationTest, DateAndTypologyCells)
{
    const IdentCase& c = GetParam();
    // Has to come before the fields are set, because Make() replaces the document they belong to.
    if (!c.readable)
        Make(ReportFit::Linear, std::make_shared<UnreadableCatalogue>());
    doc->m_Modelo.m_Ident.m_AreaConcentracao = c.area;
    doc->m_Modelo.m_Ident.m_Tipologia = c.typology;
    doc->m_Modelo.m_Ident.m_DataCriacao = c.date;
    const auto rows = Rows(Basic);
    // Unknown values leave a cell blank but never drop its row.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2].at(1), QString::fromUtf8(c.dateText));
    EXPECT_EQ(rows[3].at(1), QString::fromUtf8(c.typologyText));
}

// Area 0 finds the same typology name as area 1. An unknown code or an unreadable catalogue blanks
// only the typology, and a date that is not a real dd/mm/yyyy day blanks only the date, so the two
// cells do not affect each other.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdentificationTest,
    ::testing::Values(
        IdentCase{"AreaZeroIsAreaOne", 0, 6, L"05/03/2024", true, "terça-feira, 5 de março de 2024", "Galpão"},
        IdentCase{"Gleba", 1, 10, L"05/03/2024", true, "terça-feira, 5 de março de 2024", "Gleba urbanizável"},
        IdentCase{"NoSuchTypology", 1, 999, L"05/03/2024", true, "terça-feira, 5 de março de 2024", ""},
        IdentCase{"UnreadableCatalogue", 1, 6, L"05/03/2024", false, "terça-feira, 5 de março de 2024", ""},
        IdentCase{"ShortDate", 1, 6, L"5/3/24", true, "", "Galpão"},
        IdentCase{"NoSuchDay", 1, 6, L"31/02/2024", true, "", "Galpão"},
        IdentCase{"EmptyDate", 1, 6, L"", true, "", "Galpão"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelReportTest, CountsOfVariablesAndData)
{
    // 5 numeric variables, 4 enabled; 22 rows, one disabled.
    const auto rows = Rows(Counts);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], L({"Variáveis e dados do modelo", "Quant."}));
    // Numbers are padded on the left, to two characters for variables and four for data. The
    // spaces are part of the expected text.
    EXPECT_EQ(rows[1], L({"Total de variáveis:", " 5"}));
    EXPECT_EQ(rows[2], L({"Variáveis utilizadas no modelo:", " 4"}));
    EXPECT_EQ(rows[3], L({"Total de dados:", "  22"}));
    EXPECT_EQ(rows[4], L({"Dados utilizados no modelo:", "  21"}));
}

TEST_F(ModelReportTest, EveryVariableIsListedWithItsTypeClassificationAndState)
{
    // Only the type cell of this variable goes blank; its classification is still printed.
    doc->m_Modelo.m_Variaveis.Tipo(0) = 5;  // a type code without a name
    const auto rows = Rows(Variables);
    // The heading and six variables. This table also lists the text variable and the disabled one,
    // which the statistics table leaves out.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], L({"Nome", "Tipo", "Classificação", "Descrição da variável", "Habilitada"}));
    EXPECT_EQ(rows[1], L({"Ar", "", "Quantitativa", "Vazão de ar", "Sim"}));
    EXPECT_EQ(rows[3], L({"Bairro", "Texto", "Texto", "Bairro da planta", "Sim"}));
    EXPECT_EQ(rows[5], L({"Idade", "Numérica", "Quantitativa", "Idade da planta", "Não"}));
    EXPECT_EQ(rows[6], L({"Perda", "Numérica", "Dependente", "Perda de amônia", "Sim"}));
}

TEST_F(ModelReportTest, DescriptiveStatisticsOfTheEnabledNumericVariablesFromAFreshBuild)
{
    // Brownlee's 21 rows by hand: Ar 50..80, sum 1269, mean 60.43; Agua
    // 17..27, sum 443, 21.10; Acido 72..93, sum 1812, 86.29; Perda 7..42,
    // sum 368, 17.52. The numeric builder fills the same vectors by numeric
    // position (Idade at 3): a stale build would shift them.
    ASSERT_EQ(doc->m_Dados.BuildNumericMatrix(), 1);
    const auto rows = Rows(Descriptive);
    // The heading and four variables: Bairro is text and Idade is disabled, so neither has a row.
    // The range column is maximum minus minimum, 80 - 50 = 30 for Ar.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], L({"Nome da variável", "Valor Mínimo", "Valor Máximo", "Amplitude", "Valor Médio"}));
    EXPECT_EQ(rows[1], L({"Ar", "50,00", "80,00", "30,00", "60,43"}));
    EXPECT_EQ(rows[2], L({"Agua", "17,00", "27,00", "10,00", "21,10"}));
    EXPECT_EQ(rows[3], L({"Acido", "72,00", "93,00", "21,00", "86,29"}));
    EXPECT_EQ(rows[4], L({"Perda", "7,00", "42,00", "35,00", "17,52"}));
}

// Expected cells for one fit. The arrays follow the variance table: sum of squares, degrees of
// freedom, mean square and F for the explained row, one cell less for the residual row and two
// less for the total.
struct FitCase {
    ReportFit fit;
    const char* correlation;
    const char* determination;
    const char* f;
    const char* normality1;
    const char* explained[4];
    const char* residual[3];
    const char* total[2];
};

// Names the fit in failure messages in place of the struct's bytes.
void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << (c.fit == ReportFit::Ln ? "Ln" : "Linear");
}

class FitSectionsTest : public ModelReportTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitSectionsTest, FitNormalityOutliersAndVariance)
{
    const FitCase& c = GetParam();
    // Replaces the linear document from SetUp with the one for this case.
    Make(c.fit);
    back = Read(Report());
    const std::vector<QTextTable*> tables = Tables(*back.document);
    ASSERT_EQ(tables.size(), kReportTables);

    EXPECT_EQ(Row(tables[Fit], 0), L({"Estatísticas do modelo", "Estatística"}));
    EXPECT_EQ(Row(tables[Fit], 1), L({"Coeficiente de correlação:", c.correlation}));
    EXPECT_EQ(Row(tables[Fit], 2), L({"Coeficiente de determinação:", c.determination}));
    // F is printed here with two decimals and padded on the right to nine characters. The variance
    // table prints the same value with three decimals.
    EXPECT_EQ(Row(tables[Fit], 3), L({"Fisher - Snedecor:", c.f}));
    // F(3, 17) of about 60 leaves an upper tail of the order of 1e-9.
    EXPECT_EQ(Row(tables[Fit], 4), L({"Significância do modelo (%):", "0,00"}));

    EXPECT_EQ(Row(tables[Normality], 0), L({"Distribuição dos resíduos", "Curva Normal", "Modelo"}));
    EXPECT_EQ(Row(tables[Normality], 1), L({"Resíduos situados entre -1σ e + 1σ", "68%", c.normality1}));
    // The observed share is three characters wide, hence the leading space, while the share of the
    // normal curve is fixed text without one.
    EXPECT_EQ(Row(tables[Normality], 2), L({"Resíduos situados entre -1,64σ e + 1,64σ", "90%", " 90%"}));
    EXPECT_EQ(Row(tables[Normality], 3), L({"Resíduos situados entre -1,96σ e + 1,96σ", "95%", " 95%"}));

    // 1 outlier of 21 rows: 4.76 %.
    EXPECT_EQ(Row(tables[Outliers], 0), L({"Quantidade de outliers:", "1   "}));
    EXPECT_EQ(Row(tables[Outliers], 1), L({"% de outliers:", "4,76%"}));

    EXPECT_EQ(Row(tables[Variance], 0),
              L({"Fonte de variação", "Soma dos Quadrados", "Graus de Liberdade", "Quadrado Médio", "F"}));
    // mid(1) skips the row's title. With 21 rows and 4 coefficients the degrees of freedom are 3
    // explained, 17 residual and 20 in total. F is the ratio of the mean squares, 630.136 /
    // 10.5194 = 59.902.
    EXPECT_EQ(Row(tables[Variance], 1).mid(1), L({c.explained[0], c.explained[1], c.explained[2], c.explained[3]}));
    EXPECT_EQ(Row(tables[Variance], 2).mid(0, 4),
              L({"Não Explicada", c.residual[0], c.residual[1], c.residual[2]}));
    // Only the first three cells are compared, since a total has no mean square or F to check.
    EXPECT_EQ(Row(tables[Variance], 3).mid(0, 3), L({"Total", c.total[0], c.total[1]}));
}

// Worked by hand from the stored values:
// linear r² = 0.955812170073536² = 0.91357690; SQT - SQR = 2069.2380952381 -
// 178.829961598359 = 1890.4081336, / 3 = 630.1360; SQR / 17 = 10.5194;
// ln r² = 0.957751063220925² = 0.91728711; 5.4816836236974 - 0.453405954327579
// = 5.0282777, / 3 = 1.6760926; 0.453405954327579 / 17 = 0.0266709.
INSTANTIATE_TEST_SUITE_P(
    Fits, FitSectionsTest,
    ::testing::Values(FitCase{ReportFit::Linear, "0,9558122 / 0,9558122", "0,9135769", "59,90    ", " 85%",
                              {"1890,408", "   3", "630,136", "59,902"},
                              {"178,830", "  17", "10,519"},
                              {"2069,238", "  20"}},
                      FitCase{ReportFit::Ln, "0,9577511 / 0,9557138", "0,9172871", "62,84    ", " 71%",
                              {"5,028", "   3", "1,676", "62,843"},
                              {"0,453", "  17", "0,027"},
                              {"5,482", "  20"}}),
    [](const auto& info) { return std::string(info.param.fit == ReportFit::Ln ? "Ln" : "Linear"); });

TEST_F(ModelReportTest, NormalitySharesAreTruncatedToTwoDigits)
{
    // 68.97 -> 68, 5.2 -> 05 (at least two digits, three wide).
    doc->m_Modelo.m_RL.Normalidade(0, 0) = 68.97;
    // Index 1 of the matrix is row 2 of the table, because row 0 holds the headings.
    doc->m_Modelo.m_RL.Normalidade(1, 0) = 5.2;
    const auto rows = Rows(Normality);
    ASSERT_EQ(rows.size(), 4u);
    // Rounding would give 69 here.
    EXPECT_EQ(rows[1].at(2), QStringLiteral(" 68%"));
    EXPECT_EQ(rows[2].at(2), QStringLiteral(" 05%"));
}

TEST_F(ModelReportTest, NoResidualDegreeOfFreedomPrintsErro)
{
    // Four considered rows for four coefficients: n - p = 0.
    for (unsigned r = 5; r < 22; ++r)
        doc->m_Dados.DisableRow(r);
    // Rows 0 to 4 remain and one of them was already disabled, which leaves four. The disabling
    // changes this count without a new fit, so the stored sums of squares stay as they were.
    ASSERT_EQ(doc->m_Modelo.m_RL.NdConsid, 4);
    std::string rtf;
    // Dividing by zero degrees of freedom must end in a printed text, not an exception. The string
    // is declared outside because it is needed after the macro's own block.
    ASSERT_NO_THROW(rtf = Report());
    back = Read(rtf);
    const std::vector<QTextTable*> tables = Tables(*back.document);
    // No estimate can be had: the items' eight tables are missing.
    ASSERT_EQ(tables.size(), kReportTables - 8);
    // The tail of F needs residual degrees of freedom, so its cell shows the error text.
    EXPECT_EQ(Row(tables[Fit], 4).at(1), QStringLiteral("Erro"));
    // The stored sum of squares is still printed; only the quotient by 0 is replaced.
    EXPECT_EQ(Row(tables[Variance], 2).mid(0, 4), L({"Não Explicada", "178,830", "   0", "Erro"}));
    // The total is n - 1 = 4 - 1 = 3.
    EXPECT_EQ(Row(tables[Variance], 3).at(2), QStringLiteral("   3"));
    // Without a significance the item on F gets no points, printed as a single space. Grading
    // keeps its index because the missing tables all come after it.
    EXPECT_EQ(Row(tables[Grading], 6).at(5), QStringLiteral(" "));
}

// The 24 texts of one part of the standard, by item: description, grades
// III, II and I.
QStringList ItemTexts(QTextTable* table)
{
    QStringList texts;
    // Row 0 holds the headings and column 0 the item number, so the texts are columns 1 to 4 of
    // rows 1 to 6.
    for (int item = 1; item <= 6; ++item) {
        const QStringList row = Row(table, item);
        texts << row.at(1) << row.at(2) << row.at(3) << row.at(4);
    }
    return texts;
}

// Gives the same 24 texts in the same order as ItemTexts(). In the string table the six
// descriptions come first, then three grades per item: with first = 512, grade III of the second
// item is 512 + 6 + 3 * 1 + 0 = 521.
QStringList StringTableTexts(quint16 first)
{
    QStringList texts;
    for (int item = 0; item < 6; ++item) {
        texts << StringTable::Get(static_cast<quint16>(first + item));
        for (int grade = 0; grade < 3; ++grade)
            texts << StringTable::Get(static_cast<quint16>(first + 6 + 3 * item + grade));
    }
    return texts;
}

TEST_F(ModelReportTest, GradingTableOfPartTwo)
{
    back = Read(Report());
    QTextTable* table = TableOf(Grading);
    ASSERT_EQ(table->rows(), 7);
    ASSERT_EQ(table->columns(), 6);
    EXPECT_EQ(Row(table, 0), L({"Item", "Descrição", "Grau III", "Grau II", "Grau I", "Pontos obtidos"}));
    EXPECT_EQ(ItemTexts(table), StringTableTexts(512));
    // A few texts are spelled out as well, because the comparison above would also pass if both
    // sides had the same wrong or empty strings.
    EXPECT_EQ(Row(table, 2).at(1), QStringLiteral("Quantidade mínima de dados de mercado, efetivamente utilizados"));
    EXPECT_EQ(Row(table, 2).at(2), QStringLiteral("6 (k+1), onde k é o número de variáveis  independentes"));
    EXPECT_EQ(Row(table, 6).at(1), QString::fromUtf8("Nível de significância máximo admitido para a rejeição "
                                                     "da hipótese nula do modelo através do teste F de Snedecor"));
    // n = 21, k + 1 = 4: 16 <= 21 < 24 gives 2; the least significant
    // coefficient (Acido, 100 - 65.6 = 34.4 %) gives none; F's tail 1e-9 3.
    QStringList points;
    for (int item = 1; item <= 6; ++item) {
        EXPECT_EQ(Row(table, item).at(0), QString::number(item));
        points << Row(table, item).at(5);
    }
    // The limits for item 2 are 6 (k + 1) = 24 for grade III and 4 (k + 1) = 16 for grade II. An
    // item without points holds one space, not an empty text.
    EXPECT_EQ(points, L({" ", "2", " ", " ", " ", "3"}));
    // 16316857 = 0xF8F9B9 (red 185, green 249, blue 248); 9237236 =
    // 0x8CF2F4 (red 244, green 242, blue 140).
    const QColor gradeIII(185, 249, 248);
    const QColor gradeII(244, 242, 140);
    for (int item = 1; item <= 6; ++item) {
        // The shading does not depend on the points: items 4 and 5 are coloured although they have
        // none here.
        const bool coloured = item == 2 || item == 4 || item == 5 || item == 6;
        SCOPED_TRACE(item);
        EXPECT_EQ(Background(table, item, 2), coloured ? gradeIII : QColor());
        EXPECT_EQ(Background(table, item, 3), coloured ? gradeII : QColor());
        for (int column : {0, 1, 4, 5})
            EXPECT_EQ(Background(table, item, column), QColor());
    }
}

TEST_F(ModelReportTest, GradingTableOfPartThreeForAGlebaInAreaOne)
{
    // This typology moves the grading to part 3 of the standard: another title, other texts and
    // other limits. The data are the same as in the test above.
    doc->m_Modelo.m_Ident.m_Tipologia = 10;
    back = Read(Report());
    EXPECT_EQ(Headings(*back.document).at(13), QStringLiteral("14|TABELA DE FUNDAMENTAÇÃO - NBR 14653-3"));
    QTextTable* table = TableOf(Grading);
    ASSERT_EQ(table->rows(), 7);
    // The part 3 block starts right after the 24 texts of part 2, 512 + 24 = 536, and is laid out
    // the same way.
    EXPECT_EQ(ItemTexts(table), StringTableTexts(536));
    // The trailing space belongs to the stored text, so trimming the cell would break the match.
    EXPECT_TRUE(Row(table, 4).at(4).endsWith(QStringLiteral("e em módulo ")));
    // NBR 14653-3 asks 4 (k + 1) = 16 <= 21 for grade III.
    EXPECT_EQ(Row(table, 2).at(5), QStringLiteral("3"));
}

TEST_F(ModelReportTest, SectionMarginsAreTheModelsMillimetresInTwips)
{
    // round(mm 1440 / 25.4): 20 -> 1133.86 -> 1134; 15 -> 850.39 -> 850;
    // 10 -> 566.93 -> 567; 9 -> 510.24 -> 510; 25 -> 1417.32 -> 1417.
    back = Read(Report());
    // Asserted because the page settings are dereferenced right below and are absent if none were
    // read.
    ASSERT_TRUE(back.result.page);
    EXPECT_EQ(back.result.page->left, 1134);
    EXPECT_EQ(back.result.page->right, 850);
    EXPECT_EQ(back.result.page->top, 567);
    EXPECT_EQ(back.result.page->bottom, 567);
    EXPECT_EQ(back.result.page->header, 567);
    EXPECT_EQ(back.result.page->footer, 567);

    // A reference into the document, so the next Report() sees the changes. It would dangle after
    // a call to Make().
    dadoPagina& page = doc->m_Modelo.m_Pagina;
    page.m_Esq = page.m_Dir = page.m_Sup = page.m_Inf = 9;
    // 40 mm would be 2268 twips, yet the header and footer are expected to stay at 567, while the
    // four margins do follow the model.
    page.m_Cab = page.m_Rod = 40;
    back = Read(Report());
    ASSERT_TRUE(back.result.page);
    EXPECT_EQ(back.result.page->left, 510);
    EXPECT_EQ(back.result.page->right, 510);
    EXPECT_EQ(back.result.page->top, 510);
    EXPECT_EQ(back.result.page->bottom, 510);
    EXPECT_EQ(back.result.page->header, 567);
    EXPECT_EQ(back.result.page->footer, 567);

    page.m_Esq = 25;
    // The conversion can be called with the model alone, so no report is built for this last
    // value.
    EXPECT_EQ(ModelReportBuilder::ModelMargins(doc->m_Modelo).left, 1417);
}

// The names are held both in the string table and in functions, and this test keeps the two in
// step.
TEST(ModelReportNames, StringTableListsCutIntoTheReportNames)
{
    std::vector<std::wstring> classifications = SplitBarList(StringTable::Get(246).toStdWString());
    // The classifications are split over two strings that must be joined in this order: the second
    // continues the codes where the first ends.
    for (const std::wstring& name : SplitBarList(StringTable::Get(319).toStdWString()))
        classifications.push_back(name);
    ASSERT_EQ(classifications.size(), 8u);
    for (int code = 1; code <= 8; ++code)
        EXPECT_EQ(classifications[static_cast<std::size_t>(code - 1)], ClassificationName(code));
    // Codes start at 1 and list positions at 0, hence code - 1.
    const std::vector<std::wstring> types = SplitBarList(StringTable::Get(321).toStdWString());
    ASSERT_EQ(types.size(), 4u);
    for (int code = 1; code <= 4; ++code)
        EXPECT_EQ(types[static_cast<std::size_t>(code - 1)], TypeName(code));
    // A code past the list gives an empty name, which is what leaves the type cell blank in the
    // variables table.
    EXPECT_EQ(TypeName(5), L"");
}

TEST(ModelReportDates, LongDateNeedsAValidDayMonthAndYear)
{
    EXPECT_EQ(ModelReportBuilder::LongDate(L"05/03/2024", kPtBr), QStringLiteral("terça-feira, 5 de março de 2024"));
    // 2023 is not a leap year, so a well-formed date that does not exist is refused too.
    EXPECT_EQ(ModelReportBuilder::LongDate(L"29/02/2023", kPtBr), QString());
    // A missing year or letters in place of digits give an empty text, never a partly filled date.
    EXPECT_EQ(ModelReportBuilder::LongDate(L"05/03/", kPtBr), QString());
    EXPECT_EQ(ModelReportBuilder::LongDate(L"ab/cd/efgh", kPtBr), QString());
}

}  // namespace
