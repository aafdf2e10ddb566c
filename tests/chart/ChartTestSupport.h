#pragma once
// Helpers of the chart tests: warning capture and pixel checks.
#include "chart/VexColor.h"

#include <QImage>
#include <QSize>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <QtGlobal>

#include <limits>

// Values the chart test files share (they are also compiled as one batch).
inline constexpr VexColor kRed = VexRgb(255, 0, 0);
inline constexpr VexColor kBlack = VexRgb(0, 0, 0);
inline constexpr VexColor kBlue = VexRgb(0, 0, 255);
inline constexpr VexColor kMagenta = VexRgb(255, 0, 255);
inline constexpr VexColor kYellow = VexRgb(255, 255, 0);
inline constexpr VexColor kWhite = VexRgb(255, 255, 255);
inline constexpr VexColor kGreen = VexRgb(0, 160, 0);
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline const QSize kSize(600, 400);

// Collects the warnings of the logging category "ameldo.chart" while alive.
class ChartWarnings {
public:
    ChartWarnings();
    ~ChartWarnings();
    ChartWarnings(const ChartWarnings&) = delete;
    ChartWarnings& operator=(const ChartWarnings&) = delete;
    int Count() const { return static_cast<int>(m_messages.size()); }
    const QStringList& Messages() const { return m_messages; }
    void Clear() { m_messages.clear(); }

private:
    static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message);
    QStringList m_messages;
    QtMessageHandler m_previous;
};

QRgb ToRgb(VexColor c);
// Does any pixel within `radius` of `at` equal `colour` exactly?
bool HasColourNear(const QImage& image, QPointF at, QRgb colour, int radius = 1);
// Do all pixels of the (2·radius+1)² square around `at` equal `colour`?
bool AllColourNear(const QImage& image, QPointF at, QRgb colour, int radius = 1);
bool ColourNearWithin(const QImage& image, QPointF at, QRgb colour, int tolerance, int radius = 1);
int CountColour(const QImage& image, QRgb colour);
// Saves an image next to the test run (for a failing pixel test) and returns
// its path.
QString SaveForInspection(const QImage& image, const QString& name);

struct ToolRun {
    bool started = false;
    int exitCode = -1;
    QString output;
};
// Runs an external program (pdfinfo, pdftotext) and collects its output.
ToolRun RunTool(const QString& program, const QStringList& arguments);
