#pragma once
// Handle on a chart's export operations: forwards to the chart's copy,
// save and export; does nothing (false) once the chart is gone.
#include "VexChart_export.h"
#include "chart/ChartExport.h"

#include <QPointer>
#include <QSize>
#include <QString>

class CVexChart;

class VEXCHART_EXPORT CExport {
public:
    explicit CExport(CVexChart* chart);
    bool IsValid() const { return !m_chart.isNull(); }
    bool CopyToClipboardBitmap();
    bool CopyToClipboardMetafile(bool p);
    bool SaveToBitmapFile(const QString& path);
    bool ExportToFile(const QString& path, VexImageFormat format, QSize size = {});

private:
    QPointer<CVexChart> m_chart;
};
