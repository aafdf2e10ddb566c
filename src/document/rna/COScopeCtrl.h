#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

// A scrolling strip chart: a grid picture (frame, dotted lines, limit labels
// and captions) and a plot picture that moves `shift` pixels to the left for
// every new value; painting ORs the plot over the grid. Every setter redraws
// the grid and clears the trace drawn so far.
class COScopeCtrl : public QWidget {
    Q_OBJECT
public:
    explicit COScopeCtrl(QWidget* parent = nullptr);

    void SetValueRange(double lower, double upper, int decimals);
    void SetXCaption(const QString& caption);
    void SetYCaption(const QString& caption);
    void SetBackColor(const QColor& color);
    void SetGridLineColor(const QColor& color);
    void SetTraceColor(const QColor& color);
    // Returns the value that was current before.
    double AppendValue(double value);
    void ResetPlot() { RedrawGrid(); }

    // What paintEvent puts on the screen: the plot ORed over the grid.
    QImage Composite() const;
    QRect PlotRect() const { return m_PlotRect; }
    double VerticalFactor() const { return m_Factor; }
    QString UpperLabel() const { return Label(m_Upper); }
    QString LowerLabel() const { return Label(m_Lower); }
    double Lower() const { return m_Lower; }
    double Upper() const { return m_Upper; }

    static constexpr int kShift = 4;
    static constexpr int kHalfShift = kShift / 2;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RedrawGrid();
    void DrawLatestSegment();
    void Layout();
    QString Label(double v) const;

    int m_Decimals = 3;
    QString m_XCaption = QStringLiteral("Samples");
    QString m_YCaption = QStringLiteral("Y units");
    QColor m_Back{0, 0, 0};
    QColor m_Grid{0, 255, 255};
    QColor m_Trace{255, 255, 255};
    double m_Current = 0.0;
    double m_Previous = 0.0;
    double m_Lower = -10.0;
    double m_Upper = 10.0;
    double m_Factor = 0.0;
    QRect m_PlotRect;
    QImage m_GridImage;
    QImage m_PlotImage;
};
