// Sheet "Modelo": the identification, counts, merges and layout, the fit
// figures of the selected equation, and the catalogue's area and typology.
#include "ReportFrameSupport.h"

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

namespace exporting::test {
namespace {

using Type = sheetio::Cell::Type;

// One expected cell: where it is, what it holds and how it looks. ExpectCells picks the kind of
// check from the text field, so a cell meant to hold an empty string cannot be listed here; it
// would be checked as a number. A row that leaves format out demands an empty number format, not
// just any.
struct Expected {
    const char* ref;
    std::string text;  // empty: a number
    double number;
    const char* style;
    // The number format the style carries for this cell: counts are whole
    // numbers, figures below 1 show four significant digits.
    const char* format = "";
};

// The cells written whatever the fit, in the area and typology of the
// fixture (2 "Rural", 3 "Gleba").
const std::vector<Expected> kAlways{
    {"A1", "Modelo do Ameldo", 0, "reportTitle"},
    {"A3", "Autor:", 0, "reportPlain"},
    {"B3", "Ana Gonçalves", 0, "reportInfoValue"},
    {"A4", "Modelo:", 0, "reportPlain"},
    {"B4", "Terrenos do Centro", 0, "reportInfoValue"},
    {"A5", "Data de criação:", 0, "reportPlain"},
    {"B5", "17/12/2026", 0, "reportInfoValue"},
    {"A6", "Área de concentração:", 0, "reportPlain"},
    {"B6", "Rural", 0, "reportInfoValue"},
    {"A7", "Tipologia em estudo:", 0, "reportPlain"},
    {"B7", "Gleba", 0, "reportInfoValue"},
    {"A9", "Descrição do modelo:", 0, "reportSectionLabel"},
    {"A10", "Lotes urbanos vendidos em 2026.", 0, "reportParagraph"},
    {"A15", "Dados do modelo:", 0, "reportLabel"},
    {"B15", "", 30, "reportValue", "###,###,###0"},
    {"A16", "Dados utilizados:", 0, "reportLabel"},
    {"B16", "", 30, "reportValue", "###,###,###0"},
    {"A17", "Variáveis do modelo:", 0, "reportLabel"},
    {"B17", "", 3, "reportValue", "###,###,###0"},
};

// Only when calculated, NeSelec 1: CorrReg 0.9 (squared 0.81), CorrEst
// 0.85 (0.7225), DPReg 0.5, DPEst 12.5; normality 67.9, 90.2, 95.0
// truncated.
const std::vector<Expected> kCalculated{
    {"A18", "Variáveis utilizadas:", 0, "reportLabel"},
    {"B18", "", 3, "reportValue", "###,###,###0"},
    {"B20", "Regressão ", 0, "reportBlockHeader"},
    {"D20", "Estimativa", 0, "reportBlockHeader"},
    {"A21", "Coef. de correlação", 0, "reportLabel"},
    {"B21", "", 0.9, "reportValue", "###,###,###0.0000"},
    {"D21", "", 0.85, "reportValue", "###,###,###0.0000"},
    {"A22", "Coef. de determinação", 0, "reportLabel"},
    {"B22", "", 0.81, "reportValue", "###,###,###0.0000"},
    {"D22", "", 0.7225, "reportValue", "###,###,###0.0000"},
    {"A23", "Desvio padrão", 0, "reportLabel"},
    {"B23", "", 0.5, "reportValue", "###,###,###0.0000"},
    {"D23", "", 12.5, "reportValue", "###,###,###0.00"},
    {"A25", "Normalidade:", 0, "reportNormalityLabel"},
    {"B25", "[ 67, 90, 95]", 0, "reportColumnHeader"},
};

using Block = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::string>;

class ModeloSheet : public ReportFrameTest {
protected:
    // Checks a table against the built sheet, so Build has to run first. A failed ASSERT returns
    // from this helper only: the remaining rows of that table go unchecked, while the calling test
    // carries on with its next statement.
    void ExpectCells(const std::vector<Expected>& expected)
    {
        const auto s = ctx->sheets.modelo;
        for (const Expected& e : expected) {
            SCOPED_TRACE(e.ref);
            const sheetio::Cell* cell = At(s, e.ref);
            ASSERT_NE(cell, nullptr);
            if (e.text.empty()) {
                ASSERT_TRUE(cell->type == Type::Int || cell->type == Type::Real);
                // The tolerance is for derived figures: a product such as 0.85 * 0.85 may differ
                // from the literal 0.7225 in its last bits.
                EXPECT_NEAR(cell->number, e.number, 1e-12);
            } else {
                EXPECT_EQ(Text(s, e.ref), e.text);
            }
            sheetio::Style look = Look(e.style);
            // The number format of the copied look is replaced because one style serves several
            // formats: reportValue is expected with no decimals in B15, two in D23 and four in
            // B21.
            look.numberFormat = e.format;
            EXPECT_EQ(StyleAt(s, e.ref), look);
        }
    }

    // Gathers the merged ranges as {first row, first column, last row, last column, style name},
    // in a set so that their order does not matter. The style is the merge's own and can differ
    // from that of its first cell: B20:C20 gives reportValue although B20 is a reportBlockHeader.
    std::set<Block> Merges() const
    {
        std::set<Block> merges;
        const sheetio::Workbook& wb = ctx->book.Workbook();
        for (const sheetio::MergeRange& m : Sheet(ctx->sheets.modelo).merges()) {
            std::string style;
            // Turns the style id back into a palette name by comparing whole looks. With no match
            // the name stays empty, and the merge then equals none of the blocks the tests expect.
            for (const ReportStyleEntry& entry : MainPalette())
                if (wb.style(m.style) == entry.look)
                    style = entry.name;
            merges.insert({m.range.firstRow, m.range.firstCol, m.range.lastRow, m.range.lastCol, style});
        }
        return merges;
    }
};

TEST_F(ModeloSheet, NotCalculatedStopsAtRow17WithItsMergesAndLayout)
{
    modelo.m_RL.Calculado = 0;
    Build();
    const auto s = ctx->sheets.modelo;
    ExpectCells(kAlways);
    // The exact count makes the table exhaustive: its 19 cells and no others. It also shows that a
    // merge stores no blank cells, since A10:G13 adds only A10.
    EXPECT_EQ(Sheet(s).cellCount(), kAlways.size());
    EXPECT_EQ(Sheet(s).usedRange()->lastRow, 17u);
    EXPECT_EQ(Merges(), (std::set<Block>{{1, 1, 1, 7, "reportPlain"},
                                         {10, 1, 13, 7, "reportValue"},
                                         {15, 2, 15, 3, "reportValue"},
                                         {16, 2, 16, 3, "reportValue"},
                                         {17, 2, 17, 3, "reportValue"}}));

    // Columns A 25, B 14, D 10, E 10, F 5, G 4, H 5 in reportPlain; C as
    // the engine makes it.
    const sheetio::Workbook& wb = ctx->book.Workbook();
    const std::vector<std::pair<std::uint32_t, double>> widths{{1, 25}, {2, 14}, {4, 10}, {5, 10},
                                                               {6, 5},  {7, 4},  {8, 5}};
    const auto& columns = Sheet(s).columns();
    EXPECT_EQ(columns.size(), widths.size());
    for (const auto& [col, width] : widths) {
        SCOPED_TRACE(col);
        ASSERT_TRUE(columns.count(col));
        EXPECT_EQ(columns.at(col).width, width);
        EXPECT_EQ(wb.style(columns.at(col).style), Look("reportPlain"));
    }
    EXPECT_FALSE(columns.count(3));
    EXPECT_EQ(Sheet(s).rowHeights(), (std::map<std::uint32_t, double>{{1, 18.0}}));
    EXPECT_EQ(Sheet(s).defaultRowHeight(), 15.0);
}

TEST_F(ModeloSheet, CalculatedAddsTheFitOfTheSelectedEquation)
{
    Build();
    const auto s = ctx->sheets.modelo;
    ExpectCells(kAlways);
    ExpectCells(kCalculated);
    // 19 cells from the first table and 15 from the second, 34 in all.
    EXPECT_EQ(Sheet(s).cellCount(), kAlways.size() + kCalculated.size());
    // The squares are numbers, not formulas; rows 2, 8, 14, 19 and 24 stay empty.
    EXPECT_EQ(At(s, "B22")->type, Type::Real);
    for (std::uint32_t row : {2u, 8u, 14u, 19u, 24u})
        for (std::uint32_t col = 1; col <= 8; ++col)
            EXPECT_EQ(Sheet(s).find(row, col), nullptr) << row << "," << col;

    const std::set<Block> merges = Merges();
    // Five merges stand whatever the fit; the fit adds one in row 18, two in each of rows 20 to 23
    // and one in row 25: 5 + 1 + 8 + 1 = 15. The loop below looks up five of these by position and
    // style.
    EXPECT_EQ(merges.size(), 15u);
    for (const Block& b : std::vector<Block>{{18, 2, 18, 3, "reportValue"}, {20, 2, 20, 3, "reportValue"},
                                            {20, 4, 20, 5, "reportValue"}, {23, 4, 23, 5, "reportValue"},
                                            {25, 2, 25, 5, "reportValue"}})
        EXPECT_TRUE(merges.count(b)) << std::get<0>(b) << "," << std::get<1>(b);
}

TEST_F(ModeloSheet, NormalityTruncatesTowardZeroAndShowsErroForNonFinite)
{
    // Column 1 belongs to the selected equation, as NeSelec counts from 0. 68.99 gives 68 and not
    // 69, -0.5 gives 0 with no minus sign, and NaN gives the word Erro.
    modelo.m_RL.Normalidade.col(1) << 68.99, -0.5, std::nan("");
    Build();
    EXPECT_EQ(Text(ctx->sheets.modelo, "B25"), "[ 68, 0, Erro]");
}

TEST_F(ModeloSheet, AreaByPositionTypologyByAreaAndCode)
{
    // Code 3 means Gleba in area 2 and Apartamento in area 1, so a lookup by code alone would fail
    // here. Area 0 reads the same as 1, area 3 lies past the end and empties both names, and code
    // 10 is not listed under area 2, which empties only the typology.
    struct Case {
        int area, typology;
        const char* areaName;
        const char* typologyName;
    };
    // Typologies: 10 "Terreno" and 3 "Apartamento" in area 1, 3 "Gleba" in
    // area 2; the decoy sheets 2 and 6 are never read.
    for (const Case& c : {Case{2, 3, "Rural", "Gleba"}, Case{0, 10, "Urbana", "Terreno"},
                          Case{1, 3, "Urbana", "Apartamento"}, Case{2, 10, "Rural", ""},
                          Case{3, 3, "", ""}}) {
        SCOPED_TRACE(std::to_string(c.area) + "/" + std::to_string(c.typology));
        modelo.m_Ident.m_AreaConcentracao = c.area;
        modelo.m_Ident.m_Tipologia = c.typology;
        Build();
        EXPECT_EQ(Text(ctx->sheets.modelo, "B6"), c.areaName);
        EXPECT_EQ(Text(ctx->sheets.modelo, "B7"), c.typologyName);
    }
}

TEST_F(ModeloSheet, MissingCatalogueLeavesAreaAndTypologyEmptyAndTheExportCompletes)
{
    // Points at a folder this test does not create. The export runs in full instead of through
    // Build, to show that the absent catalogue costs only the two names: the label in A6 and all
    // eight sheets are still written.
    catalogue = dir / "sem-catalogo" / "ListaVar.dat";
    ExportToExcel(dados, dir / "rel.xlsx", {catalogue, {}, {}});
    const sheetio::Workbook wb = sheetio::ReadWorkbook(dir / "rel.xlsx");
    EXPECT_EQ(wb.sheet(1).readText(6, 1), "Área de concentração:");
    EXPECT_EQ(wb.sheet(1).readText(6, 2), "");
    EXPECT_EQ(wb.sheet(1).readText(7, 2), "");
    EXPECT_EQ(wb.sheetCount(), 8u);
}

}  // namespace
}  // namespace exporting::test
