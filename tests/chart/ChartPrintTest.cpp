// Painting into printers and images, and the read-only handles.
#include "ChartTestSupport.h"

#include "chart/CVexChart.h"
#include "chart/VexFunctionEvent.h"

#include <QApplication>
#include <QChart>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {


// Answers each function request with 1.0 and counts it. Tests compare the count before and after
// printing to show that painting uses the values already calculated and asks for no new ones.
class CountingParent : public QWidget {
public:
    int requests = 0;
    bool event(QEvent* e) override
    {
        if (e->type() != VEXCHART_FUNCTIONCALCULATE)
            return QWidget::event(e);
        *static_cast<VexFunctionEvent*>(e)->Data()->pY = 1.0;
        ++requests;
        return true;
    }
};

// Expects a created chart without series, since it addresses the new ones as 0 and 1. The points
// of series 0 get the y values 0, 2, 4, 1, 3, 0.
void BuildTitledChart(CVexChart& chart, const QString& header)
{
    chart.AddSeries(4);
    chart.AddSeries(0);
    for (int k = 0; k < 6; ++k)
        chart.Series_AddXY(0, k, (k * 7) % 5, QString(), kMagenta);
    // Sends its requests to the chart's parent, so that parent must answer them, and callers read
    // the request count after this function has returned.
    chart.Series_SetFunction(1, 26, 5, 0.0, 1.0);
    chart.Title_Header(header, true, 8, true);
    chart.Axis_Bottom(QStringLiteral("Valores estimados"), true);
    chart.Axis_Left(QStringLiteral("Resíduos"), true);
}

// To be called before a painter begins on the printer, as these settings can't be changed reliably
// once printing has started. The 300 dpi set here replaces the resolution chosen by the printer's
// constructor mode.
void SetUpPdf(QPrinter& printer, const QString& path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setResolution(300);
}

QString PdfText(const QString& path, int page = 0)
{
    QStringList args;
    // Pages count from 1, so 0 stands for the whole document. Giving the same number as first and
    // last page limits the text to that page, and the final "-" sends it to standard output.
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << path << "-";
    const ToolRun run = RunTool("pdftotext", args);
    EXPECT_TRUE(run.started) << "pdftotext (poppler-utils) is needed";
    return run.output;
}

int PdfPages(const QString& path)
{
    const ToolRun run = RunTool("pdfinfo", {path});
    EXPECT_TRUE(run.started) << "pdfinfo (poppler-utils) is needed";
    const auto match = QRegularExpression("Pages:\\s+(\\d+)").match(run.output);
    // -1 can't equal an expected page count, so unreadable output fails the caller's check. A line
    // "Pages: 3" gives 3.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

TEST(ChartPrint, PrintChartGivesOnePageWithItsTexts)
{
    QTemporaryDir dir;
    CountingParent parent;
    CVexChart chart;
    chart.Create(&parent, QRect(0, 0, 450, 300), 1);
    BuildTitledChart(chart, QStringLiteral("Resíduos Regressão"));
    const int asked = parent.requests;
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, dir.filePath("one.pdf"));
    // No painter is opened here: PrintChart has to start and finish the document itself, because
    // the file is read straight afterwards.
    ASSERT_TRUE(chart.PrintChart(printer));
    EXPECT_EQ(PdfPages(dir.filePath("one.pdf")), 1);
    const QString text = PdfText(dir.filePath("one.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Resíduos Regressão")));
    EXPECT_TRUE(text.contains(QStringLiteral("Valores estimados")));
    // The header also contains "Resíduos", so finding the word once would not prove that the axis
    // title was printed. It must either end a line or occur at least twice.
    EXPECT_TRUE(text.contains(QStringLiteral("Resíduos\n")) || text.count(QStringLiteral("Resíduos")) >= 2);
    EXPECT_EQ(parent.requests, asked);

    QPrinter broken;
    // Uses the PDF just written as if it were a directory, so the output file can't be opened and
    // PrintChart has to report failure.
    SetUpPdf(broken, dir.filePath("one.pdf") + "/below.pdf");
    EXPECT_FALSE(chart.PrintChart(broken));
}

TEST(ChartPrint, PageLoopOfAViewPrintsEachChartOnItsPage)
{
    QTemporaryDir dir;
    CountingParent parent;
    CVexChart a;
    CVexChart b;
    a.Create(&parent, QRect(0, 0, 450, 300), 1);
    b.Create(&parent, QRect(0, 0, 450, 300), 2);
    BuildTitledChart(a, QStringLiteral("Resíduos Regressão"));
    BuildTitledChart(b, QStringLiteral("Distância de Cook"));
    QApplication::processEvents(); // the queued sync runs
    // The on-screen layout is noted before printing. The comparison at the end shows that painting
    // at page size did not leave the live charts resized.
    const QRectF plotA = a.QtChart()->plotArea();
    const QRectF plotB = b.QtChart()->plotArea();
    const int asked = parent.requests;

    const QString path = dir.filePath("loop.pdf");
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, path);
    QPainter painter;
    // One painter spans the whole job. begin() opens the first page and each newPage() adds one,
    // so two calls give three pages.
    ASSERT_TRUE(painter.begin(&printer));
    a.Printer_PrintPartialHandle(painter, 100, 100, 2100, 1500);
    printer.newPage();
    b.Printer_PrintPartialHandle(painter, 100, 100, 2100, 1500);
    printer.newPage();
    painter.save();
    // Lets Draw work in 96 dpi units on a 300 dpi page: the factor is 3.125, so x = 620 lands at
    // 1937.5 device units. save and restore keep the scale from outlasting this drawing.
    painter.scale(printer.resolution() / 96.0, printer.resolution() / 96.0);
    a.Draw(painter, 20, 20, 620, 420);
    painter.restore();
    // The PDF is complete only after end(), so the tools must not read it earlier.
    ASSERT_TRUE(painter.end());

    EXPECT_EQ(PdfPages(path), 3);
    const QString first = PdfText(path, 1);
    const QString second = PdfText(path, 2);
    const QString third = PdfText(path, 3);
    EXPECT_TRUE(first.contains(QStringLiteral("Resíduos Regressão")));
    EXPECT_FALSE(first.contains(QStringLiteral("Distância de Cook")));
    EXPECT_TRUE(second.contains(QStringLiteral("Distância de Cook")));
    EXPECT_FALSE(second.contains(QStringLiteral("Resíduos Regressão")));
    EXPECT_TRUE(third.contains(QStringLiteral("Resíduos Regressão")));
    EXPECT_EQ(parent.requests, asked);
    EXPECT_EQ(a.QtChart()->plotArea(), plotA);
    EXPECT_EQ(b.QtChart()->plotArea(), plotB);
}

TEST(ChartPrint, DrawKeepsToItsRectangle)
{
    CVexChart chart;
    chart.Create(nullptr, QRect(), 1);
    chart.AddSeries(4);
    chart.Series_Point_Pointer(0, 1, 4, 4, true, 0, kMagenta, 2);
    for (int k = 0; k < 10; ++k)
        chart.Series_AddXY(0, k, (k * 3) % 7, QString(), kMagenta);
    // A colour that is neither white nor magenta, so stray drawing in those colours outside the
    // rectangle shows up in the count.
    const QRgb background = qRgb(10, 20, 30);
    QImage image(1000, 800, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    chart.Draw(painter, 100, 100, 700, 500);
    painter.end();

    // Draw takes left, top, right and bottom: 100, 100, 700, 500 is an area 600 wide and 400 high,
    // not 700 by 500.
    const QRect inside(100, 100, 600, 400);
    int outsideChanged = 0;
    int magenta = 0;
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) & 0xffffff;
            if (!inside.contains(x, y)) {
                outsideChanged += p != (background & 0xffffff);
                continue;
            }
            magenta += p == (ToRgb(kMagenta) & 0xffffff);
            white += p == 0xffffff;
        }
    EXPECT_EQ(outsideChanged, 0);
    // These two lower bounds keep an empty drawing from passing. White has to cover more than half
    // of the area, that is over 120000 of 240000 pixels.
    EXPECT_GE(magenta, 20);
    EXPECT_GT(white, inside.width() * inside.height() / 2);
}

TEST(ChartPrint, HandlesReadTheChartAndOutliveItSafely)
{
    auto* chart = new CVexChart;
    chart->Create(nullptr, QRect(0, 0, 300, 200), 1);
    chart->AddSeries(6);
    chart->Axis_Left_SetMinMax(-2.0, 5.0);
    chart->Axis_Bottom_SetMinMax(10.0, 20.0);
    // The handles are taken while the chart lives and used again after its deletion, where they
    // must give neutral answers: NaN, 0, empty text, the automatic colour or false.
    CAxes axes = chart->GetAxis();
    EXPECT_EQ(axes.LeftMin(), -2.0);
    EXPECT_EQ(axes.LeftMax(), 5.0);
    EXPECT_EQ(axes.BottomMin(), 10.0);
    EXPECT_EQ(axes.BottomMax(), 20.0);
    EXPECT_FALSE(axes.LeftAutomatic());
    CTitles footer = chart->GetFooter();
    EXPECT_TRUE(footer.Text().isEmpty());
    EXPECT_FALSE(footer.Visible());
    CPanel panel = chart->GetPanel();
    EXPECT_EQ(panel.Colour(), VexRgb(255, 255, 255));
    EXPECT_EQ(chart->GetCanvas().Size(), QSize(300, 200));
    chart->Series_AddXY(0, 1.0, 2.0, "a", kVexAutoColor);
    CSeries series = chart->Series(0);
    EXPECT_EQ(series.Count(), 1);
    EXPECT_EQ(series.Label(0), "a");
    CExport exporter = chart->GetExport();

    delete chart;
    EXPECT_FALSE(axes.IsValid());
    // NaN compares unequal even to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(axes.LeftMin()));
    EXPECT_EQ(series.Count(), 0);
    EXPECT_TRUE(series.Name().isEmpty());
    EXPECT_EQ(panel.Colour(), kVexAutoColor);
    EXPECT_FALSE(exporter.IsValid());
    EXPECT_FALSE(exporter.SaveToBitmapFile(QDir::temp().filePath("never_written.bmp")));
    EXPECT_FALSE(QFile::exists(QDir::temp().filePath("never_written.bmp")));

    // The same sample on every chart.
    CVexChart one;
    CVexChart two;
    for (CVexChart* c : {&one, &two}) {
        c->Create(nullptr, QRect(), 1);
        c->AddSeries(6);
        c->Series_FillSampleValues(0, 10);
        // Asking for 0 values neither clears the series nor adds to it: the ten points from the
        // call before must remain.
        c->Series_FillSampleValues(0, 0);
    }
    ASSERT_EQ(one.State().series[0].points.size(), 10u);
    for (std::size_t k = 0; k < 10; ++k) {
        const ChartPoint& p = one.State().series[0].points[k];
        EXPECT_EQ(p.x, static_cast<double>(k));
        EXPECT_TRUE(std::isfinite(p.y));
        // Equal y values on two separate charts show that the sample is repeatable and not drawn
        // anew for each chart.
        EXPECT_EQ(p.y, two.State().series[0].points[k].y);
    }

    const long orientation = one.Printer_GetOrientation();
    EXPECT_TRUE(orientation == 1 || orientation == 2);
    EXPECT_GT(one.Printer_GetPageWidth(), 0);
    EXPECT_GT(one.Printer_GetPageHeight(), 0);
    // Orientation 1 means portrait, so the width must be the smaller side. The test accepts either
    // orientation, because it depends on the machine's printer settings.
    if (orientation == 1) {
        EXPECT_LT(one.Printer_GetPageWidth(), one.Printer_GetPageHeight());
    }
}
