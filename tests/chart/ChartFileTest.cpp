// Pictures of a chart: bitmap files, PNG, SVG, the clipboard and the command
// bar that saves them.
#include "ChartTestSupport.h"

#include "chart/CVexChart.h"
#include "chart/VexChartPrompts.h"
#include "chart/VexFunctionEvent.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QToolBar>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A red of its own, with no full channel, so the fourth marker is told apart from the others by
// its exact value.
constexpr VexColor kDarkRed = VexRgb(220, 0, 0);

// Answers y = 2x + 1 and counts the requests.
class ReportParent : public QWidget {
public:
    int requests = 0;
    // The answer goes back through the pointer in the event, so the event must be delivered while
    // the chart waits for it. Returning true marks it as handled; other events take the normal
    // widget path.
    bool event(QEvent* e) override
    {
        if (e->type() != VEXCHART_FUNCTIONCALCULATE)
            return QWidget::event(e);
        auto* fe = static_cast<VexFunctionEvent*>(e);
        *fe->Data()->pY = 2.0 * fe->Data()->x + 1.0;
        ++requests;
        return true;
    }
};

// Twelve points close to the diagonal with distinct, rising x, so a trend line exists and the
// markers lie apart.
const double kFitX[12] = {1.0, 1.8, 2.5, 3.1, 3.9, 4.6, 5.2, 6.0, 6.7, 7.5, 8.2, 9.0};
const double kFitY[12] = {1.3, 2.1, 2.2, 3.5, 3.6, 4.9, 5.0, 6.4, 6.5, 7.2, 8.6, 8.8};

// The report's fit chart: trend line of the points, the points, the diagonal.
void BuildFitChart(CVexChart& chart)
{
    // Repainting is held back while the series are incomplete and switched on again once the line
    // has been calculated.
    chart.SetAutoRepaint(false);
    chart.AddSeries(6);
    chart.AddSeries(4);
    chart.AddSeries(6);
    // Function 13 works out its line from another series, so no count, start or step is given.
    chart.Series_SetFunction(0, 13, 0, 0.0, 0.0);
    // The source is bound by its default name while it still has no points. That is why the line
    // is calculated by an explicit call further down, after the points are in.
    chart.Series_SetDataSource(0, "Series1");
    chart.Series_Point_Pointer(1, 1, 3, 3, true, 0, kBlue, 2);
    for (int k = 0; k < 12; ++k)
        chart.Series_AddXY(1, kFitX[k], kFitY[k], QString(), kYellow);
    chart.Series_AddXY(2, 0.0, 0.0, QString(), kVexAutoColor);
    chart.Series_AddXY(2, 10.0, 10.0, QString(), kVexAutoColor);
    chart.Series_CheckDataSource(0);
    chart.SetAutoRepaint(true);
}

// Naming the format makes the decoder refuse a file that is not a bitmap, whatever its extension.
// The result is a null image on failure; bytes, if wanted, receives the raw file for header checks
// and stays untouched if the file cannot be opened.
QImage ReadBmp(const QString& path, QByteArray* bytes = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray data = file.readAll();
    if (bytes)
        *bytes = data;
    return QImage::fromData(data, "BMP");
}

// A scatter with one marker per colour and the titles the checks look for.
struct Marker {
    double x;
    double y;
    VexColor colour;
};
// Four distinct colours, so a picture with swapped or mirrored axes cannot pass.
const Marker kMarkers[4] = {{2.0, 3.0, kMagenta}, {4.0, 7.0, kBlue}, {6.0, 2.0, kGreen}, {8.0, 5.0, kDarkRed}};

void BuildMarkerChart(CVexChart& chart)
{
    chart.AddSeries(4);
    chart.Series_Point_Pointer(0, 1, 4, 4, true, 0, kBlue, 2);
    for (const Marker& m : kMarkers)
        chart.Series_AddXY(0, m.x, m.y, QString(), m.colour);
    // Fixed bounds keep the markers, which lie between 2 and 8, well away from the edges and their
    // positions independent of automatic scaling.
    chart.Axis_Bottom_SetMinMax(0.0, 10.0);
    chart.Axis_Left_SetMinMax(0.0, 10.0);
    chart.Title_Header(QStringLiteral("Resíduos Regressão"), true, 8, true);
    chart.Axis_Bottom(QStringLiteral("Valores estimados"), true);
    chart.Axis_Left(QStringLiteral("Resíduos"), true);
}

// Collects the non-blank character data of the document; the optional outputs take the name and
// the viewBox of the first element. The loop also ends at a parse error, so wellFormed tells a
// complete read from a broken one, and the texts may then be partial.
QStringList SvgTexts(const QByteArray& svg, QString* viewBox = nullptr, QString* root = nullptr,
                     bool* wellFormed = nullptr)
{
    QXmlStreamReader xml(svg);
    QStringList texts;
    bool first = true;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && first) {
            first = false;
            if (root)
                *root = xml.name().toString();
            if (viewBox)
                *viewBox = xml.attributes().value("viewBox").toString();
        }
        if (xml.isCharacters() && !xml.isWhitespace())
            texts << xml.text().toString();
    }
    if (wellFormed)
        *wellFormed = !xml.hasError();
    return texts;
}

// A match inside a longer text is enough, since a writer may put more than the title in one
// element.
bool ContainsText(const QStringList& texts, const QString& wanted)
{
    return std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.contains(wanted); });
}

} // namespace

TEST(ChartFile, ReportSavesEachChartAsA24BitBitmap)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("MyChart.bmp");
    // Declared before the chart, so the chart is destroyed first and the parent never has to
    // delete a child that lives on the stack.
    ReportParent parent;
    CVexChart chart;
    ASSERT_TRUE(chart.Create(&parent, QRect(0, 0, 500, 300), 1111));
    BuildFitChart(chart);
    ASSERT_TRUE(chart.SaveToBitmapFile(path));
    // The trend line is calculated by the chart itself, so neither building nor saving asks the
    // parent for values.
    EXPECT_EQ(parent.requests, 0);

    QByteArray bytes;
    const QImage first = ReadBmp(path, &bytes);
    // The header check below reads bytes 28 and 29, so at least 30 must be there.
    ASSERT_GE(bytes.size(), 30);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    // These two bytes hold the bits per pixel of a bitmap, low byte first.
    EXPECT_EQ(static_cast<unsigned char>(bytes[28]) | (static_cast<unsigned char>(bytes[29]) << 8), 24);
    EXPECT_EQ(first.size(), QSize(500, 300));
    EXPECT_FALSE(first.hasAlphaChannel());
    for (int k = 0; k < 12; ++k)
        EXPECT_TRUE(AllColourNear(first, chart.MapToPosition(1, kFitX[k], kFitY[k], QSize(500, 300)),
                                  ToRgb(kYellow)))
            << "point " << k;

    // The elasticity chart, saved over the same file.
    chart.RemoveAllSeries();
    chart.AddSeries(4);
    chart.AddSeries(0);
    chart.FL_LinePen_SetWidth(1, 2);
    // The single point lies on the curve the parent answers: 2 · 1 + 1 = 3.
    chart.Series_AddXY(0, 1.0, 3.0, QString(), kVexAutoColor);
    const double min = 1.0;
    // The step is (4 − 1) / 30 = 0.1, so 31 values run from 1 to 4 with both ends included.
    const double d = (4.0 - min) / 30.0;
    chart.Series_SetFunction(1, 26, 31, min, d);
    EXPECT_EQ(parent.requests, 31);
    ASSERT_TRUE(chart.SaveToBitmapFile(path));
    // The count is unchanged after saving: the picture is drawn from the stored values and not by
    // asking again.
    EXPECT_EQ(parent.requests, 31);
    const QImage second = ReadBmp(path);
    // The sixteenth value, x = 1 + 15 · 0.1 = 2.5 with y = 6, lies in the middle of the curve and
    // away from the scatter point.
    const double xm = min + 15 * d;
    EXPECT_TRUE(HasColourNear(second, chart.MapToPosition(1, xm, 2.0 * xm + 1.0, QSize(500, 300)),
                              ToRgb(VexPalette(1)), 1));
    // No yellow is left, so nothing of the first chart remains in the series or in the file.
    EXPECT_EQ(CountColour(second, ToRgb(kYellow)), 0);
    // Hidden and system entries are listed too, so a leftover temporary file would show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{"MyChart.bmp"});

    // A folder that is a regular file: refused, reported, nothing created.
    {
        ChartWarnings warnings;
        EXPECT_FALSE(chart.SaveToBitmapFile(path + "/inner.bmp"));
        EXPECT_EQ(warnings.Count(), 1);
        // The refused save must leave the earlier file readable at its old size.
        EXPECT_EQ(ReadBmp(path).size(), QSize(500, 300));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
    }

    // Saved over from a smaller chart: the file shows the new size.
    CVexChart small;
    small.Create(&parent, QRect(0, 0, 200, 120), 1);
    BuildFitChart(small);
    ASSERT_TRUE(small.SaveToBitmapFile(path));
    // The new size shows that the larger picture was replaced and not partly overwritten.
    EXPECT_EQ(ReadBmp(path).size(), QSize(200, 120));
}

TEST(ChartFile, PngAndSvgShowTheMarkersAndTexts)
{
    QTemporaryDir dir;
    CVexChart chart;
    chart.Create(nullptr, QRect(), 1);
    BuildMarkerChart(chart);
    // The chart itself was created with an empty rectangle; the exports take their size from this
    // argument alone.
    const QSize size(600, 400);

    const QString png = dir.filePath("chart.png");
    ASSERT_TRUE(chart.ExportToFile(png, VexImageFormat::Png, size));
    const QImage image(png);
    ASSERT_EQ(image.size(), size);
    for (const Marker& m : kMarkers)
        EXPECT_TRUE(AllColourNear(image, chart.MapToPosition(0, m.x, m.y, size), ToRgb(m.colour)));

    const QString svgPath = dir.filePath("chart.svg");
    ASSERT_TRUE(chart.ExportToFile(svgPath, VexImageFormat::Svg, size));
    QFile file(svgPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    QString viewBox;
    QString root;
    bool wellFormed = false;
    const QStringList texts = SvgTexts(svg, &viewBox, &root, &wellFormed);
    EXPECT_TRUE(wellFormed);
    EXPECT_EQ(root, "svg");
    // The viewBox equals the requested size, so one SVG unit is one pixel and positions mapped for
    // that size can be compared directly once the file is rendered.
    EXPECT_EQ(viewBox, "0 0 600 400");
    EXPECT_TRUE(ContainsText(texts, QStringLiteral("Resíduos Regressão")));
    EXPECT_TRUE(ContainsText(texts, QStringLiteral("Valores estimados")));

    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    QImage back(size, QImage::Format_RGB32);
    // A new QImage has undefined content and the renderer paints only what the file draws, so the
    // background must be set first.
    back.fill(Qt::white);
    QPainter painter(&back);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // The painter has to finish before the pixels of its image are read.
    painter.end();
    bool ok = true;
    for (const Marker& m : kMarkers) {
        // A different renderer draws the markers here, so the colour is searched for in a
        // neighbourhood instead of being required all around the exact spot.
        const bool hit = ColourNearWithin(back, chart.MapToPosition(0, m.x, m.y, size), ToRgb(m.colour), 8);
        EXPECT_TRUE(hit);
        ok = ok && hit;
    }
    if (!ok)
        ADD_FAILURE() << "render saved as " << SaveForInspection(back, "svg_back").toStdString();
}

TEST(ChartFile, MetafileCopyHoldsImageAndSvgBitmapCopyImageOnly)
{
    QWidget parent;
    CVexChart chart;
    chart.Create(&parent, QRect(0, 0, 420, 280), 1);
    BuildMarkerChart(chart);
    chart.Export_CopyToClipboardMetafile(true);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasImage());
    // Brought to a fixed format, since the pixels are compared with a direct render below and the
    // clipboard may hand back another one.
    const QImage copied = qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copied.size(), QSize(420, 280));
    // Without a size the chart renders at its own 420 × 280, the size the copied image must have.
    const QImage rendered = chart.RenderImage();
    for (const Marker& m : kMarkers) {
        const QPointF at = chart.MapToPosition(0, m.x, m.y);
        EXPECT_EQ(copied.pixel(at.toPoint()), rendered.pixel(at.toPoint()));
        EXPECT_TRUE(AllColourNear(copied, at, ToRgb(m.colour)));
    }
    ASSERT_TRUE(data->hasFormat("image/svg+xml"));
    bool wellFormed = false;
    const QStringList texts = SvgTexts(data->data("image/svg+xml"), nullptr, nullptr, &wellFormed);
    EXPECT_TRUE(wellFormed);
    EXPECT_TRUE(ContainsText(texts, QStringLiteral("Resíduos Regressão")));

    // A new copy replaces the clipboard content, so the data pointer is fetched again: the earlier
    // one must not be used past this point. The SVG of the first copy has to be gone.
    chart.Export_CopyToClipboardBitmap();
    const QMimeData* bitmap = QApplication::clipboard()->mimeData();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(bitmap->hasImage());
    EXPECT_FALSE(bitmap->hasFormat("image/svg+xml"));
}

namespace {

// Answers the command bar from a script.
class ScriptedPrompts : public VexChartPrompts {
public:
    // An empty path stands for a cancelled dialog.
    QString savePath;
    QString printFile;
    // Acts as the OK of the print dialog.
    bool printAnswered = true;
    QStringList errors;
    int saveAsked = 0;
    QString AskSavePath(QWidget*, const QString& title, const QString& suggested,
                        const QString& filter, const QString& defaultSuffix) override
    {
        ++saveAsked;
        // What the dialog gives for a name typed without its extension.
        EXPECT_EQ(defaultSuffix, QStringLiteral("png"));
        EXPECT_EQ(title, QStringLiteral("Salvar imagem do gráfico"));
        EXPECT_EQ(suggested, QStringLiteral("grafico.png"));
        EXPECT_EQ(filter, QStringLiteral("Imagem PNG (*.png);;Imagem BMP (*.bmp);;Imagem SVG (*.svg)"));
        return savePath;
    }
    // Sends the print job to a PDF file, so the test needs no printer and can inspect the result.
    bool AskPrinter(QWidget*, QPrinter& printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile);
        return printAnswered;
    }
    // Errors are collected rather than shown, because a message box would block the test.
    void ShowError(QWidget*, const QString& text) override { errors << text; }
};

} // namespace

TEST(ChartFile, CommandBarSavesAndPrintsThroughItsPrompts)
{
    QTemporaryDir dir;
    QWidget parent;
    CVexChart chart;
    chart.Create(&parent, QRect(0, 0, 300, 200), 1);
    BuildMarkerChart(chart);
    ScriptedPrompts prompts;
    chart.SetPrompts(&prompts);
    const QList<QAction*> actions = chart.m_Commander->actions();
    // The fixed count guards the indices used next.
    ASSERT_EQ(actions.size(), 3);
    QAction* save = actions[1];
    QAction* print = actions[2];

    prompts.savePath = dir.filePath("grafico.png");
    save->trigger();
    EXPECT_FALSE(QImage(dir.filePath("grafico.png")).isNull());

    // The upper-case extension must still select the SVG format; the content is checked, since the
    // name alone would prove nothing.
    prompts.savePath = dir.filePath("g.SVG");
    save->trigger();
    QFile svg(dir.filePath("g.SVG"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));

    // The listing taken here is the reference for both the cancelled and the failed save.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    prompts.savePath.clear();
    save->trigger();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), before);
    // Cancelling is not a failure and must stay silent.
    EXPECT_TRUE(prompts.errors.isEmpty());

    // grafico.png is a regular file, so no path below it can be created. The message has to name
    // the path that failed.
    const QString bad = dir.filePath("grafico.png") + "/x.png";
    prompts.savePath = bad;
    save->trigger();
    EXPECT_EQ(prompts.errors, QStringList{QStringLiteral("Não foi possível salvar a imagem em \"%1\".").arg(bad)});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), before);
    // Emptied so that the check after printing sees only errors from printing.
    prompts.errors.clear();

    prompts.printFile = dir.filePath("chart.pdf");
    print->trigger();
    const ToolRun info = RunTool("pdfinfo", {prompts.printFile});
    ASSERT_TRUE(info.started) << "pdfinfo (poppler-utils) is needed";
    EXPECT_TRUE(info.output.contains(QRegularExpression("Pages:\\s+1\\n")));
    EXPECT_TRUE(prompts.errors.isEmpty());

    // The same trick with the PDF as a folder makes the print job fail.
    prompts.printFile = dir.filePath("chart.pdf") + "/below.pdf";
    print->trigger();
    EXPECT_EQ(prompts.errors, QStringList{QStringLiteral("Não foi possível imprimir o gráfico.")});
    // The prompts were declared after the chart and are destroyed before it, so the chart must let
    // go of them first.
    chart.SetPrompts(nullptr);
}
