/*
 * Turns a chart into SVG, PNG or BMP and hands the result to a byte array, a file or the
 * clipboard. Vector output goes through WriteSvg, which has the chart paint itself into a
 * generator, while bitmaps come from the chart's RenderImage. File and SVG output first settle an
 * empty size with DefaultRenderSize. File errors end in a warning and a false result.
 */
#include "chart/ChartExport.h"

#include "chart/CVexChart.h"
#include "chart/ChartLog.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QImageWriter>
#include <QMimeData>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace {

// PaintChart lays out in 1/96-inch units, so at this resolution one SVG unit is one layout unit: a
// 600-wide target is laid out 600 wide.
constexpr int kSvgDpi = 96;

bool WriteSvg(CVexChart& chart, QIODevice* device, QSize size)
{
    QSvgGenerator generator;
    generator.setOutputDevice(device);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(kSvgDpi);
    generator.setTitle(chart.State().header.text);
    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    chart.PaintChart(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return painter.end();
}

} // namespace

QByteArray ChartExport::SvgBytes(CVexChart& chart, QSize size)
{
    const QSize target = chart.DefaultRenderSize(size);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!WriteSvg(chart, &buffer, target))
        return QByteArray();
    return bytes;
}

bool ChartExport::FormatFromSuffix(const QString& path, VexImageFormat& format)
{
    // Only the part after the last dot counts, so "a.b.PNG" gives png. On false, format keeps the
    // caller's value.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        format = VexImageFormat::Png;
    else if (suffix == QLatin1String("bmp"))
        format = VexImageFormat::Bmp;
    else if (suffix == QLatin1String("svg"))
        format = VexImageFormat::Svg;
    else
        return false;
    return true;
}

bool ChartExport::SaveToFile(CVexChart& chart, const QString& path, VexImageFormat format, QSize size)
{
    const QSize target = chart.DefaultRenderSize(size);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcVexChart) << "chart picture not saved to" << path << ":" << file.errorString();
        return false;
    }
    bool written = false;
    if (format == VexImageFormat::Svg) {
        written = WriteSvg(chart, &file, target);
    } else {
        // BMP without alpha, 24 bits per pixel: every reader takes it.
        QImage image = chart.RenderImage(target);
        if (format == VexImageFormat::Bmp)
            image = image.convertToFormat(QImage::Format_RGB888);
        written = image.save(&file, format == VexImageFormat::Bmp ? "BMP" : "PNG");
    }
    if (!written) {
        // Drops the partial output, so a file already at path stays as it was.
        file.cancelWriting();
        qCWarning(lcVexChart) << "chart picture not written to" << path;
        return false;
    }
    // Late write errors can surface only here, so success is not reported before commit.
    if (!file.commit()) {
        qCWarning(lcVexChart) << "chart picture not saved to" << path << ":" << file.errorString();
        return false;
    }
    return true;
}

void ChartExport::CopyBitmap(CVexChart& chart)
{
    QApplication::clipboard()->setImage(chart.RenderImage());
}

QMimeData* ChartExport::MetafileMimeData(CVexChart& chart)
{
    auto* data = new QMimeData;
    data->setImageData(chart.RenderImage());
    // The empty size resolves to the chart's default, matching the bitmap above.
    data->setData(QStringLiteral("image/svg+xml"), SvgBytes(chart, {}));
    return data;
}

void ChartExport::CopyMetafile(CVexChart& chart)
{
    // The clipboard takes ownership of the entry, so it must not be deleted here.
    QApplication::clipboard()->setMimeData(MetafileMimeData(chart));
}
