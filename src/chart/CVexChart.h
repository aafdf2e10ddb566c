#pragma once
// The chart window every view, dialog and report of the program owns. Its
// operations edit a ChartState; ChartSync draws that state with Qt Charts in
// a QChartView that fills the widget. Bad calls are refused with a warning in
// the logging category "ameldo.chart"; nothing throws.
#include "VexChart_export.h"
#include "chart/CAxes.h"
#include "chart/CCanvas.h"
#include "chart/CExport.h"
#include "chart/CPanel.h"
#include "chart/CSeries.h"
#include "chart/CTitles.h"
#include "chart/ChartExport.h"
#include "chart/ChartState.h"
#include "chart/VexColor.h"

#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QToolBar>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class QChart;
class QChartView;
class QPainter;
class QPrinter;
class ChartSync;
class VexChartPrompts;

class VEXCHART_EXPORT CVexChart : public QWidget {
    Q_OBJECT
public:
    CVexChart();
    ~CVexChart() override;

    // --- life ---
    bool Create(QWidget* parent, QRect rect, unsigned id);
    bool Create(const QString& windowName, unsigned long style, const QRect& rect, QWidget* parent,
                unsigned id);

    // --- series and points ---
    long AddSeries(long seriesClass);
    void RemoveAllSeries();
    void RemoveSeries(long index);
    QString SeriesTitleLegend(long index);
    void Series_Clear(long s);
    long Series_AddXY(long s, double x, double y, const QString& label, VexColor colour);
    long FL_AddRealTime(long s, double x, double y, const QString& label, VexColor colour);
    long Series_AddXYZ(long s, double x, double y, double z, const QString& label, VexColor colour);
    void Series_FillSampleValues(long s, long count);
    CSeries Series(long index);

    // --- appearance ---
    void Series_SetColor(long s, VexColor colour);
    void Series_SetColorEachPoint(long s, bool on);
    VexColor Series_GetPointColor(long s, long point);
    void FL_LinePen_SetWidth(long s, long width);
    void Series_Marks(long s, bool visible, long style, bool p3, bool p4, long fontSize, bool fontBold);
    void Series_Point_Pointer(long s, long style, long width, long height, bool visible, long ignored,
                              VexColor colour, long fillStyle);
    void Series_Point3D_Pointer(long s, long style, long width, long height, bool visible, bool p5);

    // --- functions ---
    void Series_SetFunction(long s, long type, long points, double start, double step);
    void Series_SetDataSource(long s, const QString& source);
    void Series_CheckDataSource(long s);

    // --- axes, titles, legend ---
    void Axis_Left_SetAutomatic(bool on);
    void Axis_Bottom_SetAutomatic(bool on);
    void Axis_Left_SetMinMax(double min, double max);
    void Axis_Bottom_SetMinMax(double min, double max);
    void Axis_Left(const QString& title, bool titleBold);
    void Axis_Bottom(const QString& title, bool titleBold);
    void Axis_BL_SetStyle(long style);
    void Axis_Depth(bool visible, bool p2, const QString& title);
    void Axis_Aspect(long p1, long p2);
    void Title_Header(const QString& text, bool visible, long fontSize, bool fontBold);
    QString Get_Title_Header();
    void Legend_SetVisible(bool visible);

    // --- repainting ---
    void SetAutoRepaint(bool on);
    void Repaint();

    // --- clipboard, files, painting, printing ---
    void Export_CopyToClipboardBitmap();
    void Export_CopyToClipboardMetafile(bool p);
    bool SaveToBitmapFile(const QString& path);
    void OnEditCopy();
    void Draw(QPainter& painter, long left, long top, long right, long bottom);
    void Printer_PrintPartialHandle(QPainter& painter, long left, long top, long right, long bottom);
    long Printer_GetOrientation();
    long Printer_GetPageHeight();
    long Printer_GetPageWidth();

    // --- read-only handles ---
    CAxes GetAxis();
    CCanvas GetCanvas();
    CExport GetExport();
    CTitles GetFooter();
    CPanel GetPanel();
    CTitles GetSubHeader();
    CTitles GetSubFooter();

    // --- additions of ours ---
    const ChartState& State() const { return m_state; }
    QChart* QtChart() const { return m_chart; }
    // The chart drawn on a white background at that size (default: the
    // widget's size, 600 × 400 when that is empty). The on-screen layout is
    // restored afterwards; no function request is sent.
    QImage RenderImage(QSize size = {});
    // Pixel of a data point in RenderImage(size).
    QPointF MapToPosition(long s, double x, double y, QSize size = {});
    QPointF MapToPosition(long s, double x, double y, double z, QSize size = {});
    bool ExportToFile(const QString& path, VexImageFormat format, QSize size = {});
    bool PrintChart(QPrinter& printer);
    // The command bar asks through these (null: the ones set for every
    // chart, else the default dialogs).
    void SetPrompts(VexChartPrompts* prompts);
    // The prompts of every chart without its own: a program plugs its own
    // dialogs in once (null: the default dialogs). Not owned.
    static void SetDefaultPrompts(VexChartPrompts* prompts);
    // Paints the chart into target (painter coordinates), laid out at the
    // target's device size in 1/96-inch units.
    void PaintChart(QPainter& painter, const QRectF& target);
    // The size renders take: size itself, else the widget's, else 600 × 400.
    QSize DefaultRenderSize(QSize size = {}) const;
    // The range an axis is drawn with now.
    std::pair<double, double> AxisRange(Qt::Orientation orientation);
    // Value labels as laid out in RenderImage(size).
    std::vector<ChartMarkLabel> MarkLabels(QSize size = {});
    void SetNumberLocale(const QLocale& locale);
    QLocale NumberLocale() const { return m_locale; }
    // The context menu last opened (null when none is open).
    QMenu* ContextMenu() const { return m_menu; }
    // How many times the state reached Qt Charts.
    long SyncCount() const { return m_syncCount; }

    unsigned m_nID = 0;
    QPointer<QToolBar> m_Commander;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool CreateChart(QWidget* parent, const QRect& rect);
    // Refusal helpers: each logs one warning and returns false.
    bool Usable(const char* op);
    SeriesState* SeriesFor(const char* op, long s);
    long AddPoint(const char* op, long s, double x, double y, double z, const QString& label,
                  VexColor colour);
    void SetMinMax(const char* op, AxisState& axis, double min, double max);
    void ComputeTrend(std::size_t s);
    void RequestValues(long s);
    void Changed();
    void SyncNow();
    void EnsureSynced();
    void SaveImageFromBar();
    void PrintFromBar();
    // Lays the chart out at size, runs fn, restores the on-screen layout.
    template <typename Fn> auto WithLayout(QSizeF size, Fn fn);

    ChartState m_state;
    QChart* m_chart = nullptr;
    QChartView* m_view = nullptr;
    std::unique_ptr<ChartSync> m_sync;
    QPointer<QMenu> m_menu;
    VexChartPrompts* m_prompts = nullptr;
    QLocale m_locale{QLocale::Portuguese, QLocale::Brazil};
    bool m_created = false;
    bool m_dirty = false;
    bool m_syncQueued = false;
    bool m_inRequest = false;
    long m_syncCount = 0;
};
