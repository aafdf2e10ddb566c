/*
 * Forwards copy and file requests to the chart through a guarded pointer. The copy methods return
 * true once the call is passed on, since the chart's versions return nothing; the file methods
 * return the chart's own answer.
 */
#include "chart/CExport.h"

#include "chart/CVexChart.h"

CExport::CExport(CVexChart* chart) : m_chart(chart) {}

bool CExport::CopyToClipboardBitmap()
{
    if (!m_chart)
        return false;
    m_chart->Export_CopyToClipboardBitmap();
    return true;
}

bool CExport::CopyToClipboardMetafile(bool p)
{
    if (!m_chart)
        return false;
    m_chart->Export_CopyToClipboardMetafile(p);
    return true;
}

bool CExport::SaveToBitmapFile(const QString& path)
{
    return m_chart && m_chart->SaveToBitmapFile(path);
}

bool CExport::ExportToFile(const QString& path, VexImageFormat format, QSize size)
{
    return m_chart && m_chart->ExportToFile(path, format, size);
}
