/*
 * Supports the chart tests by capturing logged warnings, checking rendered pixels and running
 * external programs. Qt calls its message handler as a plain function, so ChartWarnings publishes
 * itself through g_current for Handler to find. The three neighbourhood checks share CountAround
 * and compare its hit count with zero or with the full square.
 */
#include "ChartTestSupport.h"

#include <QDir>

#include <cmath>
#include <cstdlib>

namespace {
ChartWarnings* g_current = nullptr;
}

ChartWarnings::ChartWarnings() : m_previous(qInstallMessageHandler(&ChartWarnings::Handler))
{
    g_current = this;
}

ChartWarnings::~ChartWarnings()
{
    // Cleared before the old handler returns, so a message arriving in between meets a null
    // pointer, not a dying object.
    g_current = nullptr;
    qInstallMessageHandler(m_previous);
}

void ChartWarnings::Handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_current && type == QtWarningMsg && context.category
        && QString::fromLatin1(context.category) == QLatin1String("ameldo.chart"))
        g_current->m_messages.append(message);
}

QRgb ToRgb(VexColor c)
{
    return qRgb(VexRed(c), VexGreen(c), VexBlue(c));
}

namespace {
template <typename Pred> int CountAround(const QImage& image, QPointF at, int radius, Pred pred)
{
    // Rounding down, not towards zero, puts -0.5 in pixel -1 and 10.7 in pixel 10.
    const int cx = static_cast<int>(std::floor(at.x()));
    const int cy = static_cast<int>(std::floor(at.y()));
    int hits = 0;
    // Positions outside the image add no hit, so a square crossing the edge never reaches side *
    // side and the whole-square checks return false.
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x)
            if (image.valid(x, y) && pred(image.pixel(x, y)))
                ++hits;
    return hits;
}
} // namespace

bool HasColourNear(const QImage& image, QPointF at, QRgb colour, int radius)
{
    // The mask drops alpha, so only red, green and blue are compared.
    return CountAround(image, at, radius, [&](QRgb p) { return (p & 0xffffff) == (colour & 0xffffff); }) > 0;
}

bool AllColourNear(const QImage& image, QPointF at, QRgb colour, int radius)
{
    // Radius 1 gives side 3, so all 9 pixels must match.
    const int side = 2 * radius + 1;
    return CountAround(image, at, radius, [&](QRgb p) { return (p & 0xffffff) == (colour & 0xffffff); })
        == side * side;
}

bool ColourNearWithin(const QImage& image, QPointF at, QRgb colour, int tolerance, int radius)
{
    const int side = 2 * radius + 1;
    return CountAround(image, at, radius, [&](QRgb p) {
               return std::abs(qRed(p) - qRed(colour)) <= tolerance
                   && std::abs(qGreen(p) - qGreen(colour)) <= tolerance
                   && std::abs(qBlue(p) - qBlue(colour)) <= tolerance;
           })
        == side * side;
}

int CountColour(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff))
                ++n;
    return n;
}

QString SaveForInspection(const QImage& image, const QString& name)
{
    QDir dir(QDir::current());
    // QImage::save does not create missing directories.
    dir.mkpath(QStringLiteral("chart_test_images"));
    const QString path = dir.filePath(QStringLiteral("chart_test_images/") + name + QStringLiteral(".png"));
    image.save(path);
    return path;
}

#include <QProcess>

ToolRun RunTool(const QString& program, const QStringList& arguments)
{
    ToolRun run;
    QProcess process;
    process.start(program, arguments);
    run.started = process.waitForStarted(10000);
    // A program that could not start keeps exitCode at -1 and output empty.
    if (!run.started)
        return run;
    process.waitForFinished(30000);
    run.exitCode = process.exitCode();
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    return run;
}
