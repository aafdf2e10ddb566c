// Value labels that would cover one another: each label is drawn only where
// it covers none drawn before it, so that hundreds of numbered rows or
// narrow histogram classes stay readable.

#include "chart/CVexChart.h"
#include "chart/ChartState.h"

#include <QRectF>
#include <QSize>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(ChartMarkLabels, NoLabelCoversAnother)
{
    const struct
    {
        const char* what;
        long kind;
        int points;
    } cases[] = {
        // "Exibir Variáveis" numbers every row of a 546-row sample.
        {"546 numbered rows", kVexKindPoint, 546},
        // A histogram of many narrow classes labelled with their values.
        {"40 histogram classes", kVexKindHistogram, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CVexChart chart;
        ASSERT_TRUE(chart.Create(nullptr, QRect(), 1));
        chart.AddSeries(c.kind);
        for (int k = 0; k < c.points; ++k) {
            const double x = k;
            const double y = c.kind == kVexKindHistogram ? 0.12 * std::exp(-0.5 * std::pow((k - 20) / 8.0, 2))
                                                         : std::sin(k * 0.37) * 50.0 + k * 0.2;
            chart.Series_AddXY(0, x, y, c.kind == kVexKindPoint ? QString::number(k + 1) : QString(), kVexAutoColor);
        }
        chart.Series_Marks(0, true, 2, true, false, 8, false);
        const std::vector<ChartMarkLabel> labels = chart.MarkLabels(QSize(600, 400));
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels.front().point, 0);
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i].rect.intersects(labels[j].rect))
                    << labels[i].text.toStdString() << " covers " << labels[j].text.toStdString();
    }
}

// Labels with room to spare are all drawn.
TEST(ChartMarkLabels, SpreadLabelsAreAllDrawn)
{
    CVexChart chart;
    ASSERT_TRUE(chart.Create(nullptr, QRect(), 1));
    chart.AddSeries(kVexKindPoint);
    for (int k = 0; k < 6; ++k)
        chart.Series_AddXY(0, k, k % 2 == 0 ? 0.0 : 10.0, QString::number(k + 1), kVexAutoColor);
    chart.Series_Marks(0, true, 2, true, false, 8, false);
    EXPECT_EQ(chart.MarkLabels(QSize(600, 400)).size(), 6u);
}

}  // namespace
