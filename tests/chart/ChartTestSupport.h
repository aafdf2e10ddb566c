#pragma once
// Helpers of the chart tests: warning capture and pixel checks.
#include "chart/VexColor.h"

#include <QImage>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <QtGlobal>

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
