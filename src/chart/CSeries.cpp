/*
 * Reads one series by its index in the chart's state, looking it up again on every call instead of
 * holding a pointer to it. A handle therefore follows edits, and after an earlier series is
 * removed the same index reads the series that moved into its place.
 */
#include "chart/CSeries.h"

#include "chart/CVexChart.h"
#include "chart/ChartSync.h"

#include <limits>

namespace {
// Negative numbers are refused before the cast, since -1 as std::size_t would become a huge index.
// The returned pointer is for immediate use: adding points can move the vector's storage.
const ChartPoint* PointOf(const CVexChart* chart, long s, long k)
{
    if (!chart || s < 0 || static_cast<std::size_t>(s) >= chart->State().series.size())
        return nullptr;
    const auto& points = chart->State().series[static_cast<std::size_t>(s)].points;
    if (k < 0 || static_cast<std::size_t>(k) >= points.size())
        return nullptr;
    return &points[static_cast<std::size_t>(k)];
}
} // namespace

CSeries::CSeries(CVexChart* chart, long index) : m_chart(chart), m_index(index) {}

bool CSeries::IsValid() const
{
    return m_chart && m_index >= 0 && static_cast<std::size_t>(m_index) < m_chart->State().series.size();
}

QString CSeries::Name() const
{
    return IsValid() ? m_chart->State().series[static_cast<std::size_t>(m_index)].name : QString();
}

long CSeries::Kind() const
{
    return IsValid() ? m_chart->State().series[static_cast<std::size_t>(m_index)].kind : -1;
}

long CSeries::Count() const
{
    return IsValid()
        ? static_cast<long>(m_chart->State().series[static_cast<std::size_t>(m_index)].points.size())
        : 0;
}

double CSeries::X(long k) const
{
    const ChartPoint* p = PointOf(m_chart, m_index, k);
    return p ? p->x : kChartNaN;
}

double CSeries::Y(long k) const
{
    const ChartPoint* p = PointOf(m_chart, m_index, k);
    return p ? p->y : kChartNaN;
}

double CSeries::Z(long k) const
{
    const ChartPoint* p = PointOf(m_chart, m_index, k);
    return p ? p->z : kChartNaN;
}

QString CSeries::Label(long k) const
{
    const ChartPoint* p = PointOf(m_chart, m_index, k);
    return p ? p->label : QString();
}

VexColor CSeries::Colour(long k) const
{
    // The point is checked here because DrawnColour takes unsigned indices, for which a negative k
    // could not be told apart.
    if (!PointOf(m_chart, m_index, k))
        return kVexAutoColor;
    return ChartSync::DrawnColour(m_chart->State(), static_cast<std::size_t>(m_index),
                                  static_cast<std::size_t>(k));
}
