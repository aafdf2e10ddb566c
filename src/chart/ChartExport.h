#pragma once
// Pictures of a chart: image files, SVG and the clipboard. Every picture is
// drawn from the chart's current state without asking its parent for any
// function value; files are written to a temporary file beside the target
// and renamed over it only when complete.
#include "VexChart_export.h"

#include <QByteArray>
#include <QSize>
#include <QString>

class CVexChart;
class QMimeData;

enum class VexImageFormat { Png, Bmp, Svg };

class VEXCHART_EXPORT ChartExport {
public:
    // SVG document of the chart at that size (pixels, viewBox 0 0 w h).
    static QByteArray SvgBytes(CVexChart& chart, QSize size);
    static bool SaveToFile(CVexChart& chart, const QString& path, VexImageFormat format, QSize size);
    static void CopyBitmap(CVexChart& chart);
    // The picture and its SVG in one clipboard entry: a second write would
    // replace the first.
    static void CopyMetafile(CVexChart& chart);
    // The entry CopyMetafile puts on the clipboard (image and
    // "image/svg+xml"), left to the caller, who may add formats of its own
    // before one clipboard write. The caller owns it.
    static QMimeData* MetafileMimeData(CVexChart& chart);
    // Format from the path's suffix (any case); false for other suffixes.
    static bool FormatFromSuffix(const QString& path, VexImageFormat& format);
};
