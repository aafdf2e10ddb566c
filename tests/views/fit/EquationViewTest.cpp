// The estimate function and regression equation pages on the stack-loss
// model and on a model with a two-valued regressor: grid captions, chart
// requests and series, spin, refresh, inconsistent records, printing,
// preview, copy and the choice of another equation. References: R 4.2 on
// lm(log(stack.loss) ~ log(Air.Flow) + Water.Temp + I(1/Acid.Conc.)).
#include "EquationViewFixture.h"

#include "../../core/fit/EquationModels.h"
#include "../../kit/PdfTools.h"
#include "chart/VexFunctionEvent.h"
#include "shell/CommandIds.h"
#include "views/fit/CEquacaoView.h"
#include "views/fit/CEquacaoViewT.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

#include <cmath>
#include <functional>

namespace {

using EstimatePage = EquationPageTest<Counting<CEquacaoView>>;
using RegressionPage = EquationPageTest<Counting<CEquacaoViewT>>;

// Decodes the literals as UTF-8, so that accented captions compare equal to the text of the grid.
QStringList Utf8List(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// The tolerance scales with the expected value: for 80.003 and the default rel it is about 8e-11.
// An expected value of 0 would leave no tolerance at all, so zeros are compared with EXPECT_EQ
// instead.
void ExpectRel(double actual, double expected, double rel = 1e-12)
{
    EXPECT_NEAR(actual, expected, std::abs(expected) * rel) << "expected " << expected;
}

// Series 0 holds the points of a two-valued regressor and series 1 the calculated curve. The
// reference leads into the chart's own state, not to a copy.
const SeriesState& Series(CEquacaoView& v, std::size_t s) { return v.m_Chart.State().series[s]; }

// A second equation beside the first: equal tables, AirFlow's coefficient 2.
void AddSecondEquation(dadoModelo& modelo)
{
    dadoRL& rl = modelo.m_RL;
    // conservativeResize keeps column 0 but leaves the new column uninitialised, hence the copy.
    // The parameter is generic so that the same lambda also serves EQ, which is passed apart from
    // the MatrixXd list.
    const auto widen = [](auto& m) {
        const Eigen::Index rows = m.rows();
        m.conservativeResize(rows, 2);
        m.col(1) = m.col(0);
    };
    for (Eigen::MatrixXd* m : {&rl.b, &rl.stdt, &rl.t, &rl.grau, &rl.crescReg, &rl.crescEst, &rl.DW, &rl.Normalidade})
        widen(*m);
    widen(rl.EQ);
    // These tables have one row per equation, not one column, so the second equation is a second
    // row.
    for (Eigen::MatrixXd* m : {&rl.DPReg, &rl.DPEst, &rl.EstatEq3, &rl.EstatEq12, &rl.EstatEq4, &rl.EstatEq13,
                               &rl.SQRes, &rl.SQTot, &rl.EstatEq10, &rl.EstatEq11, &rl.EstatEq14, &rl.CorrReg,
                               &rl.EstatEq7, &rl.CorrEst, &rl.EstatEq16, &rl.FCalc, &rl.ProbF}) {
        m->conservativeResize(2, 1);
        (*m)(1, 0) = (*m)(0, 0);
    }
    rl.nOutliers.conservativeResize(2);
    rl.nOutliers(1) = rl.nOutliers(0);
    // Equations are selected from 0 to Ne - 1, so index 1 becomes a valid choice only with this.
    rl.Ne = 2;
    // Row 0 is AirFlow and column 1 the new equation. The first equation has 2,292009 here, so a
    // grid showing 2,000000 proves that the column was switched.
    rl.b(0, 1) = 2.0;
}

TEST_F(EstimatePage, GridOfTheEstimateFunction)
{
    ASSERT_EQ(RecordCount(), 4);
    EXPECT_EQ(Grid().Model().headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(),
              QString::fromUtf8("Coef.Equação"));
    EXPECT_EQ(Column(1), Utf8List({"AirFlow", "WaterTemp", "AcidConc", "StackLoss"}));
    // The last value is the estimate at the three above it: -7.9111 + 2.2920 ln 60.4286 + 0.0619 *
    // 21.0952 - 3.8792 / 86.2857 is about 2.7498, and exp(2.7498) is about 15.639.
    EXPECT_EQ(Column(2), Utf8List({"60,4286", "21,0952", "86,2857", "15,6388"}));
    EXPECT_EQ(Column(3), Utf8List({"5,30", "3,39", "-0,07", "-4,18"}));
    EXPECT_EQ(Column(4), Utf8List({"2,292009", "0,061875", "-3,879160", "-7,911145"}));
    EXPECT_EQ(Column(5), Utf8List({"ln(x)", "x", "1/x", "ln(y)"}));
    // WaterTemp's figure is what one unit more does to the estimate: exp(0.061875) - 1 = 6.38%.
    // For AirFlow a step of 3, a tenth of the charted span from 50 to 80, gives (63.4286 /
    // 60.4286)^2.292009 - 1 = 11.75%. The dependent variable has no such figure and shows one
    // blank.
    EXPECT_EQ(Column(6), Utf8List({"11,75%", "6,38%", "0,11%", " "}));
    EXPECT_EQ(Item(0, 0)->GetIconIndex(), 0);
    EXPECT_EQ(Item(3, 0)->GetIconIndex(), 6);
    for (int r = 0; r < 4; ++r)
        EXPECT_FALSE(Marked(r)) << r;
}

TEST_F(EstimatePage, ContradictedGrowthMarksTheName)
{
    // WaterTemp expected to lower the value, AirFlow to raise it; both
    // elasticities are positive.
    h.doc->m_Modelo.m_Variaveis.Crescimento << 0, 1, 0, 0;
    // Hint 1 rebuilds the records, and the marks with them; hint 2 below refreshes the values of
    // the records already there.
    view->OnUpdate(nullptr, 1);
    EXPECT_FALSE(Marked(0));
    EXPECT_TRUE(Marked(1));
    // In place the marking stays; rebuilt it goes.
    h.doc->m_Modelo.m_Variaveis.Crescimento(1) = 0;
    view->OnUpdate(nullptr, 2);
    EXPECT_TRUE(Marked(1));
    EXPECT_EQ(Column(2)[0], QStringLiteral("60,4286"));
    view->OnUpdate(nullptr, 1);
    EXPECT_FALSE(Marked(1));
}

TEST_F(RegressionPage, GridOfTheFittedEquationNeverMarks)
{
    // Expecting every variable to lower the value contradicts AirFlow and WaterTemp, whose
    // coefficients are positive. The estimate page would mark such names; this page must not.
    h.doc->m_Modelo.m_Variaveis.Crescimento << 1, 1, 1, 1;
    view->OnUpdate(nullptr, 1);
    ASSERT_EQ(RecordCount(), 4);
    // Values in the scale of the fit. 4,0911 is the mean of the logarithms, not the logarithm of
    // the mean, which would be ln 60.4286 = 4.1015; for the same reason 2,7259 is not ln 15.6388 =
    // 2.7498.
    EXPECT_EQ(Column(2), Utf8List({"4,0911", "21,0952", "0,0116", "2,7259"}));
    EXPECT_EQ(Column(3), Utf8List({"5,30", "3,39", "-0,07", "-4,18"}));
    EXPECT_EQ(Column(4), Utf8List({"2,292009", "0,061875", "-3,879160", "-7,911145"}));
    // The changes are relative to the estimate in the logarithmic scale: for WaterTemp 0.061875 /
    // 2.7498 = 2.25%, against 6,38% on the estimate page.
    EXPECT_EQ(Column(6), Utf8List({"4,04%", "2,25%", "0,04%", " "}));
    for (int r = 0; r < 4; ++r)
        EXPECT_FALSE(Marked(r)) << r;
    // In place, every column keeps its decimals.
    view->OnUpdate(nullptr, 2);
    EXPECT_EQ(Column(2), Utf8List({"4,0911", "21,0952", "0,0116", "2,7259"}));
    // The blank of the dependent variable must survive the refresh too, and not turn into a
    // percentage.
    EXPECT_EQ(Column(6).back(), QStringLiteral(" "));
    // The constant comes first, and a reciprocal regressor is written as a division, not as a
    // product with 1/x.
    EXPECT_EQ(view->m_Equacao.toPlainText(),
              QString::fromUtf8("Equação Regressão:\n\nln (StackLoss) = \t\n\t-7,911144626\n\t+2,292009051 * ln "
                                "(AirFlow)\n\t+0,0618751039 * WaterTemp\n\t-3,87915972 / AcidConc"));
}

// Each drawing of a regressor's curve asks the page for 31 values while the
// series is being set, and the spin steps only inside the regressors.
TEST_F(EstimatePage, ChartRequestsAndSpin)
{
    EXPECT_EQ(view->m_Chart.Get_Title_Header(), QStringLiteral("Estimativa p/AirFlow"));
    const SeriesState& curve = Series(*view, 1);
    ASSERT_EQ(curve.points.size(), 31u);
    EXPECT_EQ(curve.function.type, kVexFunctionCalculated);
    EXPECT_EQ(curve.function.step, 1.0001);
    // AirFlow is not two-valued, so the point series stays empty.
    EXPECT_TRUE(Series(*view, 0).points.empty());
    const std::pair<std::size_t, double> airFlow[] = {
        {0, 10.130598601129975}, {1, 10.601046297427969}, {15, 18.484907143625627}, {30, 29.75207653892173}};
    for (const auto& [j, y] : airFlow)
        ExpectRel(curve.points[j].y, y);
    // The curve starts at 50 and takes 30 steps of 1.0001: 50 + 30.003 = 80.003.
    ExpectRel(curve.points[30].x, 80.003);

    const int before = view->requests;
    // Drawing the same regressor again reuses no earlier values; all 31 are asked for once more.
    view->DrawEstimateChart(0);
    EXPECT_EQ(view->requests - before, 31);

    QToolButton* left = view->m_Spin.LeftButton();
    QToolButton* right = view->m_Spin.RightButton();
    int requests = view->requests;
    // AirFlow is the first regressor, so a step back is refused before anything is drawn.
    left->click();
    EXPECT_EQ(view->requests, requests);
    EXPECT_EQ(view->m_nVariavel, 0);
    right->click();
    EXPECT_EQ(view->requests - requests, 31);
    EXPECT_EQ(view->m_nVariavel, 1);
    EXPECT_EQ(view->m_Chart.Get_Title_Header(), QStringLiteral("Estimativa p/WaterTemp"));
    const std::pair<std::size_t, double> waterTemp[] = {
        {0, 12.13826773352689}, {15, 16.539287381527107}, {30, 22.536002096343594}};
    for (const auto& [j, y] : waterTemp)
        ExpectRel(Series(*view, 1).points[j].y, y);
    // AcidConc, index 2, is the last regressor. The grid has a fourth record, StackLoss, but the
    // spin must not reach it, so the next click changes nothing.
    right->click();
    EXPECT_EQ(view->m_nVariavel, 2);
    requests = view->requests;
    right->click();
    EXPECT_EQ(view->requests, requests);
    EXPECT_EQ(view->m_nVariavel, 2);

    // The series index of a request is not read: the values belong to the
    // regressor shown.
    double y = 0;
    // The request carries the series index, the x value and the address that receives the result.
    // Index 0 is given on purpose, although the curve is series 1. sendEvent delivers before it
    // returns, so y can be read at once.
    dadoFuncao data{0, 60.0, &y};
    VexFunctionEvent event(&data, &view->m_Chart);
    QCoreApplication::sendEvent(view, &event);
    // exp(b0 + b1 ln 60.428571 + b2 21.095238 + b3 / 60), worked out apart.
    ExpectRel(y, 15.333820120906584);
}

TEST_F(RegressionPage, CurveInTheFittedScale)
{
    const SeriesState& curve = Series(*view, 1);
    ASSERT_EQ(curve.points.size(), 31u);
    // The x axis is logarithmic here as well: (ln 80 - ln 50) / 30 = 0.0156668.
    ExpectRel(curve.function.step, 0.01566678764152451);
    ExpectRel(curve.points[0].y, 2.3153834226611707);
    // In this scale the curve is a straight line. Over the 30 steps x grows by 0.470004 and y by
    // 2.292009 * 0.470004 = 1.07725, the difference between the two points checked.
    ExpectRel(curve.points[30].y, 3.3926359946838858);
    EXPECT_EQ(view->m_Chart.Get_Title_Header(), QStringLiteral("Estimativa p/AirFlow"));
}

// Replaces only the model; since SetUp calls FillModel before Open, the page's first drawing is
// already made on it.
class DummyEstimatePage : public EstimatePage
{
    void FillModel(dadoModelo& modelo, CDados_Ameldo& dados) override { FillDummyModel(modelo, dados); }
};

class DummyRegressionPage : public RegressionPage
{
    void FillModel(dadoModelo& modelo, CDados_Ameldo& dados) override { FillDummyModel(modelo, dados); }
};

TEST_F(DummyEstimatePage, TwoValuedRegressor)
{
    EXPECT_EQ(Item(1, 0)->GetIconIndex(), 3);
    // The two-valued regressor stands at 0 in the estimate instead of at a mean, which would be a
    // value it never takes.
    EXPECT_EQ(Column(2)[1], QStringLiteral("0,0000"));
    // One step forward shows record 1, the two-valued regressor.
    view->OnDeltaposSpin(1);
    const SeriesState& points = Series(*view, 0);
    ASSERT_EQ(points.points.size(), 2u);
    EXPECT_EQ(points.points[0].x, 0.0);
    // The two estimates differ by the factor 6012.35 / 5228.66 = 1.14988. Its logarithm, 0.13966,
    // is the distance between the two points on the regression page.
    ExpectRel(points.points[0].y, 5228.66264221616);
    EXPECT_EQ(points.points[1].x, 1.0);
    ExpectRel(points.points[1].y, 6012.3537050656);
    for (const ChartPoint& p : points.points)
        EXPECT_EQ(p.colour, VexRgb(255, 255, 0));
    ASSERT_EQ(Series(*view, 1).points.size(), 31u);
    // Point 15 lies halfway, at x = 0.5. The estimate is exponential in x, so the value there is
    // the geometric mean of the two points, about 5606.83, and not their average.
    ExpectRel(Series(*view, 1).points[15].y, 5606.83236858982);
}

TEST_F(DummyRegressionPage, TwoValuedRegressorLeavesNoStaleCurve)
{
    EXPECT_EQ(Item(1, 0)->GetIconIndex(), 3);
    ASSERT_EQ(Series(*view, 1).points.size(), 31u);  // area's curve
    // Unlike the estimate page, this one draws no curve for a two-valued regressor, so no request
    // may come. The curve of the regressor shown before must then be cleared explicitly, or it
    // would stay behind the two points.
    const int requests = view->requests;
    view->OnDeltaposSpin(1);
    EXPECT_EQ(view->requests, requests);
    EXPECT_TRUE(Series(*view, 1).points.empty());
    const SeriesState& points = Series(*view, 0);
    ASSERT_EQ(points.points.size(), 2u);
    ExpectRel(points.points[0].y, 8.53060929696631);
    ExpectRel(points.points[1].y, 8.67027006387191);
    EXPECT_EQ(view->m_Chart.Get_Title_Header(), QStringLiteral("Estimativa p/d"));
}

TEST_F(EstimatePage, RefreshSequence)
{
    // The update the base's initial update sent computed and asked nothing.
    EXPECT_EQ(view->computations, 1);
    EXPECT_EQ(view->requests, 31);
    // Kept to tell a refresh from a rebuild: the same address afterwards means that the record was
    // reused.
    GridRecord* first = Grid().GetRecords().GetAt(0);
    view->OnUpdate(nullptr, 2);
    EXPECT_EQ(view->computations, 2);
    EXPECT_EQ(view->requests, 62);
    EXPECT_EQ(Grid().GetRecords().GetAt(0), first);
    // A grid short of one record is rebuilt.
    Grid().GetRecords().RemoveAt(1);
    view->OnUpdate(nullptr, 2);
    ASSERT_EQ(RecordCount(), 4);
    EXPECT_EQ(Column(1)[1], QStringLiteral("WaterTemp"));
    // A regressor shown beyond the regressors starts again at the first.
    view->m_nVariavel = 7;
    view->OnUpdate(nullptr, 1);
    EXPECT_EQ(view->m_nVariavel, 0);
    EXPECT_NE(Grid().GetRecords().GetAt(0), first);
}

TEST_F(EstimatePage, NoLinearRegressionClosesTheFrame)
{
    // Without a calculated regression the page has nothing to show and asks its frame to close.
    h.doc->m_Modelo.m_RL.Calculado = 0;
    view->OnUpdate(nullptr, 2);
    EXPECT_TRUE(frame);  // closed from the event loop, not inside the update
    DocumentTestHarness::RunPosted();
    // The QPointer turns null when the frame is destroyed. The document's own pointer must be
    // cleared as well, or it would go on naming a deleted window.
    EXPECT_FALSE(frame);
    EXPECT_FALSE(h.doc->m_pFrameEquacao);
}

TEST_F(EstimatePage, InconsistentRecordsGiveAnEmptyPage)
{
    // Each case spoils one thing in an otherwise sound record: an index one past the last
    // equation, a table with too few rows (b needs four, for three regressors and the constant),
    // an empty table, or fewer data rows than the model counts.
    const std::pair<const char*, std::function<void(CAmeldoDoc&)>> cases[] = {
        {"NeSelec = Ne", [](CAmeldoDoc& d) { d.m_Modelo.m_RL.NeSelec = d.m_Modelo.m_RL.Ne; }},
        {"b one row short", [](CAmeldoDoc& d) { d.m_Modelo.m_RL.b.conservativeResize(3, 1); }},
        {"EQ short", [](CAmeldoDoc& d) { d.m_Modelo.m_RL.EQ.conservativeResize(3, 1); }},
        {"DPReg empty", [](CAmeldoDoc& d) { d.m_Modelo.m_RL.DPReg.resize(0, 1); }},
        {"rows fewer than Nd", [](CAmeldoDoc& d) { d.m_Dados.m_Linhas.pop_back(); }},
    };
    for (const auto& [name, spoil] : cases) {
        SCOPED_TRACE(name);
        spoil(*h.doc);
        const int requests = view->requests;
        // The sizes have to be checked before any element is read; the update ends normally and
        // leaves the page empty.
        ASSERT_NO_THROW(view->OnUpdate(nullptr, 2));
        EXPECT_EQ(view->requests, requests);
        EXPECT_EQ(RecordCount(), 0);
        EXPECT_EQ(Grid().Model().rowCount(), 0);
        for (const SeriesState& s : view->m_Chart.State().series)
            EXPECT_TRUE(s.points.empty());
        EXPECT_TRUE(view->m_Equacao.toPlainText().isEmpty());
        // The spin and a chart page ask for nothing either.
        view->OnDeltaposSpin(1);
        EXPECT_EQ(view->requests, requests);
        // The same page fills itself again from a sound record.
        FillStacklossModel(h.doc->m_Modelo, h.doc->m_Dados);
        view->OnUpdate(nullptr, 2);
        EXPECT_EQ(RecordCount(), 4);
        // Exactly one curve, so the failed update left no drawing pending.
        EXPECT_EQ(view->requests, requests + 31);
        EXPECT_TRUE(view->m_Equacao.toPlainText().contains(QStringLiteral("StackLoss = e^(")));
    }
}

TEST_F(EstimatePage, PrintsGridPagesThenOneChartPerRegressor)
{
    const QString pdf = dir.filePath(QStringLiteral("equacao.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(300);
    printer.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_TRUE(view->PrintTo(printer, false));
    const int pages = PdfPageCount(pdf);
    // Read after printing, because the number of grid pages depends on the printer's page.
    const int g = view->m_nGridPages;
    ASSERT_GE(g, 1);
    EXPECT_EQ(pages, g + 3);
    EXPECT_TRUE(PdfPageText(pdf, 1).contains(QStringLiteral("60,4286")));
    const char* headers[] = {"Estimativa p/AirFlow", "Estimativa p/WaterTemp", "Estimativa p/AcidConc"};
    for (int k = 0; k < 3; ++k) {
        // PDF pages are numbered from 1 and the grid takes the first g, so regressor k is on page
        // g + 1 + k.
        const QString text = PdfPageText(pdf, g + 1 + k);
        EXPECT_TRUE(text.contains(QString::fromUtf8("Gráfico da elasticidade da função no ponto médio"))) << k;
        EXPECT_TRUE(text.contains(QString::fromUtf8(headers[k]))) << k;
    }
    // Printing leaves the last printed regressor on the chart.
    EXPECT_EQ(view->m_nVariavel, 2);
}

TEST_F(EstimatePage, PreviewRestoresTheRegressorShown)
{
    // The preview gets its printer from this factory, which gives a PDF one, so the test needs no
    // installed printer.
    view->SetPrinterFactory([] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        return printer;
    });
    view->OnDeltaposSpin(1);
    ASSERT_EQ(view->m_nVariavel, 1);
    int previewPages = 0;
    // Registered before the command, because the dialog is modal and the handler has to act while
    // it is open.
    h.prompt->ExpectDialog([&](QDialog& dialog) {
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        if (preview) {
            // Forces the pages to be painted now; pageCount is read only afterwards.
            preview->updatePreview();
            previewPages = preview->pageCount();
        }
        return QDialog::Rejected;
    });
    view->OnCommand(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(previewPages, view->m_nGridPages + 3);
    // Painting the preview steps through all three regressors, as printing does. Printing stays on
    // the last one, index 2, but the preview has to return to the one shown before.
    EXPECT_EQ(view->m_nVariavel, 1);
    EXPECT_EQ(view->m_Chart.Get_Title_Header(), QStringLiteral("Estimativa p/WaterTemp"));
}

TEST_F(EstimatePage, CopiesTheSelectedTextOrTheChart)
{
    frame->show();
    // The cursor returned by find has the match selected, which gives the page a selection to
    // copy.
    QTextCursor found = view->m_Equacao.document()->find(QStringLiteral("StackLoss"));
    ASSERT_FALSE(found.isNull());
    view->m_Equacao.setTextCursor(found);
    QApplication::clipboard()->clear();
    view->OnCommand(ID_EDIT_COPY);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("StackLoss"));

    // Moving the cursor without keeping the anchor drops the selection, so the same command now
    // copies the chart. The clipboard is cleared again so that the earlier text cannot pass for a
    // result.
    view->m_Equacao.moveCursor(QTextCursor::Start);
    QApplication::clipboard()->clear();
    view->OnCommand(ID_EDIT_COPY);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasImage());
    EXPECT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
}

// The second equation is added before the page opens, so it takes part from the first computation
// on.
class TwoEquationPage : public EstimatePage
{
    void FillModel(dadoModelo& modelo, CDados_Ameldo& dados) override
    {
        FillStacklossModel(modelo, dados);
        AddSecondEquation(modelo);
    }
};

TEST_F(TwoEquationPage, AnotherEquationSavesAndRebuilds)
{
    // The same equation: nothing written, nothing updated.
    h.dialogs->modelListChoice = 0;
    h.prompt->ExpectDialog([](QDialog& d) {
        d.accept();
        return QDialog::Accepted;
    });
    const int computations = view->computations;
    view->OnCommand(ID_MODELOS);
    EXPECT_TRUE(h.files->writes.empty());
    EXPECT_EQ(view->computations, computations);

    h.dialogs->modelListChoice = 1;
    h.prompt->ExpectDialog([](QDialog& d) {
        d.accept();
        return QDialog::Accepted;
    });
    view->OnCommand(ID_MODELOS);
    EXPECT_EQ(h.doc->m_Modelo.m_RL.NeSelec, 1);
    // The total for both commands: choosing the same equation first wrote nothing, so this one
    // write belongs to the change.
    EXPECT_EQ(h.files->writes.size(), 1u);
    EXPECT_EQ(Column(4)[0], QStringLiteral("2,000000"));
    // The page keeps its own copy of the selection, which has to follow the model's.
    EXPECT_EQ(view->m_nNeSelec, 1);
}

// The writer reports a failed save itself; the page shows the equation
// chosen and the model stays modified for another save.
TEST_F(TwoEquationPage, FailedSaveStillShowsTheChosenEquation)
{
    h.files->failWrites = true;
    h.dialogs->modelListChoice = 1;
    h.prompt->ExpectDialog([](QDialog& d) {
        d.accept();
        return QDialog::Accepted;
    });
    // The one message expected is the writer's; a second one from the page would be unexpected.
    h.prompt->ExpectMessage(InMemoryModelFileStore::WriteFailureText(path), UserPrompt::Answer::Ok);
    view->OnCommand(ID_MODELOS);
    EXPECT_EQ(h.doc->m_Modelo.m_RL.NeSelec, 1);
    // The choice is kept in memory although it did not reach the file, and the modified flag keeps
    // that visible.
    EXPECT_TRUE(h.doc->IsModified());
    EXPECT_EQ(Column(4)[0], QStringLiteral("2,000000"));
}

}  // namespace
