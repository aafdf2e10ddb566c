// The goodness-of-fit page on the stack-loss model: class count and spin,
// both charts, the grid, copy, printing, commands and refresh. References:
// R 4.2 on fit <- lm(log(stack.loss) ~ log(Air.Flow) + Water.Temp +
// I(1/Acid.Conc.)): exp(fitted(fit)), residuals(fit) / sigma(fit) and
// lm(exp(fitted(fit)) ~ stackloss$stack.loss) for the trend line.
#include "ResidualViewFixture.h"

#include "kit/PdfTools.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "views/fit/CAderenciaView.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPrinter>
#include <QToolButton>
#include <QXmlStreamReader>

#include <cmath>
#include <functional>

namespace {

// Counts the chart redraws, to tell a spin step that changed the classes
// from one that did not.
class CountingAderenciaView : public CAderenciaView
{
public:
    using CAderenciaView::CAderenciaView;
    // The override is what lets the count work: redraws that the base class starts from its own
    // spin and update code arrive here too, and then go on to the real drawing so the chart states
    // stay genuine.
    void DrawCharts() override
    {
        ++draws;
        CAderenciaView::DrawCharts();
    }
    // Draws made before a step are counted as well, so the tests compare two readings and do not
    // expect an absolute number.
    int draws = 0;
};

class GoodnessOfFitView : public ResidualPageTest<CountingAderenciaView>
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the document and the frame used below are
        // taken as already there.
        ResidualPageTest::SetUp();
        // The frame moves from the residual page's slot to this page's slot in the document.
        // NoLinearRegressionClosesTheFrame later expects that second slot to read null once the
        // frame has gone.
        h.doc->m_pFrameResiduos = nullptr;
        h.doc->m_pFrameAderencia = frame;
    }
    const ChartState& Estimado() { return view->m_ChartEstimado.State(); }
    const ChartState& Frequencia() { return view->m_ChartFrequencia.State(); }
    // Clicks the real button, so the connection from button to handler is tested along with the
    // handler. Only the sign of delta counts: a positive one clicks the right button, anything
    // else the left, and each call is a single step.
    void Step(int delta)
    {
        QToolButton* button = delta > 0 ? view->m_Spin.RightButton() : view->m_Spin.LeftButton();
        button->click();
    }
};

// Data row 3 left out of a record that stays consistent: 20 rows, K = 4.
class GoodnessOfFitWithoutRow3 : public GoodnessOfFitView
{
protected:
    void FillModel(dadoModelo& modelo, CDados_Ameldo& dados) override
    {
        FillStacklossModel(modelo, dados);
        // The index is zero-based, so 2 is the row numbered 3. The stored fit is left as it was,
        // which is why row 4 keeps its values in RowNumbersSkipTheLeftOutRow.
        dados.DisableRow(2);
    }
};

// A second equation, the first with twice its DPReg: its last column shows
// half the first's.
class GoodnessOfFitTwoEquations : public GoodnessOfFitView
{
protected:
    void FillModel(dadoModelo& modelo, CDados_Ameldo& dados) override
    {
        FillStacklossModel(modelo, dados);
        dadoRL& rl = modelo.m_RL;
        // These matrices keep one column per equation, those in the next loop one row per
        // equation. A matrix put in the wrong loop would get a shape that does not match its
        // neighbours.
        for (Eigen::MatrixXd* m : {&rl.t, &rl.b, &rl.stdt, &rl.DW, &rl.grau, &rl.crescReg, &rl.crescEst,
                                   &rl.Normalidade}) {
            // conservativeResize keeps the first equation's values, where a plain resize may drop
            // them. The added column starts uninitialised, so it has to be filled at once.
            m->conservativeResize(m->rows(), 2);
            m->col(1) = m->col(0);
        }
        rl.EQ.conservativeResize(rl.EQ.rows(), 2);
        rl.EQ.col(1) = rl.EQ.col(0);
        for (Eigen::MatrixXd* m : {&rl.SQRes, &rl.SQTot, &rl.EstatEq3, &rl.EstatEq4, &rl.FCalc, &rl.CorrReg,
                                   &rl.EstatEq7, &rl.DPReg, &rl.ProbF, &rl.EstatEq10, &rl.EstatEq11,
                                   &rl.EstatEq12, &rl.EstatEq13, &rl.EstatEq14, &rl.CorrEst, &rl.EstatEq16,
                                   &rl.DPEst}) {
            m->conservativeResize(2, m->cols());
            m->row(1) = m->row(0);
        }
        rl.nOutliers.conservativeResize(2);
        rl.nOutliers(1) = rl.nOutliers(0);
        // This must follow the copying loop, which would otherwise overwrite it with the first
        // equation's value. Twice the divisor halves the last grid column: 2,10 becomes 1,05.
        rl.DPReg(1) = 2.0 * rl.DPReg(0);
        // The count goes up together with the arrays, so that equation index 1 is valid and every
        // array above has an entry for it.
        rl.Ne = 2;
    }
};

// Decodes the literals as UTF-8, so that accented headings such as "Resíduo" compare equal to the
// grid's text.
QStringList Utf8List(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// The expected counts agree with the whole part of the square root of the row count, held between
// 3 and 32: 15 rows give 3, 1023 give 31, and 2000 give 32 instead of 44. The spin is shown only
// from 4 classes up, as at 3 there is nothing to step to.
TEST_F(GoodnessOfFitView, DefaultClassCountAndSpin)
{
    struct Case {
        int rows, classes;
        bool spin;
    };
    const Case cases[] = {{8, 3, false},      {15, 3, false},     {16, 4, true},  {20, 4, true},
                          {21, 4, true},      {1023, 31, true},   {1024, 32, true}, {2000, 32, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        // The row count is set on the view itself, so InitClassCount can be tried at each boundary
        // without building a model of that size.
        view->m_nNdConsid = c.rows;
        view->InitClassCount();
        EXPECT_EQ(view->m_nClasses, c.classes);
        EXPECT_EQ(view->m_nClassesMax, c.spin ? c.classes : -1);
        EXPECT_EQ(view->m_Spin.isHidden(), !c.spin);
        // Without a spin the maximum is -1. The handler is called directly, past the hidden
        // buttons, and must neither move the count from 3 nor redraw in either direction.
        if (!c.spin) {
            const int draws = view->draws;
            view->OnDeltaposSpin(-1);
            view->OnDeltaposSpin(1);
            EXPECT_EQ(view->m_nClasses, 3);
            EXPECT_EQ(view->draws, draws);
        }
    }
}

TEST_F(GoodnessOfFitWithoutRow3, SpinStepsBetweenThreeAndTheDefault)
{
    ASSERT_EQ(view->m_nNdConsid, 20);
    ASSERT_EQ(view->m_nClasses, 4);
    ASSERT_FALSE(view->m_Spin.isHidden());
    struct StepCase {
        int delta, classes, draws;
    };
    // From 4 the first step down gives 3 and redraws; the second stops at the lower limit without
    // a redraw. The two steps up mirror this at the default of 4, which is also the upper limit.
    const StepCase steps[] = {{-1, 3, 1}, {-1, 3, 0}, {1, 4, 1}, {1, 4, 0}};
    for (const StepCase& s : steps) {
        const int before = view->draws;
        Step(s.delta);
        EXPECT_EQ(view->m_nClasses, s.classes);
        EXPECT_EQ(view->draws - before, s.draws);
        EXPECT_EQ(Frequencia().series[0].points.size(), static_cast<std::size_t>(s.classes));
    }
    // An update keeps the class count chosen with the spin. If it went back to the default, there
    // would be 4 bars here and not 3.
    Step(-1);
    view->OnUpdate(nullptr, 2);
    EXPECT_EQ(view->m_nClasses, 3);
    EXPECT_EQ(Frequencia().series[0].points.size(), 3u);
}

TEST_F(GoodnessOfFitView, ClassesOverTheNormalCurve)
{
    const ChartState& s = Frequencia();
    ASSERT_EQ(s.series.size(), 2u);
    EXPECT_EQ(s.series[0].kind, kVexKindHistogram);
    EXPECT_TRUE(s.series[0].marks.visible);
    // Bar heights are shares of the 21 rows, so they must add up to 1 for any class count. The
    // lambda reads the chart's live state through the reference s, and so sees the new bars when
    // it is called again after the step.
    const auto check = [&](const std::vector<double>& centres, const std::vector<int>& counts) {
        const auto& bars = s.series[0].points;
        ASSERT_EQ(bars.size(), centres.size());
        double total = 0.0;
        for (std::size_t k = 0; k < bars.size(); ++k) {
            EXPECT_NEAR(bars[k].x, centres[k], 1e-12 * std::abs(centres[k])) << "class " << k;
            EXPECT_NEAR(bars[k].y, counts[k] / 21.0, 1e-12) << "class " << k;
            EXPECT_EQ(bars[k].colour, VexRgb(0, 255, 0));
            total += bars[k].y;
        }
        EXPECT_NEAR(total, 1.0, 1e-12);
    };
    // The outer centres lie on the smallest and largest scaled residuals, shown in the grid as
    // -1,92 for row 21 and 2,10 for row 4. The others are evenly spaced: 4.0216 / 3 = 1.3405 apart
    // with four classes, 4.0216 / 2 = 2.0108 with three. Hence the ends stay put after the step
    // and only the inner centres and the counts change.
    check({-1.9182173374788016, -0.5776904115591041, 0.7628365143605936, 2.103363440280291}, {1, 13, 6, 1});
    Step(-1);
    check({-1.9182173374788016, 0.09257305140074479, 2.103363440280291}, {2, 17, 2});

    const auto& curve = s.series[1].points;
    // 61 points from -3 to 3 are 0.1 apart, which puts index 30 at the peak, where the density is
    // 1 / sqrt(2 * pi) = 0.39894.
    ASSERT_EQ(curve.size(), 61u);
    EXPECT_NEAR(curve[0].x, -3.0, 1e-12);
    EXPECT_NEAR(curve[30].y, 0.3989423219002315, 1e-12 * 0.4);
    // The tolerance is smaller than the 3e-15 by which the expected value passes 3, so an exact 3
    // would fail. The rounding left by the way the points are generated is part of the
    // expectation.
    EXPECT_NEAR(curve[60].x, 3.000000000000003, 1e-15);
    EXPECT_EQ(curve[30].colour, VexRgb(0, 0, 255));
    EXPECT_EQ(s.series[1].penWidth, 2);
    // The bottom axis is fixed half a unit beyond the curve on both sides, whatever the data. The
    // left axis stays automatic, and so can follow bar heights that change with the class count.
    EXPECT_FALSE(s.bottom.automatic);
    EXPECT_EQ(s.bottom.min, -3.5);
    EXPECT_EQ(s.bottom.max, 3.5);
    EXPECT_TRUE(s.left.automatic);
    // The header's text goes to the chart hidden; a hidden header keeps none.
    EXPECT_FALSE(s.header.visible);
}

TEST_F(GoodnessOfFitView, EstimatedAgainstObserved)
{
    const ChartState& s = Estimado();
    // The series order matters to the other tests as well: 0 is the trend line, 1 the data points
    // and 2 the diagonal.
    ASSERT_EQ(s.series.size(), 3u);
    const auto& points = s.series[1].points;
    ASSERT_EQ(points.size(), 21u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].label, QString::number(i + 1));
        EXPECT_EQ(points[i].colour, VexRgb(255, 255, 0));
    }
    // Index 3 is row 4. Its distance from the diagonal, 28 - 19.86 = 8.14, is the residual the
    // grid shows for the same row.
    EXPECT_EQ(points[3].x, 28.0);
    EXPECT_NEAR(points[3].y, 19.85983178131738, 1e-9);
    EXPECT_EQ(s.series[1].name, QStringLiteral("Series1"));
    EXPECT_FALSE(s.series[1].marks.visible);
    EXPECT_EQ(s.series[1].pointer.colour, VexRgb(0, 0, 255));
    EXPECT_EQ(s.series[1].pointer.width, 3);
    EXPECT_EQ(s.series[1].pointer.fillStyle, 2);

    // The diagonal marks where estimate equals observation, so both coordinates of an end must be
    // identical. Its upper end lies beyond 42, where the trend line stops, because the estimates
    // reach further than the observations.
    const auto& diagonal = s.series[2].points;
    ASSERT_EQ(diagonal.size(), 2u);
    EXPECT_EQ(diagonal[0].x, 7.0);
    EXPECT_EQ(diagonal[0].y, 7.0);
    EXPECT_NEAR(diagonal[1].x, 42.92875244484997, 1e-9);
    EXPECT_EQ(diagonal[1].y, diagonal[1].x);

    // R: intercept 0.406543590956895, slope 0.971186948945830.
    const auto& trend = s.series[0].points;
    EXPECT_EQ(s.series[0].function.type, kVexFunctionTrend);
    EXPECT_EQ(s.series[0].penWidth, 2);
    // Two points are enough for a straight line. At x = 7 it gives 0.40654 + 0.97119 * 7 =
    // 7.20485, and at x = 42 it gives 41.19640.
    ASSERT_EQ(trend.size(), 2u);
    EXPECT_NEAR(trend[0].x, 7.0, 1e-12);
    EXPECT_NEAR(trend[0].y, 7.20485223357771, 1e-9);
    EXPECT_NEAR(trend[1].x, 42.0, 1e-12);
    EXPECT_NEAR(trend[1].y, 41.1963954466818, 1e-9);

    EXPECT_EQ(s.left.title, QStringLiteral("Estimado"));
    EXPECT_TRUE(s.left.titleBold);
    EXPECT_EQ(s.bottom.title, QStringLiteral("Observado"));
    EXPECT_TRUE(s.bottom.titleBold);
    EXPECT_TRUE(s.header.text.isEmpty());
    EXPECT_FALSE(s.header.visible);
    EXPECT_FALSE(s.legendVisible);

    // Repeated updates and class changes must replace the points and not add to them. Appending
    // would show in the counts below, which have to be the same as after the first draw.
    for (int i = 0; i < 3; ++i)
        view->OnUpdate(nullptr, i);
    for (const int delta : {-1, 1, -1, 1})
        Step(delta);
    EXPECT_EQ(Estimado().series[2].points.size(), 2u);
    EXPECT_EQ(Estimado().series[1].points.size(), 21u);
    EXPECT_EQ(Estimado().series[0].points.size(), 2u);
}

TEST_F(GoodnessOfFitView, GridRows)
{
    ASSERT_EQ(RecordCount(), 21);
    QStringList headers;
    for (int c = 0; c < Grid().Model().columnCount(); ++c)
        headers << Grid().Model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(headers, Utf8List({"Dados", "Observado", "Estimado", "Resíduo", "Resíduo Relativo",
                                 "Residuo/DP Estimativa", "Residuo/DP Regressão"}));
    // The two last columns do not share a numerator. The first divides the residual in units,
    // 8.14, while the second divides the residual in the fit's scale, ln 28 - ln 19.86 = 0.3435.
    // The relative residual is taken against the observation: 8.14 / 28 = 29.07%.
    EXPECT_EQ(Captions(3), Utf8List({"4", "28,00", "19,86", "8,14", "29,07%", "2,51", "2,10"}));
    // The percentage comes from the unrounded residual: the rounded -5.52 / 15 would give -36.80%.
    // The sign is that of observed minus estimated.
    EXPECT_EQ(Captions(20), Utf8List({"21", "15,00", "20,52", "-5,52", "-36,79%", "-1,70", "-1,92"}));
    // Every update rebuilds the records.
    Grid().GetRecords().RemoveAt(5);
    view->OnUpdate(nullptr, 2);
    ASSERT_EQ(RecordCount(), 21);
    EXPECT_EQ(Captions(5).front(), QStringLiteral("6"));
}

// A stored deviation of exactly 0 divides by 1: row 4's residuals unscaled
// (8.14 in units, 0.3435 in the fit's scale).
TEST_F(GoodnessOfFitView, ZeroDeviationsDivideByOne)
{
    h.doc->m_Modelo.m_RL.DPReg(0) = 0.0;
    h.doc->m_Modelo.m_RL.DPEst(0) = 0.0;
    // The view keeps its own copies of the two deviations, so the zeros set in the model take
    // effect only through an update.
    view->OnUpdate(nullptr, 2);
    EXPECT_EQ(view->m_DPRegressao, 1.0);
    EXPECT_EQ(view->m_DPEstimativa, 1.0);
    EXPECT_EQ(Captions(3), Utf8List({"4", "28,00", "19,86", "8,14", "29,07%", "8,14", "0,34"}));
}

TEST_F(GoodnessOfFitView, LayOut)
{
    view->resize(800, 600);
    // The grid takes the left half of the 800 pixels. In the right half the command bar and the
    // first chart share the upper 300 (30 + 270), and the second chart fills the lower 300.
    EXPECT_EQ(Grid().geometry(), QRect(0, 0, 400, 598));
    ASSERT_TRUE(view->m_ChartEstimado.m_Commander);
    EXPECT_EQ(view->m_ChartEstimado.m_Commander->geometry(), QRect(400, 0, 400, 30));
    EXPECT_EQ(view->m_ChartEstimado.geometry(), QRect(400, 30, 400, 270));
    EXPECT_EQ(view->m_ChartFrequencia.geometry(), QRect(400, 300, 400, 300));
    // The second command bar has no place of its own: hidden, not over the grid.
    ASSERT_TRUE(view->m_ChartFrequencia.m_Commander);
    EXPECT_TRUE(view->m_ChartFrequencia.m_Commander->isHidden());
    const QSize spin = view->m_Spin.size();
    // The spin lies over the second chart's upper right corner, 2 pixels in from the right edge
    // and 2 below the chart's top at 300.
    EXPECT_EQ(view->m_Spin.pos(), QPoint(800 - spin.width() - 2, 302));
    EXPECT_FALSE(view->m_Spin.isHidden());
}

TEST_F(GoodnessOfFitWithoutRow3, RowNumbersSkipTheLeftOutRow)
{
    ASSERT_EQ(RecordCount(), 20);
    QStringList numbers;
    for (int r = 0; r < RecordCount(); ++r)
        numbers << Captions(r).front();
    QStringList labels;
    for (const ChartPoint& p : Estimado().series[1].points)
        labels << p.label;
    QStringList expected;
    for (int n = 1; n <= 21; ++n)
        if (n != 3)
            expected << QString::number(n);
    // Grid and chart must number rows by their place in the data and not in the list. Numbering by
    // position would give 1 to 20 and point the reader to the wrong rows after the gap.
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(labels, expected);
    EXPECT_EQ(Captions(2), Utf8List({"4", "28,00", "19,86", "8,14", "29,07%", "2,51", "2,10"}));
}

TEST_F(GoodnessOfFitView, CopiesRowsAndChartInOneEntry)
{
    frame->show();
    // Used for both copies, since the chart goes to the clipboard whether or not rows are
    // selected. The bitmap must have the size of the chart on screen.
    const auto checkChart = [this](const QMimeData* data) {
        ASSERT_NE(data, nullptr);
        ASSERT_TRUE(data->hasImage());
        const QImage image = qvariant_cast<QImage>(data->imageData());
        EXPECT_EQ(image.size(), view->m_ChartEstimado.size());
        ASSERT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
        QXmlStreamReader svg(data->data(QStringLiteral("image/svg+xml")));
        bool root = false;
        // Reading to the end is what checks that the SVG is well formed, as the reader reports an
        // error only once it reaches it.
        while (!svg.atEnd())
            if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == QStringLiteral("svg"))
                root = true;
        EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
        EXPECT_TRUE(root);
    };

    SelectDataRows({"4", "21"});
    // Clearing first makes sure that the checks see what this command put there and not the result
    // of an earlier copy.
    QApplication::clipboard()->clear();
    view->OnCommand(ID_EDIT_COPY);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    checkChart(data);
    // Rows use the grid's own captions, with tabs between the cells and a line break after each
    // row, the last one included.
    EXPECT_EQ(data->text(), QString::fromUtf8("4\t28,00\t19,86\t8,14\t29,07%\t2,51\t2,10\n"
                                              "21\t15,00\t20,52\t-5,52\t-36,79%\t-1,70\t-1,92\n"));

    Grid().View()->clearSelection();
    QApplication::clipboard()->clear();
    view->OnCommand(ID_EDIT_COPY);
    // The data must be fetched again: the clipboard owns the earlier object, and its pointer may
    // be invalid once the contents change.
    data = QApplication::clipboard()->mimeData();
    checkChart(data);
    EXPECT_FALSE(data->hasText());
}

TEST_F(GoodnessOfFitView, PrintsGridPagesThenBothCharts)
{
    const QString pdf = dir.filePath(QStringLiteral("aderencia.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(300);
    printer.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_TRUE(view->PrintTo(printer, false));
    // The number of grid pages depends on how the rows fit the paper, so it is read from the view
    // after printing. Each chart then adds one page: with g = 1 the document has 3.
    const int g = view->m_nGridPages;
    ASSERT_GE(g, 1);
    ASSERT_EQ(PdfPageCount(pdf), g + 2);
    EXPECT_TRUE(PdfPageText(pdf, 1).contains(QStringLiteral("19,86")));
    const QString first = PdfPageText(pdf, g + 1);
    EXPECT_TRUE(first.contains(QString::fromUtf8("Gráfico de Valores Estimados x Observados")));
    EXPECT_TRUE(first.contains(QStringLiteral("Estimado")));
    EXPECT_TRUE(first.contains(QStringLiteral("Observado")));
    EXPECT_TRUE(PdfPageText(pdf, g + 2).contains(QString::fromUtf8("Gráfico de Aderência à Curva Normal Reduzida")));
}

TEST_F(GoodnessOfFitView, PointLabelsCommand)
{
    CommandRouter router;
    // The router reaches the page through the frame's active view, so without this the command
    // would not arrive there.
    frame->SetActiveView(view);
    CmdUi before(ID_GRAFICO_NUMERAR);
    ASSERT_TRUE(view->OnUpdateCommand(ID_GRAFICO_NUMERAR, before));
    EXPECT_TRUE(before.IsEnabled());
    EXPECT_EQ(before.Check(), 0);

    // One command switches the numbers in both charts, and a second run switches them off again.
    // The menu's check mark has to follow the same flag.
    ASSERT_TRUE(router.Execute(ID_GRAFICO_NUMERAR, frame));
    EXPECT_TRUE(view->m_bNumerar);
    EXPECT_TRUE(Estimado().series[1].marks.visible);
    EXPECT_TRUE(Frequencia().series[1].marks.visible);
    QStringList labels;
    // Every row's number where it covers no number drawn before it (the
    // first always): 19 of the 21 at this size.
    for (const ChartMarkLabel& m : view->m_ChartEstimado.MarkLabels(QSize(2400, 1800)))
        if (m.series == 1)
            labels << m.text;
    EXPECT_GE(labels.size(), 19);
    EXPECT_TRUE(labels.contains(QStringLiteral("1")));
    // removeDuplicates returns how many entries it removed, so 0 means that no row was numbered
    // twice.
    EXPECT_EQ(labels.removeDuplicates(), 0);
    bool curveLabels = false;
    for (const ChartMarkLabel& m : view->m_ChartFrequencia.MarkLabels())
        curveLabels = curveLabels || m.series == 1;
    EXPECT_TRUE(curveLabels);
    CmdUi checked(ID_GRAFICO_NUMERAR);
    ASSERT_TRUE(router.Chain(frame).front()->OnUpdateCommand(ID_GRAFICO_NUMERAR, checked));
    EXPECT_EQ(checked.Check(), 1);

    ASSERT_TRUE(router.Execute(ID_GRAFICO_NUMERAR, frame));
    EXPECT_FALSE(Estimado().series[1].marks.visible);
    EXPECT_FALSE(Frequencia().series[1].marks.visible);

    // With no regression calculated the entry is still answered, but disabled. The model is read
    // at the time of the query, so no update of the view is needed in between.
    h.doc->m_Modelo.m_RL.Calculado = 0;
    CmdUi off(ID_GRAFICO_NUMERAR);
    ASSERT_TRUE(view->OnUpdateCommand(ID_GRAFICO_NUMERAR, off));
    EXPECT_FALSE(off.IsEnabled());
}

TEST_F(GoodnessOfFitView, NoLinearRegressionClosesTheFrame)
{
    h.doc->m_Modelo.m_RL.Calculado = 0;
    view->OnUpdate(nullptr, 2);
    EXPECT_TRUE(frame);  // closed from the event loop, not inside the update
    // Delivering the posted work destroys the frame. Both the fixture's pointer and the document's
    // slot must then read null, so neither leads to a destroyed frame.
    DocumentTestHarness::RunPosted();
    EXPECT_FALSE(frame);
    EXPECT_FALSE(h.doc->m_pFrameAderencia);
}

TEST_F(GoodnessOfFitTwoEquations, AnotherEquationSavesAndRebuilds)
{
    ASSERT_EQ(Captions(3).back(), QStringLiteral("2,10"));
    h.dialogs->modelListChoice = 1;
    // The answer is queued before the command, because the dialog opens and closes inside
    // OnCommand.
    h.prompt->ExpectDialog([](QDialog& d) {
        d.accept();
        return QDialog::Accepted;
    });
    view->OnCommand(ID_MODELOS);
    // The list opened on the equation in use, index 0. The choice of index 1 is then stored and
    // written once.
    EXPECT_EQ(h.dialogs->lastModelListSelection, 0);
    EXPECT_EQ(h.doc->m_Modelo.m_RL.NeSelec, 1);
    EXPECT_EQ(h.files->writes.size(), 1u);
    ASSERT_EQ(RecordCount(), 21);
    // 2.10 / 2, by hand: the second equation's DPReg is twice the first's.
    EXPECT_EQ(Captions(3).back(), QStringLiteral("1,05"));

    // The same equation again: no save.
    h.prompt->ExpectDialog([](QDialog& d) {
        d.accept();
        return QDialog::Accepted;
    });
    // The scripted choice is still 1, which is now the selected equation, so the number of writes
    // must stay at 1.
    view->OnCommand(ID_MODELOS);
    EXPECT_EQ(h.files->writes.size(), 1u);
}

TEST_F(GoodnessOfFitView, InconsistentRecordsGiveAnEmptyPage)
{
    // Each entry breaks one agreement between sizes and indexes that the page relies on when it
    // reads the record. Equation indexes start at 0, so NeSelec = Ne is one past the last.
    const std::pair<const char*, std::function<void(CAmeldoDoc&)>> cases[] = {
        {"NeSelec = Ne", [](CAmeldoDoc& d) { d.m_Modelo.m_RL.NeSelec = d.m_Modelo.m_RL.Ne; }},
        {"b one row short", [](CAmeldoDoc& d) { d.m_Modelo.m_RL.b.conservativeResize(3, 1); }},
        {"grau short", [](CAmeldoDoc& d) { d.m_Modelo.m_RL.grau.conservativeResize(3, 1); }},
        {"DPEst empty", [](CAmeldoDoc& d) { d.m_Modelo.m_RL.DPEst.resize(0, 1); }},
        {"rows fewer than Nd", [](CAmeldoDoc& d) { d.m_Dados.m_Linhas.pop_back(); }},
    };
    for (const auto& [name, spoil] : cases) {
        SCOPED_TRACE(name);
        spoil(*h.doc);
        ASSERT_NO_THROW(view->OnUpdate(nullptr, 2));
        // A step on the emptied page has to be harmless too, since the spin can reach the drawing
        // code without an update.
        ASSERT_NO_THROW(Step(-1));
        EXPECT_EQ(RecordCount(), 0);
        EXPECT_EQ(Grid().Model().rowCount(), 0);
        for (const SeriesState& s : Estimado().series)
            EXPECT_TRUE(s.points.empty());
        EXPECT_TRUE(Frequencia().series[0].points.empty());
        // The normal curve depends on no data, so it stays complete while the other series are
        // empty.
        EXPECT_EQ(Frequencia().series[1].points.size(), 61u);
        // The record is refilled so that each case starts from consistent data and only its own
        // defect counts. The 21 records below confirm that the page recovers.
        FillStacklossModel(h.doc->m_Modelo, h.doc->m_Dados);
        view->OnUpdate(nullptr, 2);
        EXPECT_EQ(RecordCount(), 21);
        // Makes up for the step down above; if the count is already at its maximum, this changes
        // nothing.
        Step(1);
    }
}

// Not-a-number data reach neither the charts' ranges nor the classes.
TEST_F(GoodnessOfFitView, NonFiniteObservationIsLeftOut)
{
    // Row 5 observed 0: ln 0 = -inf in the fit's scale, and a relative
    // residual of 100 * (0 - estimate) / 0.
    h.doc->m_Dados.m_Linhas[4]->m_Valores(3) = 0.0;
    view->OnUpdate(nullptr, 2);
    ASSERT_EQ(RecordCount(), 21);
    EXPECT_EQ(Captions(4)[4], QStringLiteral("Erro"));
    const auto& points = Estimado().series[1].points;
    EXPECT_EQ(points.size(), 21u);  // (0, estimate) is a finite pair
    // Multiplying by the 21 rows turns the shares back into counts, and lround removes the
    // floating-point remainder. The divisor stays at 21 although one row is in no class, so here
    // the bars add up to 20 / 21.
    int counted = 0;
    for (const ChartPoint& bar : Frequencia().series[0].points)
        counted += static_cast<int>(std::lround(bar.y * 21.0));
    EXPECT_EQ(counted, 20);  // the infinite z is not counted
}

}  // namespace
