// The Cook's distance page: distances of the stack-loss fit (R 4.2
// cooks.distance) in the grid and the chart, the simple line whose last row
// reaches 1, the commands it leaves to others, copy and printing.
#include "ResidualViewFixture.h"

#include "kit/PdfTools.h"
#include "kit/grid/MessageRecords.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "views/fit/CDCookView.h"

#include <QApplication>
#include <QClipboard>
#include <QPrinter>

namespace {

using CookView = ResidualPageTest<CDCookView>;

// The values are on the logarithmic scale: the first stack loss is 42, and ln 42 = 3.7377 shows as
// 3,74.
TEST_F(CookView, GridAndChartOfTheStacklossFit)
{
    ASSERT_EQ(RecordCount(), 21);
    const QStringList first = Captions(0);
    ASSERT_EQ(first.size(), 7);
    EXPECT_EQ(Grid().Model().headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(),
              QString::fromUtf8("Distância de Cook"));
    EXPECT_EQ(first[0], QStringLiteral("1"));
    EXPECT_EQ(first[1], QStringLiteral("3,74"));
    EXPECT_EQ(first[4], QStringLiteral("-0,59%"));
    EXPECT_EQ(first[6], QStringLiteral("0,0024"));
    // Captions takes a position from 0, so 20 is observation 21, the one with the largest
    // distance.
    EXPECT_EQ(Captions(20)[6], QStringLiteral("0,5084"));
    EXPECT_EQ(Captions(3)[6], QStringLiteral("0,1663"));
    ASSERT_EQ(Grid().GetFooterRecords().GetCount(), 1);
    EXPECT_NE(dynamic_cast<CMessageRecord_DCook*>(Grid().GetFooterRecords().GetAt(0)), nullptr);

    const ChartState& s = view->m_Chart.State();
    ASSERT_EQ(s.series.size(), 2u);
    // The axis leaves one unit free on either side of observations 1 to 21.
    EXPECT_EQ(s.bottom.min, 0.0);
    EXPECT_EQ(s.bottom.max, 22.0);
    EXPECT_NEAR(s.left.min, 4.82617195664754e-05, 1e-15);
    // The upper end is 1.1 times the largest distance: 1.1 × 0.508364 = 0.559201.
    EXPECT_NEAR(s.left.max, 0.5592006324183071, 1e-11);
    ASSERT_EQ(s.series[1].points.size(), 21u);
    // A distance below 1 is drawn in yellow; the largest here is 0.5084.
    for (const ChartPoint& p : s.series[1].points)
        EXPECT_EQ(p.colour, VexRgb(255, 255, 0)) << p.label.toStdString();
    EXPECT_EQ(s.series[1].points[20].x, 21.0);
    // Series 0 is the limit line at distance 1, drawn to the axis end 22. With this fit it lies
    // above the visible range, which stops at 0.56.
    ASSERT_EQ(s.series[0].points.size(), 2u);
    EXPECT_EQ(s.series[0].points[0].y, 1.0);
    EXPECT_EQ(s.series[0].points[1].x, 22.0);
    EXPECT_EQ(view->m_Chart.Get_Title_Header(), QString::fromUtf8("Distância de Cook"));
    EXPECT_FALSE(s.header.visible);
}

// The scale command and the disabling of rows do not apply to this page, so it must report no
// handler for them and ignore the scale command even when it is sent directly.
TEST_F(CookView, TheScaleButtonAndDisablingAreNotItsCommands)
{
    const QStringList before = Captions(3);
    view->OnCommand(ID_REGRESSAO_ESTIMATIVA);  // as the pane's button sends it
    EXPECT_TRUE(view->m_bRegressao);
    EXPECT_EQ(Captions(3), before);
    EXPECT_FALSE(view->HasCommandHandler(ID_REGRESSAO_ESTIMATIVA));
    EXPECT_FALSE(view->HasCommandHandler(ID_DADOS_DESABILITAR));
    CmdUi ui(ID_DADOS_DESABILITAR);
    // Returning false leaves the command's state to whoever comes next in the routing.
    EXPECT_FALSE(view->OnUpdateCommand(ID_DADOS_DESABILITAR, ui));
    EXPECT_TRUE(view->HasCommandHandler(ID_EDIT_COPY));
    EXPECT_TRUE(view->HasCommandHandler(ID_FILE_PRINT));
    // One press shows the labels here, whereas on the pages of the variables window one press
    // hides them.
    view->OnCommand(ID_GRAFICO_NUMERAR);
    EXPECT_TRUE(view->m_Chart.State().series[1].marks.visible);
}

// The first update has to rebuild the records because their number changed from 21 to 20; the
// second finds them fitting and rewrites their captions.
TEST_F(CookView, RefreshInPlaceKeepsTheRowNumbersAndDecimals)
{
    h.doc->m_Dados.DisableRow(0);  // the records no longer fit: rebuilt
    view->OnUpdate(nullptr, 2);
    ASSERT_EQ(RecordCount(), 20);
    EXPECT_EQ(Captions(0)[0], QStringLiteral("2"));
    // The same pointer after the next update proves that the record was reused and not replaced by
    // an equal one.
    GridRecord* record = Grid().GetRecords().GetAt(0);
    view->OnUpdate(nullptr, 2);
    EXPECT_EQ(Grid().GetRecords().GetAt(0), record);
    EXPECT_EQ(Captions(0)[0], QStringLiteral("2"));
    // Counts the digits after the decimal comma; a refresh must keep the four decimals of the
    // first fill.
    EXPECT_EQ(Captions(0)[6].section(',', 1).size(), 4);
    // The chart places a point at its data row number, so the first one is now at 2 and not at 1.
    EXPECT_EQ(view->m_Chart.State().series[1].points.front().x, 2.0);
}

// The row is chosen by its number in the grid. Cells are separated by tabs and the row ends with a
// line feed; 2,71 is ln 15, the last stack loss.
TEST_F(CookView, CopiesTheSelectedRows)
{
    SelectDataRows({"21"});
    QApplication::clipboard()->clear();
    view->OnCommand(ID_EDIT_COPY);
    const QString text = QApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("21\t2,71\t3,02\t")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\t0,5084\n")));
}

TEST_F(CookView, PrintsOneChartPage)
{
    const QString pdf = dir.filePath(QStringLiteral("cook.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // Resolution and paper size are fixed so that the page breaks do not depend on the machine's
    // defaults.
    printer.setResolution(300);
    printer.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_TRUE(view->PrintTo(printer, false));
    const int pages = PdfPageCount(pdf);
    // Printing leaves the number of grid pages in the view; the chart adds one page after them.
    EXPECT_EQ(pages, view->m_nGridPages + 1);
    EXPECT_TRUE(PdfPageText(pdf, pages).contains(QString::fromUtf8("Gráfico - Distância de Cook")));
}

// Runs the same page on the small five-row model by replacing the step that fills the document.
class CookSimpleLine : public ResidualPageTest<CDCookView>
{
protected:
    void FillModel(dadoModelo& modelo, CDados_Ameldo& dados) override { FillSimpleLineModel(modelo, dados); }
};

TEST_F(CookSimpleLine, ARowAtOneOrMoreIsRed)
{
    const ChartState& s = view->m_Chart.State();
    ASSERT_EQ(s.series[1].points.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(s.series[1].points[i].colour, VexRgb(255, 255, 0));
    // The last row's distance, 1.4698, is past the limit of 1.
    EXPECT_EQ(s.series[1].points[4].colour, VexRgb(255, 0, 0));
    // Again 1.1 times the largest distance: 1.1 × 1.469758 = 1.616734, which now brings the limit
    // line into view.
    EXPECT_NEAR(s.left.max, 1.61673387096774, 1e-12);
    EXPECT_EQ(Captions(4)[6], QStringLiteral("1,4698"));
}

}  // namespace
