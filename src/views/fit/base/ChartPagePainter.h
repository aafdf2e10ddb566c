#pragma once

#include <QFont>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

class CVexChart;
class QPainter;
class TablePrinter;

// The page being printed, as the chart pages need it.
struct PrintPageInfo
{
    int page = 1;      // from 1, over the whole job
    int pages = 1;     // of the whole job
    bool preview = false;
    QSizeF paper;      // device pixels
    double dpi = 96;   // of the device
};

// What a chart page takes from the view that prints it.
struct ChartPageStyle
{
    const TablePrinter* texts = nullptr;  // paints the page header and footer lines
    QMarginsF marginsMm;
    QFont font;              // the title's, made bold
    bool pageFrame = false;  // a frame round the chart area
};

// One chart page: header and footer lines, the title centred above the
// chart, laid out by ChartPageLayout. A preview draws the chart, a printer
// gets the chart's own print; the chart is repainted on screen afterwards.
void PaintChartPage(QPainter& painter, const PrintPageInfo& info, const ChartPageStyle& style, CVexChart* chart,
                    const QString& title);
