// The report's sheets "Residuos", "Aderência" and "Estimativas": the fit of
// the selected equation and the estimates of the items, in memory and read
// back from the written file by openpyxl.
//
// Fixture F (FitModelFixture.h): considered (Area, Preco) (1, 3.5), (2, 4.5),
// (3, 7.5), (4, 8.5), the third of five data excluded; y = 2 x + 1, DPReg
// 0.5. Estimates 3, 5, 7, 9; residuals 0.5, -0.5, 0.5, -0.5. Items at
// x = 2.5 (the mean) and 4.5. With x̄ = 2.5 and Sxx = 5, h = 1/4 + (x -
// x̄)²/5: 0.25 and 1.05; t = qt(0.9, 2) = 1.885618083164127 (R).
#include "FitModelFixture.h"
#include "ReportFrameSupport.h"
#include "ReportLayerSupport.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "export/ReportSheetWriters.h"
#include "core/model/Transformacao.h"

namespace exporting::test {
namespace {

using Type = sheetio::Cell::Type;

// Relative 1e-12, as the reference values carry 16 digits.
void ExpectClose(double got, double want, const std::string& where)
{
    // The tolerance shrinks with the wanted value, so a wanted 0 allows no deviation at all.
    EXPECT_NEAR(got, want, 1e-12 * std::abs(want)) << where;
}

// SetUp only fills the model and the data. Each test then varies them and builds the report, and
// the helpers read the result through ctx, so a build must come before any of them is called.
class FitSheets : public ReportFrameTest {
protected:
    void SetUp() override
    {
        // The catalogue file is written before any build, since building the report takes its
        // path.
        catalogue = dir / "ListaVar.dat";
        WriteTestCatalogue(catalogue);
        FillFitModel(modelo, dados);
    }

    // The report of a model the export's check would refuse, built all the
    // same to see what the sheets make of it.
    void BuildUnchecked()
    {
        // Replaces the context, so references to sheets, cells or charts of an earlier report must
        // not be used after this.
        ctx = std::make_unique<ReportContext>(dados, modelo);
        BuildReport(*ctx, catalogue);
    }

    // The three accessors look their sheet up through ctx at each call, so they follow a rebuild
    // where a stored reference would not.
    const sheetio::Sheet& Residuos() const { return Sheet(ctx->sheets.residuos); }
    const sheetio::Sheet& Aderencia() const { return Sheet(ctx->sheets.aderencia); }
    const sheetio::Sheet& Estimativas() const { return Sheet(ctx->sheets.estimativas); }

    // Changes only the dependent's transformation. The coefficients stay, so the fitted values
    // remain 3, 5, 7 and 9, now read on the transformed scale.
    void SetDependent(int code, double p)
    {
        modelo.m_RL.EQ(1, 0) = code;
        modelo.m_RL.grau(1, 0) = p;
    }

    // A missing cell or one without a formula is recorded as a failure and gives an empty string,
    // so the caller's comparison can go on without following a null pointer.
    std::string FormulaAt(ReportWorkbook::SheetRef sheet, const std::string& a1) const
    {
        const sheetio::Cell* cell = At(sheet, a1);
        EXPECT_TRUE(cell && cell->type == Type::Formula) << a1;
        return cell && cell->type == Type::Formula ? cell->formula : std::string();
    }

    // All three conditions matter: a number, another formula or an =NA() with a cached result does
    // not count, and a missing cell gives false.
    bool IsNotAvailable(ReportWorkbook::SheetRef sheet, const std::string& a1) const
    {
        const sheetio::Cell* cell = At(sheet, a1);
        return cell && cell->type == Type::Formula && cell->formula == "=NA()" && cell->cached == Type::Empty;
    }

    // Row 2 and nothing else from column B to G.
    void ExpectResiduosHeaderOnly()
    {
        const std::array<const char*, 6> headers{"Dado",     "Observado",   "Estimado",
                                                 "Resíduo", "Resíduo (%)", "Res. / DP"};
        for (std::size_t c = 0; c < headers.size(); ++c) {
            // Builds the reference from a single column letter: c = 0 gives B2 and c = 5 gives G2.
            // This holds only up to column Z.
            const std::string ref = std::string(1, static_cast<char>('B' + c)) + "2";
            EXPECT_EQ(Text(ctx->sheets.residuos, ref), headers[c]);
            EXPECT_EQ(StyleAt(ctx->sheets.residuos, ref), Look("reportHeader")) << ref;
        }
        // The count equals the headers checked above, which rules out a stray cell anywhere on the
        // sheet.
        EXPECT_EQ(Residuos().cellCount(), headers.size());
        EXPECT_TRUE(Residuos().charts().empty());
        // Column G has a header but no width of its own, so it must be missing from this list.
        ExpectWidths(Residuos(), {{2, 10}, {3, 18}, {4, 18}, {5, 18}, {6, 18}});
        EXPECT_EQ(Text(ctx->sheets.aderencia, "D2"), "Estimado");
        // Aderência is likewise down to its three headers, in B2 to D2.
        EXPECT_EQ(Aderencia().cellCount(), 3u);
        EXPECT_TRUE(Aderencia().charts().empty());
    }

    // Row 2 names from column B, the items' values as the rows hold them from
    // row 5, texts and numbers each in their own order.
    void ExpectItemColumns()
    {
        // The expected values are the stored ones of the fixture's two items, not estimates:
        // column E shows the 0 held for "Preco", while the estimates start at column F.
        const auto s = ctx->sheets.estimativas;
        const std::array<const char*, 4> names{"Endereço", "Area", "Frente", "Preco"};
        for (std::size_t c = 0; c < names.size(); ++c)
            EXPECT_EQ(Text(s, std::string(1, static_cast<char>('B' + c)) + "2"), names[c]);
        EXPECT_EQ(Text(s, "B5"), "Lote 1");
        EXPECT_EQ(Text(s, "B6"), "Lote 2");
        EXPECT_EQ(Number(s, "C5"), 2.5);
        EXPECT_EQ(Number(s, "D5"), 7);
        EXPECT_EQ(Number(s, "E5"), 0);
        EXPECT_EQ(Number(s, "C6"), 4.5);
        EXPECT_EQ(Number(s, "D6"), 8);
        EXPECT_EQ(Number(s, "E6"), 0);
    }

    // Explicit widths, and the column style reportPlain on every one of them.
    void ExpectWidths(const sheetio::Sheet& sheet, const std::map<std::uint32_t, double>& want)
    {
        std::map<std::uint32_t, double> widths;
        const sheetio::Style& plain = Look("reportPlain");
        for (const auto& [col, setting] : sheet.columns()) {
            // A column that carries a style but no width is recorded as -1, which matches no
            // wanted width and so fails the comparison instead of going unnoticed.
            widths[col] = setting.width.value_or(-1);
            EXPECT_EQ(ctx->book.Workbook().style(setting.style), plain) << sheet.name() << " " << col;
        }
        // Comparing the whole maps also catches a column that has a setting but should not.
        EXPECT_EQ(widths, want) << sheet.name();
    }
};

// The sheet rows of the four considered data. They are text so that a column letter can be put in
// front to form a reference.
const std::array<const char*, 4> kFitRows{"4", "5", "6", "7"};

TEST_F(FitSheets, ResiduosOfFixtureF)
{
    Build();
    const auto s = ctx->sheets.residuos;
    // The numbers are those of the data rows, counted from 1. The excluded third row leaves a gap
    // in the numbers but none in the sheet rows, so datum 4 stands in row 6.
    const std::array<int, 4> numbers{1, 2, 4, 5};
    const std::array<double, 4> observed{3.5, 4.5, 7.5, 8.5};
    const std::array<double, 4> estimated{3, 5, 7, 9};
    const std::array<double, 4> residual{0.5, -0.5, 0.5, -0.5};
    // The residual is divided by the observed value, not the estimate: 0.5 / 3.5 = 0.142857 in the
    // first row and -0.5 / 4.5 = -0.111111 in the second.
    const std::array<double, 4> relative{0.142857142857143, -0.111111111111111, 0.0666666666666667,
                                         -0.0588235294117647};
    // Residual over DPReg, so 0.5 / 0.5 = 1 and -0.5 / 0.5 = -1.
    const std::array<double, 4> standardised{1, -1, 1, -1};
    for (std::size_t k = 0; k < 4; ++k) {
        const std::string r = kFitRows[k];
        SCOPED_TRACE("row " + r);
        const sheetio::Cell* b = At(s, "B" + r);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->type, Type::Int);
        EXPECT_EQ(b->number, numbers[k]);
        EXPECT_EQ(Number(s, "C" + r), observed[k]);
        EXPECT_EQ(Number(s, "D" + r), estimated[k]);
        EXPECT_EQ(FormulaAt(s, "E" + r), "=C" + r + "-D" + r);
        EXPECT_EQ(FormulaAt(s, "F" + r), "=(C" + r + "-D" + r + ")/C" + r);
        // The divisor is a reference to the Modelo sheet, not the number 0.5. That cell is checked
        // after the loop, because a shift of its row would make this formula divide by something
        // else.
        EXPECT_EQ(FormulaAt(s, "G" + r), "=(C" + r + "-D" + r + ")/(Modelo!B23)");
        const std::array<std::pair<const char*, double>, 3> cached{
            {{"E", residual[k]}, {"F", relative[k]}, {"G", standardised[k]}}};
        for (const auto& [col, value] : cached) {
            const sheetio::Cell* cell = At(s, col + r);
            ASSERT_NE(cell, nullptr);
            // Formula cells also carry their result, so a reader that does not recalculate still
            // finds a number.
            EXPECT_EQ(cell->cached, Type::Real) << col;
            // The relative residuals are given to 15 digits.
            EXPECT_NEAR(cell->number, value, 1e-14) << col;
        }
        EXPECT_EQ(StyleAt(s, "B" + r), Look("reportInteger"));
        for (const char* col : {"C", "D", "E", "G"})
            EXPECT_EQ(StyleAt(s, col + r), Look("reportNumber")) << col;
        EXPECT_EQ(StyleAt(s, "F" + r), Look("reportPercent"));
    }
    // Six headers and four rows of six cells; row 3 between them holds none.
    EXPECT_EQ(Residuos().cellCount(), 6u + 4u * 6u);
    EXPECT_DOUBLE_EQ(Number(ctx->sheets.modelo, "B23"), 0.5);
    ExpectWidths(Residuos(), {{2, 10}, {3, 18}, {4, 18}, {5, 18}, {6, 18}});

    ASSERT_EQ(Residuos().charts().size(), 1u);
    const sheetio::ScatterChart& chart = Residuos().charts().front();
    // I2, right of the data's columns B:G with H between.
    EXPECT_EQ(chart.row, 2u);
    EXPECT_EQ(chart.col, 9u);
    ASSERT_EQ(chart.series.size(), 1u);
    const sheetio::ChartSeries& series = chart.series.front();
    EXPECT_EQ(series.x.sheet, "Residuos");
    // The x values are D4:D7, the estimates.
    EXPECT_EQ(std::tie(series.x.firstRow, series.x.firstCol, series.x.lastRow, series.x.lastCol),
              std::make_tuple(4u, 4u, 7u, 4u));
    // The y values are G4:G7, the residuals divided by DPReg.
    EXPECT_EQ(std::tie(series.y.firstRow, series.y.firstCol, series.y.lastRow, series.y.lastCol),
              std::make_tuple(4u, 7u, 7u, 7u));
    EXPECT_FALSE(series.lines);
    EXPECT_FALSE(series.linearTrendLine);
    // 3 · 0.98 and 9 · 1.02.
    ExpectClose(chart.xAxis.min.value_or(0), 2.94, "x min");
    ExpectClose(chart.xAxis.max.value_or(0), 9.18, "x max");
    // Only the x axis has fixed bounds; the y axis is left to scale itself.
    EXPECT_FALSE(chart.yAxis.min || chart.yAxis.max);
    for (const sheetio::ChartAxis* axis : {&chart.xAxis, &chart.yAxis}) {
        EXPECT_EQ(axis->numberFontName, "Calibri");
        EXPECT_EQ(axis->numberFontColour, sheetio::Colour(0x000000));
    }
    EXPECT_TRUE(chart.plotArea.border);
    EXPECT_EQ(chart.plotArea.borderColour, sheetio::Colour(0x808080));
    EXPECT_EQ(chart.plotArea.borderWidth, 0.75);
    EXPECT_EQ(chart.plotArea.fill, sheetio::Colour(0xFFFFFF));
    EXPECT_FALSE(chart.chartArea.border);
    EXPECT_EQ(chart.chartArea.fill, sheetio::Colour(0xFFFFFF));
    EXPECT_FALSE(chart.legend);
    EXPECT_FALSE(chart.title);
}

// Intercept -7: estimates -5, -3, -1, 1. The bounds keep every point in
// view: -5 - 0.02 · 5 = -5.1 (the plain product -4.9 would cut the first
// point off) and 1 · 1.02.
TEST_F(FitSheets, ResidualAxisOfNegativeEstimates)
{
    // b(1, 0) is the intercept, so with x from 1 to 4 the estimates are 2x - 7. They cross zero,
    // which tests both signs of the bounds in one chart.
    modelo.m_RL.b(1, 0) = -7;
    Build();
    const sheetio::ScatterChart& chart = Residuos().charts().at(0);
    ExpectClose(chart.xAxis.min.value_or(0), -5.1, "x min");
    ExpectClose(chart.xAxis.max.value_or(0), 1.02, "x max");
    EXPECT_EQ(Number(ctx->sheets.residuos, "D4"), -5);
    // The residual relative to the observed value stays on the transformed
    // scale: (3.5 - (-5)) / 3.5.
    EXPECT_NEAR(At(ctx->sheets.residuos, "F4")->number, 8.5 / 3.5, 1e-15);

    // Every estimate 0: both bounds would be 0, so none are set.
    modelo.m_RL.b.col(0).head(2) << 0.0, 0.0;
    // The chart reference above belongs to the previous report, so the flat case fetches its own
    // from the new one.
    Build();
    const sheetio::ScatterChart& flat = Residuos().charts().at(0);
    EXPECT_FALSE(flat.xAxis.min || flat.xAxis.max);
}

TEST_F(FitSheets, NoConsideredDataAndNotCalculatedGiveTheHeaderOnly)
{
    // The export refuses a model without considered data; the sheets alone
    // still make no rows and no chart over an empty range.
    for (int row : {0, 1, 3, 4})
        dados.DisableRow(static_cast<unsigned>(row));
    // The fixture has already disabled row 2, so the four calls above leave no datum. The count in
    // the model follows because the data are bound to it.
    ASSERT_EQ(modelo.m_RL.NdConsid, 0);
    // The check throws on this model, which is why the report is built without it on the next
    // line.
    EXPECT_THROW(CheckReportable(dados), ReportExportError);
    BuildUnchecked();
    ExpectResiduosHeaderOnly();

    // Filling again brings the rows back, so the second half tests the missing calculation alone.
    FillFitModel(modelo, dados);
    modelo.m_RL.Calculado = 0;
    // The ordinary build works here: a model that is not calculated passes the check, unlike one
    // without data.
    Build();
    ExpectResiduosHeaderOnly();
    // The widths are set even when no rows are written.
    ExpectWidths(Aderencia(), {{2, 10}, {3, 18}, {4, 18}});
}

TEST_F(FitSheets, AderenciaOnTheDataScale)
{
    // One transformation of the dependent and what the two sheets make of it: Residuos stays on
    // the transformed scale, while Aderência goes back to the scale of the data.
    struct Case {
        const char* name;
        std::function<void(dadoModelo&)> vary;
        std::array<double, 4> observed;   // Residuos C
        std::array<double, 4> estimated;  // Aderência D
    };
    // The values as the data hold them. Column C of Aderência must show these in all three cases,
    // whatever the transformation.
    const std::array<double, 4> stored{3.5, 4.5, 7.5, 8.5};
    const std::vector<Case> cases{
        {"code 1", [](dadoModelo&) {}, stored, {3, 5, 7, 9}},
        // ln of the stored values; e^3, e^5, e^7, e^9 (R: exp()).
        {"code 3", [](dadoModelo& m) { m.m_RL.EQ(1, 0) = CodeOf(Transformation::Ln); },
         {1.252762968495368, 1.504077396776274, 2.014903020542265, 2.140066163496271},
         {20.08553692318767, 148.4131591025766, 1096.633158428459, 8103.083927575384}},
        // y^0.5 fitted: the estimates squared.
        {"code 0, p 0.5",
         [](dadoModelo& m) {
             // Here the exponent matters as well as the code. Undoing y^0.5 squares the estimates,
             // so 3, 5, 7 and 9 become 9, 25, 49 and 81.
             m.m_RL.EQ(1, 0) = CodeOf(Transformation::Power);
             m.m_RL.grau(1, 0) = 0.5;
         },
         {std::sqrt(3.5), std::sqrt(4.5), std::sqrt(7.5), std::sqrt(8.5)}, {9, 25, 49, 81}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilling before each case keeps the previous transformation from leaking into the next
        // one.
        FillFitModel(modelo, dados);
        c.vary(modelo);
        Build();
        const auto a = ctx->sheets.aderencia;
        for (std::size_t k = 0; k < 4; ++k) {
            const std::string r = kFitRows[k];
            ExpectClose(Number(ctx->sheets.residuos, "C" + r), c.observed[k], "Residuos C" + r);
            EXPECT_EQ(At(a, "B" + r)->number, At(ctx->sheets.residuos, "B" + r)->number);
            // Compared exactly because the stored value is shown as it is; the estimate below has
            // been through an inverse transformation and gets a tolerance.
            EXPECT_EQ(Number(a, "C" + r), stored[k]);
            ExpectClose(Number(a, "D" + r), c.estimated[k], "D" + r);
            EXPECT_EQ(StyleAt(a, "B" + r), Look("reportInteger"));
            EXPECT_EQ(StyleAt(a, "C" + r), Look("reportNumber"));
            EXPECT_EQ(StyleAt(a, "D" + r), Look("reportNumber"));
        }
        // Three headers and four rows of three cells.
        EXPECT_EQ(Aderencia().cellCount(), 3u + 4u * 3u);
        ExpectWidths(Aderencia(), {{2, 10}, {3, 18}, {4, 18}});
    }

    // 1/y with intercept -2: the first estimate is 0, whose inverse has no
    // value; the others are 1/2, 1/4, 1/6.
    FillFitModel(modelo, dados);
    SetDependent(CodeOf(Transformation::Inverse), 1);
    // The estimates are now 2x - 2, that is 0, 2, 4 and 6 on the scale of 1/y.
    modelo.m_RL.b(1, 0) = -2;
    Build();
    // The row without a value is kept as #N/A, not dropped, so the later rows and the chart's
    // range do not move.
    EXPECT_TRUE(IsNotAvailable(ctx->sheets.aderencia, "D4"));
    ExpectClose(Number(ctx->sheets.aderencia, "D5"), 0.5, "D5");
    ExpectClose(Number(ctx->sheets.aderencia, "D7"), 1.0 / 6.0, "D7");

    // The chart is examined on the last build, the one with #N/A in D4. Its ranges still cover all
    // four rows.
    ASSERT_EQ(Aderencia().charts().size(), 1u);
    const sheetio::ScatterChart& chart = Aderencia().charts().front();
    // Row 4, column 5: the chart starts at E4, directly to the right of the data in B to D.
    EXPECT_EQ(std::tie(chart.row, chart.col), std::make_tuple(4u, 5u));
    ASSERT_EQ(chart.series.size(), 1u);
    const sheetio::ChartSeries& series = chart.series.front();
    EXPECT_EQ(series.x.sheet, "Aderência");
    // Observed values C4:C7 on x; the estimates D4:D7 follow on y.
    EXPECT_EQ(std::tie(series.x.firstRow, series.x.firstCol, series.x.lastRow, series.x.lastCol),
              std::make_tuple(4u, 3u, 7u, 3u));
    EXPECT_EQ(std::tie(series.y.firstRow, series.y.firstCol, series.y.lastRow, series.y.lastCol),
              std::make_tuple(4u, 4u, 7u, 4u));
    EXPECT_FALSE(series.lines);
    // Unlike the chart of Residuos, this one has a trend line through its points.
    EXPECT_TRUE(series.linearTrendLine);
    // No bounds on either axis, so both scale themselves.
    EXPECT_FALSE(chart.xAxis.min || chart.xAxis.max || chart.yAxis.min || chart.yAxis.max);
    EXPECT_EQ(chart.plotArea.borderColour, sheetio::Colour(0x888888));
    EXPECT_EQ(chart.plotArea.fill, sheetio::Colour(0xFFFFFF));
    EXPECT_FALSE(chart.chartArea.border);
    EXPECT_EQ(chart.chartArea.fill, sheetio::Colour(0xFFFFFF));
    EXPECT_EQ(chart.xAxis.numberFontName, "Calibri");
    EXPECT_EQ(chart.yAxis.numberFontColour, sheetio::Colour(0x000000));
    EXPECT_FALSE(chart.legend);
    EXPECT_FALSE(chart.title);
}

TEST_F(FitSheets, EstimativasOfFixtureF)
{
    Build();
    const auto s = ctx->sheets.estimativas;
    ExpectItemColumns();
    EXPECT_EQ(Text(s, "F2"), "Vr. Médio");
    EXPECT_EQ(Text(s, "G2"), "Vr. Mínimo");
    EXPECT_EQ(Text(s, "H2"), "Vr. Máximo");
    // w = t · 0.5 · √h: 0.4714045207910317 and 0.9660917830792959.
    const std::array<std::array<double, 3>, 2> values{
        {{6, 5.528595479208969, 6.471404520791031}, {10, 9.033908216920704, 10.966091783079296}}};
    // The first item gives 2 · 2.5 + 1 = 6 and the second 2 · 4.5 + 1 = 10. The columns are
    // centre, centre - w and centre + w, so G5 is 6 - 0.4714 = 5.5286. The second interval is
    // wider because its x lies further from the mean.
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string r = i == 0 ? "5" : "6";
        for (std::size_t c = 0; c < 3; ++c) {
            const std::string ref = std::string(1, static_cast<char>('F' + c)) + r;
            ExpectClose(Number(s, ref), values[i][c], ref);
            EXPECT_EQ(StyleAt(s, ref), Look("reportTableText")) << ref;
        }
        for (const char* col : {"B", "C", "D", "E"})
            EXPECT_EQ(StyleAt(s, col + r), Look("reportTableText")) << col << r;
    }
    for (const char* ref : {"B2", "E2", "F2", "H2"})
        EXPECT_EQ(StyleAt(s, ref), Look("reportLabel")) << ref;
    // Seven cells in row 2 and seven for each item. Without the log blocks, rows 3 and 4 hold no
    // cells.
    EXPECT_EQ(Estimativas().cellCount(), 7u + 2u * 7u);
    EXPECT_TRUE(Estimativas().merges().empty());
    // The variable columns are fitted to their content, the estimate
    // columns keep the default width.
    ctx->book.Finalize();
    // The fitted widths are looked at only after Finalize.
    for (std::uint32_t col : {2u, 3u, 4u, 5u}) {
        ASSERT_TRUE(Estimativas().columns().count(col)) << col;
        EXPECT_TRUE(Estimativas().columns().at(col).width.has_value()) << col;
    }
    // These columns must have no setting at all, not merely one without a width.
    for (std::uint32_t col : {6u, 7u, 8u})
        EXPECT_FALSE(Estimativas().columns().count(col)) << col;
}

// ln y: mode e^(ŷ - s²), median e^ŷ, mean e^(ŷ + s²/2), each with bounds
// e^(centre ∓ w); s = 0.5 (R: exp()).
TEST_F(FitSheets, EstimativasOfALogModel)
{
    SetDependent(CodeOf(Transformation::Ln), 1);
    Build();
    const auto s = ctx->sheets.estimativas;
    const std::array<const char*, 9> cols{"F", "G", "H", "I", "J", "K", "L", "M", "N"};
    for (std::size_t c = 0; c < cols.size(); ++c) {
        const std::array<const char*, 3> headers{"Vr. Médio", "Vr. Mínimo", "Vr. Máximo"};
        // The remainder repeats the three headers in each block, so F2, I2 and L2 read the same
        // and only row 3 tells the blocks apart.
        EXPECT_EQ(Text(s, std::string(cols[c]) + "2"), headers[c % 3]);
        EXPECT_EQ(StyleAt(s, std::string(cols[c]) + "3"), Look("reportBlockHeader")) << cols[c];
    }
    EXPECT_EQ(Text(s, "F3"), "Moda");
    EXPECT_EQ(Text(s, "I3"), "Mediana");
    EXPECT_EQ(Text(s, "L3"), "Média");
    // The name stands only in the first cell of the merged block; G3 inside it has no text.
    EXPECT_EQ(Text(s, "G3"), "");
    std::vector<std::array<std::uint32_t, 4>> merges;
    for (const sheetio::MergeRange& m : Estimativas().merges())
        merges.push_back({m.range.firstRow, m.range.firstCol, m.range.lastRow, m.range.lastCol});
    // Each entry is first row, first column, last row, last column, and the order of the blocks
    // counts too: F3:H3, I3:K3, L3:N3.
    EXPECT_EQ(merges, (std::vector<std::array<std::uint32_t, 4>>{{3, 6, 3, 8}, {3, 9, 3, 11}, {3, 12, 3, 14}}));

    // For the first item ŷ is 6 and s² is 0.25: mode e^5.75 = 314.19, median e^6 = 403.43, mean
    // e^6.125 = 457.14. The mode's lower bound is e^(5.75 - 0.4714) = 196.09, so each bound is
    // taken before the exponential and the interval is not symmetric.
    const std::array<std::array<double, 9>, 2> values{{
        {314.1906602856942, 196.0942633758176, 503.4097852295161, 403.4287934927351, 251.7900182412099,
         646.3909592440158, 457.1447132689090, 285.3154696676950, 732.4569155437385},
        {17154.22880929098, 6528.341555701762, 45075.39373219522, 22026.46579480672, 8382.556486339854,
         57877.95121934598, 24959.25564191460, 9498.680915241295, 65584.31089087913},
    }};
    for (std::size_t i = 0; i < 2; ++i)
        for (std::size_t c = 0; c < 9; ++c) {
            const std::string ref = cols[c] + std::to_string(5 + i);
            ExpectClose(Number(s, ref), values[i][c], ref);
        }
    // Nothing may follow the ninth estimate column, in the headers or in the items.
    EXPECT_FALSE(At(s, "O2") || At(s, "O5"));
}

TEST_F(FitSheets, EstimativasWithoutEstimates)
{
    // Not calculated: names and the items' values only.
    modelo.m_RL.Calculado = 0;
    Build();
    ExpectItemColumns();
    // Four names and four values for each of the two items; no estimate headers are written
    // either.
    EXPECT_EQ(Estimativas().cellCount(), 4u + 2u * 4u);
    EXPECT_TRUE(Estimativas().merges().empty());

    // No items: rows 2 and 3 only.
    for (bool logNormal : {false, true}) {
        FillFitModel(modelo, dados);
        if (logNormal)
            SetDependent(CodeOf(Transformation::Ln), 1);
        // Only the count is set to 0. The item objects stay in the data, so the sheet has to go by
        // the count.
        modelo.m_RL.NdProj = 0;
        Build();
        // The log case has nine headers in row 2 and nine cells in row 3, because the blank cells
        // of the merged blocks are written too.
        EXPECT_EQ(Estimativas().cellCount(), logNormal ? 4u + 9u + 9u : 4u + 3u) << logNormal;
        for (const sheetio::Cell* cell : Estimativas().cells())
            EXPECT_LE(cell->row, 3u);
    }

    // Two considered data for two coefficients: no degree of freedom is left
    // for the interval. Every estimate cell reads #N/A and the export
    // completes.
    for (bool logNormal : {false, true}) {
        // Filling again also restores the item count that the loop above set to 0.
        FillFitModel(modelo, dados);
        if (logNormal)
            SetDependent(CodeOf(Transformation::Ln), 1);
        // Together with row 2, disabled by the fixture, this leaves only the first two data.
        dados.DisableRow(3);
        dados.DisableRow(4);
        ASSERT_EQ(modelo.m_RL.NdConsid, 2);
        Build();
        // The log model fills F to N, the others F to H.
        const int columns = logNormal ? 9 : 3;
        for (const char* r : {"5", "6"})
            for (int c = 0; c < columns; ++c) {
                const std::string ref = std::string(1, static_cast<char>('F' + c)) + r;
                // The centre is #N/A as well, although it could be worked out without an interval.
                EXPECT_TRUE(IsNotAvailable(ctx->sheets.estimativas, ref)) << ref;
            }
        // The item's own values are not affected by the missing estimates.
        EXPECT_EQ(Number(ctx->sheets.estimativas, "C6"), 4.5);
        // A separate name for each pass, so the existence check cannot be met by the file of the
        // other.
        const auto file = dir / (logNormal ? "dois-ln.xlsx" : "dois.xlsx");
        ReportExportOptions options;
        options.catalogPath = catalogue;
        EXPECT_EQ(ExportToExcel(dados, file, options), 1);
        EXPECT_TRUE(std::filesystem::exists(file));
    }
}

// The worked example of the estimates (x 1 to 4, coefficient 2, intercept
// 1, s 1; t = 1.885618083164127): the sheet shows what the program's one
// estimation routine gives, bit for bit, and the interval of a decreasing
// transformation in order.
TEST_F(FitSheets, EstimativasAreTheRoutinesOwnNumbers)
{
    // The reference lists only some cells, while the comparison with the routine further down
    // covers all estimate columns of both items.
    struct Case {
        const char* name;
        int code;
        double p;
        std::vector<std::pair<std::string, double>> reference;
    };
    const std::vector<Case> cases{
        // h 0.25: w = 0.9428090415820634; h 1.05: w = 1.932183566158592.
        {"code 1", CodeOf(Transformation::X), 1,
         {{"F5", 6}, {"G5", 5.057190958417936}, {"H5", 6.942809041582064}, {"F6", 10},
          {"G6", 8.067816433841408}, {"H6", 11.93218356615859}}},
        // 1/(6 + w) and 1/(6 - w), in order.
        {"code 2", CodeOf(Transformation::Inverse), 1,
         {{"F5", 0.1666666666666667}, {"G5", 0.1440339197017767}, {"H5", 0.1977382321969575}}},
        {"code 3", CodeOf(Transformation::Ln), 1,
         {{"F5", 148.4131591025766}, {"G5", 57.81168734379893}, {"H5", 381.0036829372936},
          {"I5", 403.4287934927351}, {"J5", 157.1484591792044}, {"K5", 1035.675387904417},
          {"L5", 665.1416330443618}, {"M5", 259.0940073065051}, {"N5", 1707.540041578618}}},
        // y^-1 fitted: the same numbers as 1/y, the bounds in order.
        {"code 0, p -1", CodeOf(Transformation::Power), -1,
         {{"F5", 0.1666666666666667}, {"G5", 0.1440339197017767}, {"H5", 0.1977382321969575}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillFitModel(modelo, dados);
        SetDependent(c.code, c.p);
        // Set after the refill, which would put it back to 0.5. With s = 1 the log model's mode
        // for the first item is e^(6 - 1) = 148.41 and its mean is e^6.5 = 665.14.
        modelo.m_RL.DPReg(0, 0) = 1.0;
        Build();
        const auto s = ctx->sheets.estimativas;
        for (const auto& [ref, value] : c.reference)
            ExpectClose(Number(s, ref), value, ref);

        // Filled by the call below with one value per item; only the vectors that belong to the
        // case are compared.
        Eigen::VectorXd moda, estimativa, media, minimo, maximo, modaMinimo, modaMaximo, mediaMinimo,
            mediaMaximo;
        ASSERT_EQ(dados.EstimateValues(moda, estimativa, media, minimo, maximo, modaMinimo, modaMaximo,
                                       mediaMinimo, mediaMaximo),
                  1);
        // The vectors in the order of the sheet's columns from F: centre, minimum, maximum.
        std::vector<const Eigen::VectorXd*> order{&estimativa, &minimo, &maximo};
        // The log model shows mode, median and mean, each with its own bounds, which makes nine
        // columns instead of three.
        if (c.code == CodeOf(Transformation::Ln))
            order = {&moda, &modaMinimo, &modaMaximo, &estimativa, &minimo, &maximo, &media, &mediaMinimo, &mediaMaximo};
        for (int i = 0; i < 2; ++i) {
            const std::string r = std::to_string(5 + i);
            for (std::size_t col = 0; col < order.size(); ++col) {
                const std::string ref = std::string(1, static_cast<char>('F' + col)) + r;
                // Exact equality, unlike the reference check above: the sheet has to take the
                // routine's results, and a second calculation could differ in the last bit.
                EXPECT_EQ(Number(s, ref), (*order[col])(i)) << ref;
            }
            // Steps from block to block and compares its two bounds: G with H, then J with K and M
            // with N for the log model. A decreasing transformation such as 1/y turns the bounds
            // round, so 1/(6 + w) must end up as the minimum.
            for (std::size_t col = 0; col < order.size(); col += 3) {
                const std::string low = std::string(1, static_cast<char>('G' + col)) + r;
                const std::string high = std::string(1, static_cast<char>('H' + col)) + r;
                EXPECT_LT(Number(s, low), Number(s, high)) << low;
            }
            const std::string beyond = std::string(1, static_cast<char>('F' + order.size())) + r;
            EXPECT_EQ(At(s, beyond), nullptr) << beyond;
        }
    }
}

// Fixture F with ln y written to a file: the three sheets as openpyxl reads
// them, both charts as their XML says, and no NAN or INF anywhere. Numbers
// are stored with 16 significant digits and compared exactly, so only those
// whose 16-digit text does not hang on the last bit of exp() are listed;
// the in-memory tests check every estimate at 1e-12. A width of w
// characters is stored as w + 0.7109375 (the font's padding).
TEST_F(FitSheets, WrittenFileReadBack)
{
    SetDependent(CodeOf(Transformation::Ln), 1);
    const auto file = dir / "ajuste.xlsx";
    ReportExportOptions options;
    options.catalogPath = catalogue;
    // Stops the test on failure, since everything below reads this file.
    ASSERT_EQ(ExportToExcel(dados, file, options), 1);

    // Eight parts, as many as the sheet names listed in the check below.
    for (int sheet = 1; sheet <= 8; ++sheet) {
        const auto xml = sheetio::test::zipPart(file, "xl/worksheets/sheet" + std::to_string(sheet) + ".xml");
        ASSERT_TRUE(xml.has_value()) << sheet;
        // Looks only inside value elements and in either case of letters, so the same letters
        // elsewhere in the XML do not count.
        EXPECT_FALSE(std::regex_search(*xml, std::regex("<v>[^<]*(NAN|INF)[^<]*</v>", std::regex::icase)))
            << sheet;
    }

    // Residuos: ln 3.5 and the rest (R: log()); cached E = C - D, F, G.
    const auto run = RunXlsxChecker(file, R"json({
      "sheets": ["Modelo", "Resultados", "Variáveis", "Dados", "Residuos", "Aderência", "Estimativas", "NBR 14653-2"],
      "per_sheet": {
        "Residuos": {
          "cells": {
            "B2": "Dado", "C2": "Observado", "D2": "Estimado", "E2": "Resíduo", "F2": "Resíduo (%)", "G2": "Res. / DP",
            "B4": 1, "B5": 2, "B6": 4, "B7": 5,
            "C4": 1.252762968495368, "C5": 1.504077396776274, "C6": 2.014903020542265, "C7": 2.140066163496271,
            "D4": 3, "D5": 5, "D6": 7, "D7": 9,
            "E4": "=C4-D4", "F4": "=(C4-D4)/C4", "G4": "=(C4-D4)/(Modelo!B23)",
            "E7": "=C7-D7", "F7": "=(C7-D7)/C7", "G7": "=(C7-D7)/(Modelo!B23)",
            "B8": null, "A4": null
          },
          "attrs": {
            "B4": {"number_format": "###,###,###0"}, "F4": {"number_format": "###,###,###0.00%"},
            "G4": {"number_format": "###,###,###0.00"}
          },
          "columnAttrs": {"B": {"width": 10.7109375}, "C": {"width": 18.7109375}, "F": {"width": 18.7109375},
                          "G": {"width": null}}
        },
        "Aderência": {
          "cells": {
            "B2": "Dado", "C2": "Observado", "D2": "Estimado",
            "B4": 1, "B7": 5, "C4": 3.5, "C5": 4.5, "C6": 7.5, "C7": 8.5,
            "D4": 20.08553692318767, "D5": 148.4131591025766, "D6": 1096.633158428459, "D7": 8103.083927575384,
            "E4": null
          },
          "columnAttrs": {"B": {"width": 10.7109375}, "C": {"width": 18.7109375}, "D": {"width": 18.7109375}}
        },
        "Estimativas": {
          "cells": {
            "B2": "Endereço", "C2": "Area", "D2": "Frente", "E2": "Preco",
            "F2": "Vr. Médio", "G2": "Vr. Mínimo", "H2": "Vr. Máximo", "I2": "Vr. Médio", "N2": "Vr. Máximo",
            "F3": "Moda", "I3": "Mediana", "L3": "Média",
            "B5": "Lote 1", "C5": 2.5, "D5": 7, "E5": 0, "B6": "Lote 2", "C6": 4.5,
            "F5": 314.1906602856942, "I5": 403.4287934927351, "F6": 17154.22880929098, "I6": 22026.46579480672
          },
          "merges": ["F3:H3", "I3:K3", "L3:N3"]
        }
      },
      "charts": {
        "Residuos": [{
          "kind": "scatterChart",
          "series": [{"x": "Residuos!$D$4:$D$7", "y": "Residuos!$G$4:$G$7", "noLine": true, "trendline": null}],
          "xAxis": {"min": 2.94, "max": 9.18, "numFont": "Calibri", "numColour": "000000"},
          "yAxis": {"min": null, "max": null, "numFont": "Calibri", "numColour": "000000"},
          "legend": false, "titleDeleted": true,
          "plotAreaLine": "808080", "plotAreaFill": "FFFFFF", "chartAreaFill": "FFFFFF",
          "from": "I2", "to": "Q17"
        }],
        "Aderência": [{
          "kind": "scatterChart",
          "series": [{"x": "'Aderência'!$C$4:$C$7", "y": "'Aderência'!$D$4:$D$7", "noLine": true,
                      "trendline": {"type": "linear", "dispEq": "1", "dispRSqr": "1", "forward": null, "backward": null}}],
          "xAxis": {"min": null, "max": null, "numFont": "Calibri", "numColour": "000000"},
          "legend": false, "titleDeleted": true,
          "plotAreaLine": "888888", "plotAreaFill": "FFFFFF", "chartAreaFill": "FFFFFF",
          "from": "E4", "to": "K19"
        }]
      }})json");
    // No result means that the checker could not run, so the test is skipped. The search for NAN
    // and INF above does not need it and has already been done.
    if (!run)
        GTEST_SKIP() << "python3-openpyxl não instalado (scripts/setup o instala)";
    // The checker's output is attached to the failure so that it shows which expectation was not
    // met.
    EXPECT_EQ(run->status, 0) << run->output;
}

}  // namespace
}  // namespace exporting::test
