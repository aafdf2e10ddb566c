// The NBR 14653 grading: the guards of the model's grading, the certified
// Longley fit graded, and the workbook's grading sheet in memory and read
// back from the file by openpyxl.
#include "ReportFrameSupport.h"
#include "ReportLayerSupport.h"

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <tuple>
#include <vector>

#include "core/stats/NbrGrading.h"
#include "core/stats/StatFunctions.h"
#include "export/GradingSheet.h"
#include "export/ReportSheetWriters.h"

namespace exporting::test {
namespace {

using Type = sheetio::Cell::Type;
// Ordered comparisons with NaN are false, so a NaN can slip past a bound check written the wrong
// way round. The cases below pin the outcome: a NaN F costs item 6 its points and a NaN confidence
// costs item 5 its points.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// Stands for the F of an exact fit. It exceeds every critical value, yet the case below expects 0
// points for it.
const double kInf = std::numeric_limits<double>::infinity();

using Points = std::array<int, 6>;

// Runs GradeModel and turns each grade into its points with NbrPoints. Index i is item i + 1 of
// the standard's table, the order in which CellMap places the points in G5 to G10.
Points PointsOf(const dadoModelo& modelo)
{
    Points points{};
    const std::array<Grau, 6> grades = GradeModel(modelo);
    for (std::size_t i = 0; i < 6; ++i)
        points[i] = NbrPoints(grades[i]);
    return points;
}

// A calculated record with only what the grading reads: one equation,
// area 2 / typology 3 (part 2 of the standard).
void FillGraded(dadoModelo& m, int nv, int nd, const std::vector<double>& confidences, double f)
{
    dadoRL& rl = m.m_RL;
    rl.Calculado = 1;
    rl.Ne = 1;
    // NeSelec counts from zero: it picks a column of stdt and a row of FCalc. The 0 here matches
    // the single column and single row filled below.
    rl.NeSelec = 0;
    // nv is m, the regressors plus the intercept, so k = nv - 1. The F test then has (nv - 1, nd -
    // nv) degrees of freedom: 4 and 24 give (3, 20).
    rl.NvConsid = nv;
    rl.NdConsid = nd;
    // One row per confidence and one column per equation. The size must be set before the writes,
    // because Eigen does not grow a matrix on element access.
    rl.stdt.resize(static_cast<Eigen::Index>(confidences.size()), 1);
    for (std::size_t i = 0; i < confidences.size(); ++i)
        rl.stdt(static_cast<Eigen::Index>(i), 0) = confidences[i];
    rl.FCalc.resize(1, 1);
    rl.FCalc(0, 0) = f;
    // The two codes together choose the part of the standard, and with it the multiples of m that
    // item 2 asks for. Tests that want part 3 overwrite them with 1 and 10 afterwards.
    m.m_Ident.m_AreaConcentracao = 2;
    m.m_Ident.m_Tipologia = 3;
}

// Part 2, m = 4, n = 24: data 24 >= 6m -> 3; confidences (95, 92, 99, 95):
// largest significance 8 % -> 3; F 10 on (3, 20) lies beyond the 1 %
// critical value 4.94 of the F table -> 3.
TEST(GradeModelGuards, EachFaultTakesOnlyItsOwnItem)
{
    struct Case {
        const char* name;
        // Spoils one thing in a record that is otherwise complete, so a change in the points can
        // come only from that fault.
        std::function<void(dadoRL&)> vary;
        Points points;
    };
    // Items 1, 3 and 4 get 0 in every case. Item 2 depends on m and n alone, item 5 on column
    // NeSelec of stdt, item 6 on row NeSelec of FCalc together with m and n. That is why a
    // negative NeSelec costs items 5 and 6 but leaves item 2 its 3 points.
    const std::vector<Case> cases{
        {"as fitted", [](dadoRL&) {}, {0, 3, 0, 0, 3, 3}},
        // k = 0: 24 >= 6; the one confidence 95 -> s 5; no F test.
        {"NvConsid 1", [](dadoRL& rl) { rl.NvConsid = 1; }, {0, 3, 0, 0, 3, 0}},
        // 4 < 3m = 12: item 2 is graded and gets none; no residual freedom.
        {"NdConsid = NvConsid", [](dadoRL& rl) { rl.NdConsid = 4; }, {0, 0, 0, 0, 3, 0}},
        {"F NaN", [](dadoRL& rl) { rl.FCalc(0, 0) = kNaN; }, {0, 3, 0, 0, 3, 0}},
        {"F negative", [](dadoRL& rl) { rl.FCalc(0, 0) = -1; }, {0, 3, 0, 0, 3, 0}},
        // An exact fit: no points rather than the highest.
        {"F infinite", [](dadoRL& rl) { rl.FCalc(0, 0) = kInf; }, {0, 3, 0, 0, 3, 0}},
        {"NeSelec beyond FCalc",
         [](dadoRL& rl) {
             // Equation 1 gets its confidences but no F: stdt grows to two columns while FCalc
             // keeps its one row. conservativeResize keeps column 0 but leaves the new column
             // uninitialised, hence the copy. Item 5 keeps its 3 points and only item 6 loses
             // them.
             rl.NeSelec = 1;
             rl.stdt.conservativeResize(4, 2);
             rl.stdt.col(1) = rl.stdt.col(0);
         },
         {0, 3, 0, 0, 3, 0}},
        {"the intercept's confidence NaN", [](dadoRL& rl) { rl.stdt(0, 0) = kNaN; }, {0, 3, 0, 0, 0, 3}},
        {"a regressor's confidence NaN", [](dadoRL& rl) { rl.stdt(2, 0) = kNaN; }, {0, 3, 0, 0, 0, 3}},
        {"stdt without column NeSelec",
         [](dadoRL& rl) {
             // The mirror of the case above: FCalc has a row for equation 1 and stdt has no column
             // for it. A plain resize does not preserve the old F, so both rows are written again.
             rl.NeSelec = 1;
             rl.FCalc.resize(2, 1);
             rl.FCalc << 10, 10;
         },
         {0, 3, 0, 0, 0, 3}},
        {"stdt with m - 1 rows", [](dadoRL& rl) { rl.stdt.conservativeResize(3, 1); }, {0, 3, 0, 0, 0, 3}},
        {"negative NeSelec", [](dadoRL& rl) { rl.NeSelec = -1; }, {0, 3, 0, 0, 0, 0}},
    };
    // Each case starts from a new model, so no fault carries over into the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dadoModelo m;
        FillGraded(m, 4, 24, {95, 92, 99, 95}, 10);
        // Must come after FillGraded, which would otherwise overwrite the fault.
        c.vary(m.m_RL);
        EXPECT_EQ(PointsOf(m), c.points);
    }

    // m = 3: the intercept at 75 makes the largest significance 25 % -> 1;
    // 24 >= 18 -> 3; F 10 on (2, 21) beyond the 1 % value 5.78 -> 3.
    dadoModelo intercept;
    // 25 % is above the 20 % limit of grade II and within the 30 % of grade I, which gives the 1
    // point.
    FillGraded(intercept, 3, 24, {95, 92, 75}, 10);
    EXPECT_EQ(PointsOf(intercept), (Points{0, 3, 0, 0, 1, 3}));

    // Not calculated: nothing is graded, whatever the tables hold.
    dadoModelo off;
    // The same values earn 3 points on items 2, 5 and 6 in the first case above, so the zeros that
    // follow come from Calculado alone.
    FillGraded(off, 4, 24, {95, 92, 99, 95}, 10);
    off.m_RL.Calculado = 0;
    EXPECT_EQ(PointsOf(off), (Points{}));
    // With Calculado at 0, an empty stdt and a negative NvConsid must be harmless as well: the
    // result has to be the same six zeros.
    off.m_RL.stdt.resize(0, 0);
    off.m_RL.NvConsid = -3;
    EXPECT_EQ(PointsOf(off), (Points{}));
}

// NIST StRD Longley, the certified fit (6 regressors and the intercept, 16
// data): confidences 100 (1 - p) of the certified t values, F 330.285...
// on (6, 9), P about 4.98e-8 % -> 3. The smallest confidence 13.69 makes
// the largest significance 86.3 % -> 0. Data: part 2 needs 3m = 21 for
// grade I -> 0; part 3 needs 2m = 14 <= 16 -> 1.
TEST(GradeModelGuards, CertifiedLongleyFit)
{
    // m is 7 here, so F has (7 - 1, 16 - 7) = (6, 9) degrees of freedom. The largest significance,
    // 100 - 13.69 = 86.31 %, is far above the 30 % limit of grade I.
    dadoModelo m;
    FillGraded(m, 7, 16,
               {13.68591671908, 68.7318938907297, 99.7464908265889, 99.9055633235838, 17.3788204236347,
                99.696319665837, 99.6439596336274},
               330.285339234588);
    // P = I_x(9/2, 6/2) at x = 9 / (9 + 6 F), Simpson's rule on the beta
    // density by hand: 4.98403e-8 %.
    EXPECT_NEAR(ModelSignificance(m) * 100.0, 4.98403e-8, 1e-5 * 4.98403e-8);
    EXPECT_EQ(PointsOf(m), (Points{0, 0, 0, 0, 0, 3}));
    // Only the codes change, so the fit and its significances stay as they were. Item 2 moves from
    // 0 to 1 because 16 data reach 2m = 14 in part 3, though not the 3m = 21 of its grade II.
    m.m_Ident.m_AreaConcentracao = 1;
    m.m_Ident.m_Tipologia = 10;
    EXPECT_EQ(PointsOf(m), (Points{0, 1, 0, 0, 0, 3}));
}

// ---- the sheet --------------------------------------------------------

const sheetio::Style& GradingLook(const std::string& name)
{
    // Compares the text of the names and returns a reference into the palette, so GradingPalette
    // has to hand out a list that outlives the call.
    for (const GradingStyleEntry& entry : GradingPalette())
        if (name == entry.name)
            return entry.look;
    // Names that the grading palette lacks are looked up among the report's other styles.
    return Look(name);
}

// Keyed by cell. The texts are compared character by character, so the double spaces, the trailing
// blanks and the line breaks count. CellMap reads both maps with at(), so a key present in one and
// absent from the other would throw for that variant.
const std::map<std::string, std::string> kPart3Texts{
    {"C5", "Caracterização do bem avaliando"},
    {"D5", "Completa quanto às variáveis consideradas influenciantes a priori"},
    {"E5", "Completa quanto às variáveis utilizadas no modelo"},
    {"F5", "Adoção de situação paradigma"},
    {"C6", "Quantidade mínima de dados efetivamente utilizados"},
    {"D6", "4 (k+1), onde k é o número de variáveis independentes"},
    {"E6", "3 (k+1), onde k é o número de variáveis independentes"},
    {"F6", "2 (k+1), onde k é o número de variáveis independentes"},
    {"C7", "Apresentação dos dados"},
    {"D7", "Todos os dados e variáveis analisados na modelagem, com foto"},
    {"E7", "Todos os dados e variáveis analisados na modelagem"},
    {"F7", "Atributos relativos aos dados e variáveis efetivamente utilizados no modelo"},
    {"E8", "Admitida para apenas uma variável, desde que: \n"
           "a) as medidas das características do imóvel avaliando não sejam superiores ao dobro do limite "
           "amostral superior, nem inferiores à metade do limite amostral inferior, \n"
           "b) o valor estimado não ultrapasse 20% do valor calculado no limite da fronteira amostral, "
           "para a referida variável"},
    {"F8", "Admitida, desde que: \n"
           "a)  as medidas das características do imóvel avaliando não sejam superiores ao dobro do "
           "limite amostral superior, nem inferiores à metade do limite amostral inferior \n"
           " b)  o valor estimado não ultrapasse 30 % do valor calculado no limite da fronteira amostral, "
           "para as referidas variáveis, de per si e simultaneamente, e em módulo "},
    {"D15", "2, 5 e 6 no grau III e os demais no mínimo no grau II"},
    {"E15", "2, 5 e 6 no mínimo no grau II e os demais no mínimo no grau I"},
};

// The same sixteen cells as in the part 3 map. Apart from wording, the multiples of (k+1) are
// higher, 6, 4 and 3 against 4, 3 and 2, and the compulsory items in row 15 include item 4.
const std::map<std::string, std::string> kPart2Texts{
    {"C5", "Caracterização do imóvel avaliando"},
    {"D5", "Completa quanto a todas as variáveis analisadas"},
    {"E5", "Completa quanto às variáveis utilizadas no modelo"},
    {"F5", "Adoção de situação paradigma"},
    {"C6", "Quantidade mínima de dados de mercado, efetivamente utilizados"},
    {"D6", "6 (k+1), onde k é o número de variáveis independentes"},
    {"E6", "4 (k+1), onde k é o número de variáveis independentes"},
    {"F6", "3 (k+1), onde k é o número de variáveis independentes"},
    {"C7", "Identificação dos dados de mercado"},
    {"D7", "Apresentação de informações relativas a todos os dados e variáveis analisados na modelagem, "
           "com foto e características observadas pelo autor do laudo"},
    {"E7", "Apresentação de informações relativas a todos os dados e variáveis analisados na modelagem"},
    {"F7", "Apresentação de informações relativas aos dados e variáveis efetivamente utilizados no modelo"},
    {"E8", "Admitida para apenas uma variável, desde que: a) as medidas das características do imóvel "
           "avaliando não sejam superiores a 100% do limite amostral superior, nem inferiores à metade "
           "do limite amostral inferior, b) o valor estimado não ultrapasse 15% do valor calculado no "
           "limite da fronteira amostral, para a referida variável"},
    {"F8", "Admitida, desde que:\n"
           "a)  as medidas das características do imóvel avaliando não sejam superiores a \n"
           "100 % do limite amostral superior, nem inferiores à metade do limite amostral inferior\n"
           "b)  o valor estimado não ultrapasse 20 % do valor calculado no limite da fronteira amostral, "
           "para as referidas variáveis, de per si e simultaneamente, e em módulo "},
    {"D15", "2, 4, 5 e 6 no grau III e os demais no mínimo no grau II"},
    {"E15", "2, 4, 5 e 6 no mínimo no grau II e os demais no mínimo no grau I"},
};

// Items 5 and 6 read the same in both parts, so their texts stay out of the two maps.
const char* const kItem5 =
    "Nível de significância (somatório do valor das duas caudas) máximo para a rejeição da hipótese nula "
    "de cada regressor (teste bicaudal)";
const char* const kItem6 =
    "Nível de significância máximo admitido para a rejeição da hipótese nula do modelo através do teste F "
    "de Snedecor";

// One cell of B3:G18: a text (the variant's when `variant`), an integer,
// a number or the sum formula, with its style.
struct Expected {
    // An owned string, because CellMap puts some references together at run time from a column and
    // a row.
    std::string ref;
    Type type;
    // For a formula cell this is the formula itself, with its leading equals sign.
    std::string text;
    // The value of an integer or real cell, and for a formula the cached result. It is 0 and
    // unchecked for texts.
    double number;
    // A style name, not an index: GradingLook resolves it when the cell is compared.
    const char* style;
};

// Lists each cell of B3:G18 for one part of the standard. The sum is passed in rather than added
// up from p, so each test states it on its own and an error in the points cannot hide in it.
std::vector<Expected> CellMap(bool part3, const Points& p, int sum)
{
    const auto& v = part3 ? kPart3Texts : kPart2Texts;
    // An empty text stands for a cell that exists only for its style. ExpectCellMap accepts such a
    // cell whether it is stored as Text or as Empty.
    const auto T = [](std::string ref, std::string text, const char* style) {
        return Expected{ref, Type::Text, std::move(text), 0, style};
    };
    const auto I = [](const char* ref, double n, const char* style) {
        return Expected{ref, Type::Int, "", n, style};
    };
    // Real cells hold the significance limits as fractions: 0.1 appears as 10 % through the
    // style's number format.
    const auto N = [](const char* ref, double n, const char* style) {
        return Expected{ref, Type::Real, "", n, style};
    };
    // Takes the text stored under the cell's own reference, so a text cannot end up at another
    // cell by mistake. A missing key throws instead of giving an empty text.
    const auto V = [&](const char* ref, const char* style) { return T(ref, v.at(ref), style); };
    std::vector<Expected> cells{
        T("B3", "Item", "gradeHeader"), T("C3", "Descrição", "gradeHeader"), T("D3", "Grau", "gradeHeader"),
        T("E3", "", "gradeHeader"), T("F3", "", "gradeHeader"), T("G3", "Pontos obtidos", "gradeHeader"),
        T("B4", "", "gradeHeader"), T("C4", "", "gradeHeader"), T("D4", "III", "gradeHeader"),
        T("E4", "II", "gradeHeader"), T("F4", "I", "gradeHeader"), T("G4", "", "gradeHeader"),
        I("B5", 1, "gradeHeader"), V("C5", "reportCriterionText"), V("D5", "reportCriterionText"),
        V("E5", "reportCriterionText"), V("F5", "reportCriterionText"), I("G5", p[0], "gradeFirstPoints"),
        I("B6", 2, "gradeItemNumber"), V("C6", "gradeItemText"), V("D6", "gradeIIIText"),
        V("E6", "gradeIIText"), V("F6", "reportCriterionText"), I("G6", p[1], "gradePoints"),
        I("B7", 3, "gradeItemNumber"), V("C7", "gradeItemText"), V("D7", "gradeText"), V("E7", "gradeText"),
        V("F7", "gradeText"), I("G7", p[2], "gradePoints"),
        I("B8", 4, "gradeItemNumber"), T("C8", "Extrapolação", "gradeItemText"),
        T("D8", "Não admitida", part3 ? "gradeItemText" : "gradeIIIText"),
        V("E8", part3 ? "gradeItemText" : "gradeIIText"), V("F8", part3 ? "gradeItemText" : "gradeText"),
        I("G8", p[3], "gradePoints"),
        I("B9", 5, "gradeItemNumber"), T("C9", kItem5, "gradeItemText"), N("D9", 0.1, "gradeIIIPercent"),
        N("E9", 0.2, "gradeIIPercent"), N("F9", 0.3, "gradeIPercent"), I("G9", p[4], "gradePoints"),
        I("B10", 6, "gradeItemNumber"), T("C10", kItem6, "gradeItemText"), N("D10", 0.01, "gradeIIIPercent"),
        N("E10", 0.02, "gradeIIPercent"), N("F10", 0.05, "gradeIPercent"), I("G10", p[5], "gradePoints"),
        T("B13", "Graus", "gradeHeader"), T("C13", "", "gradeHeader"), T("D13", "III", "gradeHeader"),
        T("E13", "II", "gradeHeader"), T("F13", "I", "gradeHeader"), T("G13", "Soma", "gradeHeader"),
        T("B14", "Pontos Mínimos", "gradeLabelLeft"), T("C14", "", "gradeLabelRight"),
        I("D14", part3 ? 15 : 16, "gradeMinimumPoints"), I("E14", part3 ? 9 : 10, "gradeMinimumPoints"),
        I("F14", 6, "gradeMinimumPoints"), Expected{"G14", Type::Formula, "=SUM(G5:G10)", double(sum), "gradeSum"},
        T("B15", "Itens obrigatórios", "gradeLabelLeft"), T("C15", "", "gradeLabelRight"),
        V("D15", "gradeIIIText"), V("E15", "gradeIIText"), T("F15", "Todos, no mínimo no grau I", "gradeText"),
        T("G15", "", "gradeBlank"),
        T("B16", "Grau de Fundamentação do Laudo", "gradeResultLabel"), T("C16", "", "gradeResultLabel"),
        T("D16", "", "gradeResultLabel"), T("E16", "", "gradeResultLabel"), T("F16", "", "gradeResultLabel"),
        T("G16", "", "gradeText"),
        T("B18", "Verificar:", "gradeText"), T("C18", "micronumerosidade", "gradeText"),
        T("D18", "extrapolação", "gradeText"), T("E18", "", "gradeBlank"), T("F18", "", "gradeBlank"),
        T("G18", "", "gradeBlank"),
    };
    // The spacer rows hold styled empty cells, which count in the sheet's cell total. The thirteen
    // rows above give 78 cells and these three give 18, so a full map has 96.
    for (const char* row : {"11", "12", "17"})
        for (const char* col : {"B", "C", "D", "E", "F", "G"})
            cells.push_back(T(std::string(col) + row, "", "gradeBlank"));
    return cells;
}

// The grading sheet of a record built by hand, written alone as the frame
// writes it last.
class GradingSheet : public ::testing::Test {
protected:
    // Call it after modelo is filled. It may be called again after a change: each call makes a new
    // context, so nothing of the earlier workbook remains.
    void Build()
    {
        ctx = std::make_unique<ReportContext>(dados, modelo);
        // The fixture names the sheet itself, so the names seen in these tests do not show what
        // the whole export chooses. GradingFrame covers that.
        const bool part3 = NbrStandardPart(modelo.m_Ident.m_AreaConcentracao, modelo.m_Ident.m_Tipologia) == 3;
        // WriteGradingSheet receives only the context, so the sheet's index and the palette have
        // to be in place there before it runs.
        ctx->sheets.grading = ctx->book.AddWorksheet(part3 ? "NBR 14653-3" : "NBR 14653-2");
        MakeMainPalette(*ctx);
        WriteGradingSheet(*ctx);
    }
    // Needs a Build first, since ctx is null until then.
    const sheetio::Sheet& Sheet() const { return ctx->book.Workbook().sheet(ctx->sheets.grading); }

    // Checks each expected cell for style, type and content, then the number of cells. Without the
    // count, a stray cell outside the map would go unnoticed.
    void ExpectCellMap(const std::vector<Expected>& cells)
    {
        const sheetio::Workbook& wb = ctx->book.Workbook();
        for (const Expected& e : cells) {
            SCOPED_TRACE(e.ref);
            const auto [row, col] = Cell(e.ref);
            const sheetio::Cell* cell = Sheet().find(row, col);
            // A failed ASSERT leaves this helper before the pointer is used. It does not stop the
            // calling test, which goes on with its next statement.
            ASSERT_NE(cell, nullptr);
            // Compares the looks by value, because the index kept in a cell has meaning only
            // within its own workbook.
            EXPECT_EQ(wb.style(cell->style), GradingLook(e.style)) << e.style;
            switch (e.type) {
            case Type::Text:
                EXPECT_TRUE(cell->type == Type::Text || cell->type == Type::Empty);
                EXPECT_EQ(cell->text, e.text);
                break;
            case Type::Formula:
                ASSERT_EQ(cell->type, Type::Formula);
                EXPECT_EQ(cell->formula, e.text);
                // The in-memory formula must already carry its result as a real number. Exact
                // equality is fine here, as small whole sums are exact in a double.
                EXPECT_EQ(cell->cached, Type::Real);
                EXPECT_EQ(cell->number, e.number);
                break;
            default:
                // Covers the integer and the real cells. The type must match exactly, so a whole
                // number stored as Real fails.
                EXPECT_EQ(cell->type, e.type);
                EXPECT_EQ(cell->number, e.number);
            }
        }
        EXPECT_EQ(Sheet().cellCount(), cells.size());
    }

    dadoModelo modelo;
    CDados_Ameldo dados;
    // Declared after the two records it is built from, so it is destroyed before them.
    std::unique_ptr<ReportContext> ctx;
};

// m = 4, n = 16, confidences (95, 92, 99, 75), F 10 on (3, 12), P 0.1386 %
// (below the 1 % critical value 5.95 of the F table). Part 2: 16 >= 4m ->
// 2; largest significance 25 % -> 1; F -> 3; sum 6. Part 3: 16 >= 4m -> 3,
// sum 7.
TEST_F(GradingSheet, CellMapOfBothVariants)
{
    // 16 data lie exactly on a limit in both parts, 4m = 16, which is grade II in part 2 and grade
    // III in part 3. The test therefore also pins that reaching a limit is enough.
    FillGraded(modelo, 4, 16, {95, 92, 99, 75}, 10);
    // P = I_x(12/2, 3/2) at x = 12 / (12 + 3 F), Simpson's rule on the beta
    // density by hand: 0.1385907 %.
    EXPECT_NEAR(ModelSignificance(modelo) * 100.0, 0.1385907, 1e-6);
    Build();
    EXPECT_EQ(Sheet().name(), "NBR 14653-2");
    ExpectCellMap(CellMap(false, {0, 2, 0, 0, 1, 3}, 6));

    // The record stays as it is and only the codes change. Item 2 goes from 2 to 3 and the sum
    // from 6 to 7.
    modelo.m_Ident.m_AreaConcentracao = 1;
    modelo.m_Ident.m_Tipologia = 10;
    Build();
    EXPECT_EQ(Sheet().name(), "NBR 14653-3");
    ExpectCellMap(CellMap(true, {0, 3, 0, 0, 1, 3}, 7));
}

// The table is drawn in full even without a calculation: the same 96 cells, with 0 in G5 to G10
// and a cached sum of 0.
TEST_F(GradingSheet, NotCalculatedGetsTheWholeTableWithNoPoints)
{
    FillGraded(modelo, 4, 16, {95, 92, 99, 75}, 10);
    modelo.m_RL.Calculado = 0;
    Build();
    ExpectCellMap(CellMap(false, {}, 0));
}

TEST_F(GradingSheet, HeightsMergesAndWidths)
{
    FillGraded(modelo, 4, 16, {95, 92, 99, 75}, 10);
    Build();
    // The whole map is compared, so a height set on any other row, such as the spacer rows 11, 12
    // and 17, would fail too.
    EXPECT_EQ(Sheet().rowHeights(), (std::map<std::uint32_t, double>{{3, 30}, {5, 38}, {6, 38}, {7, 102},
                                                                       {8, 229}, {9, 76}, {10, 63}, {14, 30},
                                                                       {15, 38}, {16, 60}}));
    std::vector<std::array<std::uint32_t, 4>> merges;
    for (const sheetio::MergeRange& m : Sheet().merges())
        merges.push_back({m.range.firstRow, m.range.firstCol, m.range.lastRow, m.range.lastCol});
    // Rows and columns count from 1, so {15, 2, 15, 3} is B15:C15. The vectors are compared in
    // order, which means that merging the same ranges in another sequence fails.
    EXPECT_EQ(merges, (std::vector<std::array<std::uint32_t, 4>>{{15, 2, 15, 3},
                                                                 {16, 2, 16, 6},
                                                                 {3, 7, 4, 7},
                                                                 {3, 2, 4, 2},
                                                                 {3, 3, 4, 3},
                                                                 {3, 4, 3, 6},
                                                                 {13, 2, 13, 3},
                                                                 {14, 2, 14, 3}}));
    std::map<std::uint32_t, double> widths;
    // A column that has settings but no width shows up as -1 and so cannot pass for one of the
    // expected widths.
    for (const auto& [col, setting] : Sheet().columns())
        widths[col] = setting.width.value_or(-1);
    // Widths as set in memory, for columns A to G. In the file they appear with 0.7109375 added:
    // the test that reads it back expects 22.7109375 for C.
    EXPECT_EQ(widths, (std::map<std::uint32_t, double>{{1, 9}, {2, 9}, {3, 22}, {4, 20}, {5, 20}, {6, 20}, {7, 9}}));
}

// The palette as the standard's table draws it: every style Calibri 11,
// vertically centred and wrapped; a few looks spelt out.
TEST_F(GradingSheet, PaletteLooks)
{
    const std::vector<GradingStyleEntry>& palette = GradingPalette();
    // CellMap uses seventeen different names that begin with grade, the same number as the palette
    // has entries.
    ASSERT_EQ(palette.size(), 17u);
    // Together with the check of the last name, this pins the two ends of the palette's order. A
    // style appended at the end fails here and in the count.
    EXPECT_STREQ(palette.front().name, "gradeHeader");
    EXPECT_STREQ(palette.back().name, "gradeIIPercent");
    for (const GradingStyleEntry& e : palette) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.look.fontName, "Calibri");
        EXPECT_EQ(e.look.fontSize, 11.0);
        EXPECT_EQ(e.look.vAlign, sheetio::VAlign::Centre);
        EXPECT_TRUE(e.look.wrap);
        EXPECT_TRUE(e.look.fontColour.has_value());
    }
    const sheetio::Border black{true, 0x000000u};
    const sheetio::Border none{};
    const sheetio::Style& first = GradingLook("gradeFirstPoints");
    // std::tie compares the four edges in one expression. This look has no top edge and a black
    // line on the other three.
    EXPECT_EQ(std::tie(first.top, first.bottom, first.left, first.right), std::tie(none, black, black, black));
    EXPECT_EQ(first.fill, sheetio::Colour(0xC5D8F0));
    const sheetio::Style& header = GradingLook("gradeHeader");
    EXPECT_TRUE(header.bold);
    EXPECT_EQ(header.fontColour, sheetio::Colour(0xFFFFFF));
    EXPECT_EQ(header.fill, sheetio::Colour(0xA5A5A5));
    EXPECT_EQ(header.hAlign, sheetio::HAlign::Centre);
    // Two names for one look: changing one of them alone breaks this check. The same holds for the
    // pair on the next line.
    EXPECT_EQ(GradingLook("gradeHeader"), GradingLook("gradeItemNumber"));
    EXPECT_EQ(GradingLook("gradeMinimumPoints"), GradingLook("gradeResultLabel"));
    // A percent format on a style that CellMap gives only to text cells, such as D6. It does not
    // alter how a text is shown.
    EXPECT_EQ(GradingLook("gradeIIIText").numberFormat, "0%");
    EXPECT_EQ(GradingLook("gradeIIIText").hAlign, sheetio::HAlign::General);
    const sheetio::Style& blank = GradingLook("gradeBlank");
    EXPECT_EQ(std::tie(blank.top, blank.bottom, blank.left, blank.right), std::tie(none, none, none, none));
}

// Through the frame: the stored codes choose the variant, and the eighth
// sheet carries the fixture's grades (m = 3, n = 30 >= 18 -> 3;
// confidences (99.9, 97.5, 100) -> s 2.5 -> 3; F 36.5 on (2, 27), far
// beyond the 1 % value 5.49 -> 3; sum 9).
class GradingFrame : public ReportFrameTest {};

TEST_F(GradingFrame, VariantFromTheStoredCodes)
{
    struct Case {
        int area, typology;
        // Both the expected sheet name and the key to the expected minimum in D14.
        const char* name;
    };
    // Only area 1 together with typology 10 selects part 3. The other cases change one code of
    // that pair at a time: area 0, typology 9, area 2.
    for (const Case& c : {Case{1, 10, "NBR 14653-3"}, Case{0, 10, "NBR 14653-2"}, Case{1, 9, "NBR 14653-2"},
                          Case{2, 10, "NBR 14653-2"}}) {
        SCOPED_TRACE(c.name);
        modelo.m_Ident.m_AreaConcentracao = c.area;
        modelo.m_Ident.m_Tipologia = c.typology;
        Build();
        // Sheet indices count from 1. The assertion stops the test before the calls below look for
        // the grading sheet at place 8.
        ASSERT_EQ(ctx->sheets.grading, 8u);
        EXPECT_EQ(Sheet(8).name(), c.name);
        // Checks that the content follows the same choice as the name: 15 points for grade III in
        // part 3, 16 in part 2. The conversion to std::string makes this a comparison of text, not
        // of pointers.
        EXPECT_EQ(Number(8, "D14"), std::string(c.name) == "NBR 14653-3" ? 15 : 16);
    }
    // These read the workbook of the last case, area 2 and typology 10, which is part 2. Its three
    // graded items give the cached sum 3 + 3 + 3 = 9.
    for (const char* ref : {"G6", "G9", "G10"})
        EXPECT_EQ(Number(8, ref), 3) << ref;
    EXPECT_EQ(At(8, "G14")->number, 9);
}

// openpyxl reads the written file: the sheet's name and place and samples
// of every kind of look.
TEST_F(GradingFrame, FileReadBackByOpenpyxl)
{
    for (const bool part3 : {false, true}) {
        SCOPED_TRACE(part3);
        // The codes must be set before the export. ExportToExcel is handed dados and not modelo,
        // so the test relies on them being read through it.
        modelo.m_Ident.m_AreaConcentracao = part3 ? 1 : 2;
        modelo.m_Ident.m_Tipologia = part3 ? 10 : 3;
        const auto path = dir / (part3 ? "nbr3.xlsx" : "nbr2.xlsx");
        ExportToExcel(dados, path, {catalogue, {}, {}});
        const std::string name = part3 ? "NBR 14653-3" : "NBR 14653-2";
        // The expectations for the checker, with placeholders between @ signs for what differs
        // between the parts or repeats. The raw string needs its j delimiter because the text of
        // the SUM formula contains a closing parenthesis followed by a quote, which would end a
        // plain raw string.
        std::string json = R"j({
          "sheets": ["Modelo", "Resultados", "Variáveis", "Dados", "Residuos", "Aderência", "Estimativas", "@NAME@"],
          "per_sheet": {"@NAME@": {
            "cells": {"B3": "Item", "G3": "Pontos obtidos", "B5": 1, "D9": 0.1, "F10": 0.05,
                      "G14": "=SUM(G5:G10)", "D14": @D14@, "B18": "Verificar:"},
            "cached": {"G14": 9, "G6": 3, "G9": 3, "G10": 3},
            "attrs": {
              "B3": {"font.b": true, "font.color.rgb": "FFFFFFFF", "fill.patternType": "solid",
                     "fill.fgColor.rgb": "FFA5A5A5", @EDGES@},
              "G5": {"fill.fgColor.rgb": "FFC5D8F0", "border.top.style": null, "border.bottom.style": "thin",
                     "border.left.style": "thin", "border.right.style": "thin"},
              "C5": {"border.top.style": null, "border.bottom.style": "thin", "border.left.style": "thin",
                     "border.right.style": "thin"},
              "C6": {"border.left.style": null, "border.top.style": "thin", "border.right.style": "thin"},
              "D9": {"fill.fgColor.rgb": "FFC2D59A", "number_format": "0%"},
              "E9": {"fill.fgColor.rgb": "FFFFFF00", "number_format": "0%"},
              "G14": {"fill.fgColor.rgb": "FFFFC000"},
              "B11": {"border.top.style": null, "border.left.style": null},
              "D8": @D8@,
              "C9": {"font.name": "Calibri", "font.sz": 11.0, "alignment.vertical": "center",
                     "alignment.wrap_text": true},
              "G16": {"font.name": "Calibri", "font.sz": 11.0},
              "F15": {"font.name": "Calibri", "font.sz": 11.0}
            },
            "storedAttrs": {
              "E3": {"fill.fgColor.rgb": "FFA5A5A5", "font.name": "Calibri", "font.sz": 11.0, @EDGES@},
              "B14": {"border.right.style": null, "border.left.style": "thin", "border.top.style": "thin"},
              "C14": {"border.left.style": null, "border.right.style": "thin", "border.bottom.style": "thin"}
            },
            "merges": ["B15:C15", "B16:F16", "G3:G4", "B3:B4", "C3:C4", "D3:F3", "B13:C13", "B14:C14"],
            "heights": {"3": 30, "8": 229, "16": 60},
            "columnAttrs": {"C": {"width": 22.7109375}, "D": {"width": 20.7109375}, "F": {"width": 20.7109375}}
          }}})j";
        // None of the values contains a placeholder, so the order in which the map yields its keys
        // does not matter.
        const std::map<std::string, std::string> fill{
            {"@NAME@", part3 ? "NBR 14653-3" : "NBR 14653-2"},
            {"@D14@", part3 ? "15" : "16"},
            {"@D8@", part3 ? R"j({"fill.patternType": null})j"
                           : R"j({"fill.patternType": "solid", "fill.fgColor.rgb": "FFC2D59A"})j"},
            {"@EDGES@", R"j("border.top.style": "thin", "border.bottom.style": "thin",
                     "border.left.style": "thin", "border.right.style": "thin",
                     "border.top.color.rgb": "FF000000", "border.bottom.color.rgb": "FF000000",
                     "border.left.color.rgb": "FF000000", "border.right.color.rgb": "FF000000")j"},
        };
        // Replaces every occurrence, as @NAME@ and @EDGES@ appear more than once. The search
        // resumes behind the inserted value, so inserted text is not scanned again and the loop
        // ends.
        for (const auto& [key, value] : fill)
            for (std::size_t at = json.find(key); at != std::string::npos; at = json.find(key, at + value.size()))
                json.replace(at, key.size(), value);
        const auto run = RunXlsxChecker(path, json);
        // An empty result is taken to mean that openpyxl is not installed. The skip returns from
        // the whole test, so the part 3 round is not tried either and run is not dereferenced.
        if (!run)
            GTEST_SKIP() << "python3-openpyxl não instalado (scripts/setup o instala)";
        // The checker's output is added to the failure message, since the status alone does not
        // say which expectation failed.
        EXPECT_EQ(run->status, 0) << run->output;
    }
}

}  // namespace
}  // namespace exporting::test
