// The charts of the model report: what each chart is set up with (read from
// the chart just before it is drawn), the pictures in the RTF and their
// pixels, the elasticity curves' function requests, and that a chart that
// cannot be drawn leaves a note. References: the stack-loss fits of the
// report fixtures (R 4.2 lm()), values worked out by hand in the comments.

#include "ReportReadBack.h"

#include "chart/CVexChart.h"
#include "chart/VexFunctionEvent.h"
#include "document/CAmeldoDoc.h"
#include "document/ListaVarCatalogue.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/NumberText.h"
#include "core/model/dadoModelo.h"
#include "core/report/ReportChartFigures.h"
#include "core/report/ReportStatistics.h"
#include "report/model/ModelReportBuilder.h"
#include "shell/TraceLog.h"
#include "support/TempEnvironmentGuard.h"
#include "support/report/ReportModelFixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace reporttest;

namespace {

// This goes into each ReportInputs built here. The comma and dot separators are set apart from it,
// through SetNumberFormat in SetUp.
const QLocale kChartsLocale(QLocale::Portuguese, QLocale::Brazil);

// One function request as the chart's host received it.
struct ChartRequest {
    double x = 0.0;
    // Stays -1 when no builder was set at the time of the request.
    int posRegressor = -1;
    // Copy of the flag that the fixture raises only around RenderImage.
    bool duringRender = false;
    int chartsDrawn = 0;  // pictures drawn before the request
};

// Watches the hidden host of a report's chart for function requests.
class ChartRequestLog : public QObject
{
public:
    // Takes references because the log is built with the fixture, before there is a builder. Each
    // event then reads the values of that moment, so the three variables must outlive the log.
    explicit ChartRequestLog(const ModelReportBuilder*& builder, const bool& rendering, const int& drawn)
        : m_builder(builder), m_rendering(rendering), m_drawn(drawn)
    {
    }
    // Notes the request and lets it pass: QObject::eventFilter returns false, so the event still
    // reaches the host, which has to answer it for the curve to get its values.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == VEXCHART_FUNCTIONCALCULATE) {
            // The cast rests on the type check just above; other events must not get here.
            const dadoFuncao* data = static_cast<VexFunctionEvent*>(event)->Data();
            requests.push_back({data->x, m_builder ? m_builder->m_PosRegressor : -1, m_rendering, m_drawn});
        }
        return QObject::eventFilter(watched, event);
    }
    std::vector<ChartRequest> requests;

private:
    const ModelReportBuilder*& m_builder;
    const bool& m_rendering;
    const int& m_drawn;
};

// The bytes of every \pngblip picture of an RTF text, with its size words.
struct RtfPicture {
    QString words;  // "\picw500\pich300\picwgoal7500\pichgoal4500"
    QByteArray png;
};
// Finds the pictures in the order they stand in the text. For {\pict\pngblip\picw500\pich300
// 8950...} group 1 is "\picw500\pich300" and group 2 the hex digits. Only lower-case hex directly
// after such control words matches, so a picture written in another form is missing from the
// result and shows up in the callers' size checks.
std::vector<RtfPicture> Pictures(const std::string& rtf)
{
    static const QRegularExpression pict(QStringLiteral("\\{\\\\pict\\\\pngblip((?:\\\\[a-z]+-?\\d+)*)\\s*([0-9a-f\\s]*)\\}"));
    std::vector<RtfPicture> found;
    // Latin-1 turns each byte into one character, so nothing in the text is lost or merged before
    // the search.
    const QString text = QString::fromLatin1(rtf.data(), static_cast<qsizetype>(rtf.size()));
    for (auto it = pict.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString hex = m.captured(2);
        // Group 2 takes in line breaks between the digits; they are dropped before decoding.
        hex.remove(QRegularExpression(QStringLiteral("\\s")));
        found.push_back({m.captured(1), QByteArray::fromHex(hex.toLatin1())});
    }
    return found;
}

// Encodes in memory with Qt's own PNG writer, so that an image can be compared byte for byte with
// a picture taken from the RTF.
QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Pure colours within 8 of each channel.
bool Near(QRgb p, int r, int g, int b)
{
    // The differences can be negative, hence abs. Against pure yellow, (250, 255, 3) counts, while
    // (246, 255, 0) is 9 away in red and does not.
    return std::abs(qRed(p) - r) <= 8 && std::abs(qGreen(p) - g) <= 8 && std::abs(qBlue(p) - b) <= 8;
}
// Counts the pixels close to one pure colour. Blends at smoothed edges mostly fall outside the
// tolerance, so callers ask for more than 0 or exactly 0 and not for a set number. A null image
// has no rows and gives 0.
int CountPixels(const QImage& image, int r, int g, int b)
{
    int n = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            n += Near(rgb.pixel(x, y), r, g, b) ? 1 : 0;
    return n;
}

// Chooses the fixture data in Document: Linear and Ln are two fits filled by FillReportDocument,
// Dichotomous has a filler of its own.
enum class ChartModel { Linear, Ln, Dichotomous };

// Builds a report in memory with a hook on its charts. Build fills states, indexes, images and log
// while the report is being written, then rtf and back from the finished text; the tests compare
// these with each other and with the reference numbers.
class ModelReportCharts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        NumberFormat format;
        format.decimal = L",";
        format.thousands = L".";
        SetNumberFormat(format);
        ASSERT_TRUE(m_env.IsValid());
        m_traces = m_env.Path() + QStringLiteral("/trace");
        // The folder is made before the trace log is pointed at it. It must not lie directly in
        // m_env.TempPath(), which one test below expects to be empty.
        QDir().mkpath(m_traces);
        SetTraceFolderForTesting(m_traces.toStdString());
    }
    // The setting belongs to the trace log and not to the fixture, so without this call it would
    // still name the folder of a finished test.
    void TearDown() override { SetTraceFolderForTesting({}); }

    // Gives a new document at each call, so a test may change its copy or hold two models side by
    // side.
    static std::unique_ptr<CAmeldoDoc> Document(ChartModel model)
    {
        DocumentServices services;
        services.catalogue = std::make_shared<ListaVarCatalogue>(CommittedCatalogue());
        // The services are moved into the document, so the catalogue has to be in place before
        // this line.
        auto doc = std::make_unique<CAmeldoDoc>(std::move(services));
        if (model == ChartModel::Dichotomous)
            FillDichotomousReport(doc->m_Modelo, doc->m_Dados);
        else
            FillReportDocument(*doc, model == ChartModel::Ln ? ReportFit::Ln : ReportFit::Linear);
        return doc;
    }

    // The report of the model; every chart's state is kept as it is drawn
    // and every function request is logged.
    void Build(ChartModel model)
    {
        // The fixture keeps the document because the builder gets only a plain pointer to it.
        doc = Document(model);
        Build();
    }
    // Reports on doc as it stands, so a test can alter the document first. Only states and images
    // start afresh: indexes, drawn and log.requests go on growing over several calls, so a test
    // that reads those should build once.
    void Build()
    {
        states.clear();
        images.clear();
        ReportInputs inputs{doc.get(), kChartsLocale};
        // The builder calls this once for each chart, when the chart is set up, and puts the
        // returned image into the report.
        inputs.chartImage = [this](int index, CVexChart& chart) {
            // Installed at the first chart only. The elasticity charts come later and send their
            // requests to this same host, which the request counts in the tests depend on.
            if (index == 0 && chart.parentWidget())
                chart.parentWidget()->installEventFilter(&log);
            // Taken before RenderImage, so it shows what the builder set up and nothing that
            // drawing might change.
            states.push_back(chart.State());
            indexes.push_back(index);
            rendering = true;
            // A null image plays the part of a chart that cannot be drawn. With nullAt at -1 no
            // index matches and each chart is drawn.
            QImage image = nullAt == index ? QImage() : chart.RenderImage(QSize(500, 300));
            rendering = false;
            // Raised after the drawing, so a request made while chart 2 is being set up sees 2. A
            // null image counts too.
            ++drawn;
            images.push_back(image);
            return image;
        };
        builder = std::make_unique<ModelReportBuilder>(std::move(inputs));
        // Must be set before WriteModelReport, since the log reads m_PosRegressor through this
        // pointer while the report is being written.
        current = builder.get();
        // A failed ASSERT leaves only this function and not the test that called it, so the tests
        // still check sizes before they index.
        ASSERT_EQ(builder->CanReport(), ReportStatus::Ok);
        rtf = builder->WriteModelReport();
        // The RTF is read back into a text document, so headings and formats are checked as a
        // reader of the file gets them.
        back = Read(rtf);
        EXPECT_EQ(back.result.problems, 0);
    }

    // Collects the progress marks of the trace files, by file name and then by line. Whatever
    // stands before the mark on its line is cut off, so the tests can compare the marks as plain
    // text.
    QStringList Traces() const
    {
        QStringList points;
        for (const QString& name : QDir(m_traces).entryList(QDir::Files)) {
            QFile file(QDir(m_traces).filePath(name));
            // A file that cannot be opened is passed over; its marks then lack in the count the
            // test checks.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray& line : file.readAll().split('\n'))
                if (const int at = line.indexOf("#RELPROG017"); at >= 0)
                    points << QString::fromUtf8(line.mid(at));
        }
        return points;
    }

    TempEnvironmentGuard m_env;
    QString m_traces;
    std::unique_ptr<CAmeldoDoc> doc;
    std::unique_ptr<ModelReportBuilder> builder;
    const ModelReportBuilder* current = nullptr;
    bool rendering = false;
    int drawn = 0;
    int nullAt = -1;
    ChartRequestLog log{current, rendering, drawn};
    // The position is the chart's index: 0 the fit, 1 the residuals, from 2 on one chart for each
    // regressor. Three regressors give 5 entries, the two of the dichotomous model give 4.
    std::vector<ChartState> states;
    std::vector<int> indexes;
    std::vector<QImage> images;
    std::string rtf;
    ReadBack back;
};

QStringList Utf8List(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

TEST_F(ModelReportCharts, ChartHeadingsFollowTheGradingTableInTheCompleteList)
{
    for (const ChartModel model : {ChartModel::Linear, ChartModel::Ln}) {
        SCOPED_TRACE(model == ChartModel::Ln ? "ln" : "linear");
        Build(model);
        const QStringList expected = Utf8List(
            {"1|INFORMAÇÕES BÁSICAS:", "2|INFORMAÇÕES COMPLEMENTARES:", "3|DESCRIÇÃO DAS VARIÁVEIS:",
             "4|ESTATÍSTICAS DESCRITIVAS:", "5|COEFICIENTES DE CORRELAÇÃO, DETERMINAÇÃO E ESTATÍSTICA F:",
             "6|NORMALIDADE DOS RESÍDUOS:", "7|OUTLIERS DO MODELO DE REGRESSÃO:", "8|ANÁLISE DA VARIÂNCIA:",
             model == ChartModel::Ln ? "9|EQUAÇÃO DE REGRESSÃO:"
                                     : "9|EQUAÇÃO DE REGRESSÃO / FUNÇÃO ESTIMATIVA (moda, mediana e média):",
             "10|TESTES DE HIPÓTESES (significância dos regressores):", "11|CORRELAÇÕES PARCIAIS ISOLADAS:",
             "12|CORRELAÇÕES PARCIAIS INFLUÊNCIA:", "13|TABELA DE RESÍDUOS DA REGRESSÃO E DISTÂNCIA DE COOK",
             "14|TABELA DE FUNDAMENTAÇÃO - NBR 14653-2", "15|GRÁFICOS DE ADERÊNCIA E DE RESÍDUOS DA REGRESSÃO:",
             "16|GRÁFICOS DE ELASTICIDADE DA FUNÇÃO NO PONTO MÉDIO:", "17|TABELA DE DADOS - AMOSTRA:",
             "18|ESTIMATIVAS DE VALORES:"});
        EXPECT_EQ(Headings(*back.document), expected);
        // The counter ends on the number of the last heading, not on the next free one.
        EXPECT_EQ(builder->m_nSecao, 18);
    }
    // The section's titles stand centred, bold and underlined.
    for (const char* title : {"Aderência Observado x Estimado - Regressão Linear na forma direta",
                              "Resíduos da Regressão Linear"}) {
        // back holds the report built last, the ln one, so these titles are looked up there.
        SCOPED_TRACE(title);
        QTextBlock block = back.document->begin();
        // Compares the whole paragraph text. If none matches, the loop ends on an invalid block,
        // which the ASSERT catches before the block's first fragment is read.
        while (block.isValid() && block.text() != QString::fromUtf8(title))
            block = block.next();
        ASSERT_TRUE(block.isValid());
        // The mask drops the vertical bits, which may be set beside the horizontal ones.
        EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        const QTextCharFormat f = block.begin().fragment().charFormat();
        EXPECT_TRUE(f.fontWeight() >= QFont::Bold && f.fontUnderline());
        EXPECT_EQ(f.fontPointSize(), 11.0);
    }
}

TEST_F(ModelReportCharts, FivePicturesOfTheChartWindowsSizeInCentredParagraphs)
{
    Build(ChartModel::Linear);
    // Fit, residuals, then Ar, Agua, Acido.
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3, 4}));
    const std::vector<RtfPicture> pictures = Pictures(rtf);
    ASSERT_EQ(pictures.size(), 5u);
    ASSERT_EQ(images.size(), 5u);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(i);
        // 500 x 300 px at 15 twips a pixel.
        EXPECT_EQ(pictures[i].words, QStringLiteral("\\picw500\\pich300\\picwgoal7500\\pichgoal4500"));
        // Same bytes as a new encoding of the image the hook returned, so the picture went in
        // without scaling or a change of pixels.
        EXPECT_EQ(pictures[i].png, Png(images[i]));
    }
    EXPECT_EQ(states[1].header.text, QStringLiteral("Resíduos Regressão"));
    EXPECT_EQ(states[2].header.text, QStringLiteral("Estimativa p/Ar"));

    // The same pictures again, now through the reader: each is a fragment with an image format
    // whose name is the key of the image among the document's resources.
    int shown = 0;
    for (QTextBlock block = back.document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            ++shown;
            const QImage image =
                back.document->resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name())).value<QImage>();
            EXPECT_EQ(image.size(), QSize(500, 300));
            EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        }
    EXPECT_EQ(shown, 5);
}

TEST_F(ModelReportCharts, FitChartOfTheLinearModel)
{
    Build(ChartModel::Linear);
    ASSERT_GE(states.size(), 1u);
    const ChartState& fit = states[0];
    // Series 0 is computed from series 1, which it names as its source; series 1 holds the
    // observations and series 2 the diagonal.
    ASSERT_EQ(fit.series.size(), 3u);
    EXPECT_EQ(fit.series[0].kind, 6);
    EXPECT_EQ(fit.series[1].kind, 4);
    EXPECT_EQ(fit.series[2].kind, 6);
    EXPECT_EQ(fit.series[0].function.type, 13);
    EXPECT_EQ(fit.series[0].function.source, QStringLiteral("Series1"));
    EXPECT_EQ(fit.series[0].penWidth, 2);
    EXPECT_EQ(fit.series[2].penWidth, 1);

    // Row 1: 42 observed; -39.919674420124 + 0.715640200485283 * 80
    // + 1.29528612438857 * 27 - 0.152122519148653 * 89 = 38.76536277295997.
    const std::vector<ChartPoint>& points = fit.series[1].points;
    ASSERT_EQ(points.size(), 21u);
    // The observed value is passed on as it is and compared exactly. The estimate is calculated,
    // so it gets a relative tolerance.
    EXPECT_EQ(points[0].x, 42.0);
    EXPECT_NEAR(points[0].y, 38.76536277295997, 1e-12 * 38.8);
    // The third data row is disabled: the third point is row 4's.
    EXPECT_EQ(points[0].label, QStringLiteral("1"));
    EXPECT_EQ(points[1].label, QStringLiteral("2"));
    EXPECT_EQ(points[2].label, QStringLiteral("4"));
    for (const ChartPoint& p : points)
        EXPECT_EQ(p.colour, VexRgb(255, 255, 0));
    const MarksState marks{false, 2, true, false, 8, false};
    EXPECT_EQ(fit.series[1].marks, marks);
    const PointerState pointer{true, 1, 3, 3, true, VexRgb(0, 0, 255), 2, false};
    EXPECT_EQ(fit.series[1].pointer, pointer);

    // The diagonal from the smallest estimate (row 21's) to the largest
    // observation (42).
    const std::vector<ChartPoint>& diagonal = fit.series[2].points;
    ASSERT_EQ(diagonal.size(), 2u);
    // Both ends lie on y = x. The upper end, 42, is above the largest estimate of about 38.92, so
    // the diagonal reaches past the estimates to cover the observations too.
    EXPECT_NEAR(diagonal[0].x, 5.6385816389044, 1e-12);
    EXPECT_EQ(diagonal[0].y, diagonal[0].x);
    EXPECT_EQ(diagonal[1].x, 42.0);
    EXPECT_EQ(diagonal[1].y, 42.0);
    EXPECT_EQ(diagonal[0].colour, 0u);
    // The least-squares line over the points.
    EXPECT_EQ(fit.series[0].points.size(), 2u);

    EXPECT_TRUE(fit.left.automatic);
    EXPECT_TRUE(fit.bottom.automatic);
    EXPECT_EQ(fit.left.title, QStringLiteral("Estimado"));
    EXPECT_EQ(fit.bottom.title, QStringLiteral("Observado"));
    EXPECT_FALSE(fit.header.visible);
    EXPECT_FALSE(fit.legendVisible);
    EXPECT_TRUE(fit.autoRepaint);
}

// The left axis is symmetric around 0 and reaches 0.5 past the largest absolute residual ratio.
// Linear: (15 - 22.23771...) / 3.24336... = -2.23154..., so the limits are -2.73154... and
// 2.73154.... In each model one point lies beyond the lines at -2 and 2, and it alone is red.
TEST_F(ModelReportCharts, ResidualChartsOfBothModels)
{
    const struct {
        ChartModel model;
        double limit;   // L + 0.5
        const char* red;  // the only red point's label
        double z;
    } cases[] = {
        // Linear: row 21 (label 22) e = 15 - 22.23771285908992, s = 3.24336391818523.
        {ChartModel::Linear, 2.73154509998362, "22", -2.2315450999836184},
        // Ln: stack-loss observation 4, data row 5 (after the disabled
        // third row), z = 2.103363440280293.
        {ChartModel::Ln, 2.603363440280293, "5", 2.103363440280293},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.red);
        Build(c.model);
        ASSERT_GE(states.size(), 2u);
        const ChartState& chart = states[1];
        ASSERT_EQ(chart.series.size(), 4u);
        EXPECT_EQ((std::vector<long>{chart.series[0].kind, chart.series[1].kind, chart.series[2].kind,
                                     chart.series[3].kind}),
                  (std::vector<long>{6, 6, 6, 4}));
        EXPECT_FALSE(chart.left.automatic);
        EXPECT_NEAR(chart.left.min, -c.limit, 1e-12);
        EXPECT_NEAR(chart.left.max, c.limit, 1e-12);
        const VexColor lineColours[3] = {VexRgb(255, 0, 0), VexRgb(0, 0, 255), VexRgb(255, 0, 0)};
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(chart.series[static_cast<std::size_t>(s)].colour, lineColours[s]);
            EXPECT_EQ(chart.series[static_cast<std::size_t>(s)].penWidth, 2);
            const std::vector<ChartPoint>& line = chart.series[static_cast<std::size_t>(s)].points;
            ASSERT_EQ(line.size(), 2u);
            // s = 0, 1, 2 gives the heights -2, 0 and 2, which a double holds exactly.
            EXPECT_EQ(line[0].y, -2.0 + 2.0 * s);
            EXPECT_EQ(line[1].y, -2.0 + 2.0 * s);
            // The reference lines run over the full width of the bottom axis, so they must follow
            // its limits when those change.
            EXPECT_EQ(line[0].x, chart.bottom.min);
            EXPECT_EQ(line[1].x, chart.bottom.max);
        }
        const std::vector<ChartPoint>& points = chart.series[3].points;
        ASSERT_EQ(points.size(), 21u);
        for (const ChartPoint& p : points) {
            const bool red = p.label == QString::fromUtf8(c.red);
            EXPECT_EQ(p.colour, red ? VexRgb(255, 0, 0) : VexRgb(255, 255, 0)) << p.label.toStdString();
            if (red) {
                EXPECT_NEAR(p.y, c.z, 1e-12);
            }
        }
        EXPECT_EQ(chart.header.text, QStringLiteral("Resíduos Regressão"));
        EXPECT_TRUE(chart.header.visible);
        EXPECT_EQ(chart.left.title, QStringLiteral("Resíduos / DP"));
        EXPECT_EQ(chart.bottom.title, QStringLiteral("Valores estimados"));
        if (c.model == ChartModel::Linear) {
            // 0.98 x 5.6385816389044 and 1.02 x 38.91748529210880.
            EXPECT_NEAR(chart.bottom.min, 5.525810006126312, 1e-12);
            EXPECT_NEAR(chart.bottom.max, 39.695834997950976, 1e-12);
            // The last of the 21 points is the row labelled 22; x is its estimate, the same number
            // that enters its residual above.
            EXPECT_NEAR(points[20].x, 22.23771285908992, 1e-12);
        }
    }
}

TEST_F(ModelReportCharts, ElasticityChartsAskForTheirCurveWhileTheyAreSetUp)
{
    Build(ChartModel::Linear);
    ASSERT_EQ(states.size(), 5u);
    const char* names[3] = {"Ar", "Agua", "Acido"};
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(names[j]);
        const ChartState& chart = states[static_cast<std::size_t>(2 + j)];
        ASSERT_EQ(chart.series.size(), 2u);
        EXPECT_EQ(chart.series[0].kind, 4);
        EXPECT_EQ(chart.series[1].kind, 0);
        // A continuous regressor has no points of its own, only the curve in series 1.
        EXPECT_TRUE(chart.series[0].points.empty());
        EXPECT_EQ(chart.series[1].function.type, 26);
        EXPECT_EQ(chart.series[1].function.n, 31);
        EXPECT_EQ(chart.header.text, QStringLiteral("Estimativa p/") + QString::fromUtf8(names[j]));
        EXPECT_EQ(chart.bottom.title, QString::fromUtf8(names[j]));
        EXPECT_EQ(chart.left.title, QStringLiteral("Valores Estimados"));
        EXPECT_TRUE(chart.left.automatic && chart.bottom.automatic);
    }

    // 93 requests, 31 a chart, each while its chart is set up (after the
    // picture before it), none while a chart is drawn.
    ASSERT_EQ(log.requests.size(), 93u);
    for (std::size_t r = 0; r < log.requests.size(); ++r) {
        // Integer division: requests 0 to 30 belong to Ar, 31 to 61 to Agua and 62 to 92 to Acido.
        const int j = static_cast<int>(r / 31);
        EXPECT_EQ(log.requests[r].posRegressor, j) << r;
        // The fit and residual charts are drawn already, so the first curve is asked for after 2
        // pictures, the next after 3.
        EXPECT_EQ(log.requests[r].chartsDrawn, 2 + j) << r;
        EXPECT_FALSE(log.requests[r].duringRender) << r;
    }
    // Ar runs from 50 in steps of 1.0001 (30 / 30 = 1 exactly); Agua from
    // 17 to 27 in steps of 1/3.
    for (int k = 0; k < 31; ++k) {
        // Compared exactly, so each x must come from start + k * step. Adding the step again and
        // again would round differently and fail here.
        EXPECT_EQ(log.requests[static_cast<std::size_t>(k)].x, 50.0 + k * 1.0001) << k;
        EXPECT_EQ(log.requests[static_cast<std::size_t>(31 + k)].x, 17.0 + k * (10.0 / 30.0)) << k;
    }
    EXPECT_NEAR(log.requests[30].x, 80.003, 1e-12);
    // -39.919674420124 + 0.715640200485283 x + 1.29528612438857 * 443 / 21
    // - 0.152122519148653 * 1812 / 21 at x = 50 and x = 80.003.
    const std::vector<ChartPoint>& ar = states[2].series[1].points;
    // The other two regressors stay at their means, 443 / 21 for Agua and 1812 / 21 for Acido, so
    // only Ar moves the estimate.
    ASSERT_EQ(ar.size(), 31u);
    EXPECT_NEAR(ar.front().y, 10.0607045758916, 1e-12 * 10.06);
    EXPECT_NEAR(ar.back().y, 31.5320575110516, 1e-12 * 31.53);
}

TEST_F(ModelReportCharts, DichotomousRegressorShowsItsTwoPointsUntransformed)
{
    Build(ChartModel::Dichotomous);
    // Fit, residuals, the area and d, so the chart of d is at 3.
    ASSERT_EQ(states.size(), 4u);
    const ChartState& dChart = states[3];
    EXPECT_EQ(dChart.header.text, QStringLiteral("Estimativa p/d"));
    const std::vector<ChartPoint>& points = dChart.series[0].points;
    ASSERT_EQ(points.size(), 2u);
    // e^(4.98899533933005 + 0.804230462804123 ln 85 + 0.139660766905595 v):
    // 5883.07... at v = 0 and 1.14987 times that at v = 1; the curve at 1
    // takes ln 1 = 0 and stays at the value of v = 0.
    const double at0 = std::exp(4.98899533933005 + 0.804230462804123 * std::log(85.0));
    const double at1 = std::exp(4.98899533933005 + 0.804230462804123 * std::log(85.0) + 0.139660766905595);
    EXPECT_EQ(points[0].x, 0.0);
    EXPECT_EQ(points[1].x, 1.0);
    EXPECT_NEAR(points[0].y, at0, 1e-9 * at0);
    EXPECT_NEAR(points[1].y, at1, 1e-9 * at1);
    for (const ChartPoint& p : points)
        EXPECT_EQ(p.colour, VexRgb(255, 255, 0));
    const std::vector<ChartPoint>& curve = dChart.series[1].points;
    ASSERT_EQ(curve.size(), 31u);
    EXPECT_NEAR(curve.back().y, at0, 1e-9 * at0);
    // The upper point lies about 15 percent above the end of the curve; the check fails if the
    // point were put through ln as the curve is.
    EXPECT_GT(std::fabs(points[1].y - curve.back().y), 100.0);

    ASSERT_EQ(log.requests.size(), 62u);
    for (int k = 0; k < 31; ++k) {
        // The first 31 requests belong to the area's curve, so those of d start at 31 with
        // regressor position 1.
        const ChartRequest& r = log.requests[static_cast<std::size_t>(31 + k)];
        EXPECT_EQ(r.x, k * (1.0 / 30.0)) << k;
        EXPECT_EQ(r.posRegressor, 1);
    }
    // The area chart has no points; the d chart's are drawn in yellow.
    EXPECT_TRUE(states[2].series[0].points.empty());
    // No yellow on the area chart means that the curve and the frame bring none, so yellow on the
    // d chart comes from its two points.
    EXPECT_EQ(CountPixels(images[2], 255, 255, 0), 0);
    EXPECT_GT(CountPixels(images[3], 255, 255, 0), 0);
}

TEST_F(ModelReportCharts, PicturesHoldTheChartsColours)
{
    Build(ChartModel::Linear);
    const std::vector<RtfPicture> pictures = Pictures(rtf);
    ASSERT_EQ(pictures.size(), 5u);
    // Decoded from the bytes in the RTF and not taken from the hook, so this checks what the saved
    // report really holds.
    std::vector<QImage> decoded;
    for (const RtfPicture& p : pictures)
        decoded.push_back(QImage::fromData(p.png, "PNG"));
    EXPECT_GT(CountPixels(decoded[0], 255, 255, 0), 0);
    EXPECT_GT(CountPixels(decoded[1], 255, 0, 0), 0);
    EXPECT_GT(CountPixels(decoded[1], 0, 0, 255), 0);
    for (std::size_t j = 2; j < 5; ++j)
        EXPECT_EQ(CountPixels(decoded[j], 255, 255, 0), 0) << j;
}

TEST_F(ModelReportCharts, NoFileIsWrittenAndEachReportKeepsItsOwnPictures)
{
    // Alone.
    const std::unique_ptr<CAmeldoDoc> linear = Document(ChartModel::Linear);
    const std::unique_ptr<CAmeldoDoc> ln = Document(ChartModel::Ln);
    // Built without a hook, so the builder draws by itself. The comparison further down with
    // pictures drawn at 500 x 300 therefore also fixes its own size.
    const std::string linearAlone = ModelReportBuilder({linear.get(), kChartsLocale}).WriteModelReport();
    const std::string lnAlone = ModelReportBuilder({ln.get(), kChartsLocale}).WriteModelReport();

    // The ln report runs whole between the drawing of the linear report's
    // fit chart and the insertion of its picture.
    std::string lnInside;
    ReportInputs inputs{linear.get(), kChartsLocale};
    inputs.chartImage = [&](int index, CVexChart& chart) {
        QImage image = chart.RenderImage(QSize(500, 300));
        // A second builder runs from start to end while the first is still inside
        // WriteModelReport. Any picture storage shared between them would put a chart of one model
        // into the other's report.
        if (index == 0)
            lnInside = ModelReportBuilder({ln.get(), kChartsLocale}).WriteModelReport();
        return image;
    };
    const std::string linearOutside = ModelReportBuilder(std::move(inputs)).WriteModelReport();

    const std::vector<RtfPicture> a = Pictures(linearAlone);
    const std::vector<RtfPicture> b = Pictures(lnAlone);
    const std::vector<RtfPicture> aOut = Pictures(linearOutside);
    const std::vector<RtfPicture> bIn = Pictures(lnInside);
    ASSERT_EQ(a.size(), 5u);
    ASSERT_EQ(b.size(), 5u);
    ASSERT_EQ(aOut.size(), 5u);
    ASSERT_EQ(bIn.size(), 5u);
    // The two fit charts must differ, or the comparisons below could not tell a mixed-up picture.
    EXPECT_NE(a[0].png, b[0].png);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(aOut[i].png, a[i].png) << i;
        EXPECT_EQ(bIn[i].png, b[i].png) << i;
    }
    EXPECT_TRUE(QDir(m_env.TempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(ModelReportCharts, AChartThatCannotBeDrawnLeavesANote)
{
    // Set before Build, because the hook reads it while the report is being written.
    nullAt = 1;
    Build(ChartModel::Linear);
    EXPECT_EQ(Pictures(rtf).size(), 4u);
    // The hook is still called for all five charts: a failure at 1 does not stop those after it.
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3, 4}));
    // The note stands where the residual chart would be, after its title.
    QTextBlock block = back.document->begin();
    while (block.isValid() && block.text() != QStringLiteral("Resíduos da Regressão Linear"))
        block = block.next();
    while (block.isValid() && block.text().trimmed().isEmpty())
        block = block.next();
    ASSERT_TRUE(block.isValid());
    // Steps off the title, then over empty paragraphs to the next one with text.
    block = block.next();
    while (block.isValid() && block.text().trimmed().isEmpty())
        block = block.next();
    ASSERT_TRUE(block.isValid());
    EXPECT_EQ(block.text().trimmed(), QStringLiteral("Gráfico não disponível."));
    EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(back.document->toPlainText().count(QStringLiteral("Gráfico não disponível.")), 1);

    const QStringList points = Traces();
    // The failure adds one entry, marked x, between e and f. The usual marks a to g are all there,
    // so the report ran on to its end.
    ASSERT_EQ(points.size(), 8);
    EXPECT_EQ(points.mid(0, 5), Utf8List({"#RELPROG017a", "#RELPROG017b", "#RELPROG017c", "#RELPROG017d",
                                          "#RELPROG017e"}));
    // Only the beginning is compared, as a message follows the mark.
    EXPECT_TRUE(points[5].startsWith(QStringLiteral("#RELPROG017x: "))) << points[5].toStdString();
    EXPECT_EQ(points.mid(6), Utf8List({"#RELPROG017f", "#RELPROG017g"}));
}

TEST_F(ModelReportCharts, ZeroDeviationKeepsTheReferenceLinesOnAnAutomaticAxis)
{
    doc = Document(ChartModel::Linear);
    // Changed after the document is filled and before Build() without a model; Build(model) would
    // make a new document and lose the zero.
    doc->m_Modelo.m_RL.DPReg(0) = 0.0;
    Build();
    ASSERT_EQ(states.size(), 5u);
    const ChartState& chart = states[1];
    // Dividing by the zero deviation gives no finite ratio to take axis limits from. The bottom
    // axis rests on the estimates, which do not use the deviation, and keeps its fixed limits.
    EXPECT_TRUE(chart.left.automatic);
    EXPECT_FALSE(chart.bottom.automatic);
    // The points stay in the series with values that are not finite, so drawing has to cope with
    // them.
    ASSERT_EQ(chart.series[3].points.size(), 21u);
    for (const ChartPoint& p : chart.series[3].points)
        EXPECT_FALSE(std::isfinite(p.y));
    EXPECT_EQ(Pictures(rtf).size(), 5u);
    // The blue line at 0 has finite ends and is still drawn.
    EXPECT_GT(CountPixels(images[1], 0, 0, 255), 0);
}

}  // namespace
