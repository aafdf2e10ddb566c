/*
 * Keeps a strip chart as two off-screen pictures of the widget's size and lays one over the other
 * at each paint. RedrawGrid takes the geometry from Layout, widens the left margin to fit the
 * labels, draws the grid picture and starts an empty plot picture; the setters and a resize go
 * through it. AppendValue changes only the plot picture: it scrolls it and adds one segment from
 * m_Previous to m_Current. Past values are not stored, so a cleared trace cannot be drawn again.
 */
#include "document/rna/COScopeCtrl.h"

#include "core/model/NumberText.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

COScopeCtrl::COScopeCtrl(QWidget* parent) : QWidget(parent)
{
    Layout();
    RedrawGrid();
}

QString COScopeCtrl::Label(double v) const
{
    return QString::fromStdWString(FormatFixed(v, m_Decimals, CurrentNumberFormat().decimal));
}

void COScopeCtrl::Layout()
{
    const int w = std::max(width(), 1), h = std::max(height(), 1);
    // Right and bottom margins are fixed; the left one follows the labels.
    m_PlotRect.setCoords(20, 10, w - 10, h - 25);
    // The 35 pixels are the top margin of 10 plus the bottom one of 25. A widget 235 high with
    // limits -10 and 10 gets 200 / 20 = 10 pixels per unit. Equal limits give a factor of 0, which
    // puts finite values on the bottom line instead of dividing by zero.
    const double range = m_Upper - m_Lower;
    const int plotHeight = h - 35;
    m_Factor = range != 0.0 ? plotHeight / range : 0.0;
}

void COScopeCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RedrawGrid();
}

void COScopeCtrl::SetValueRange(double lower, double upper, int decimals)
{
    m_Lower = lower;
    m_Upper = upper;
    m_Decimals = decimals;
    RedrawGrid();
}

void COScopeCtrl::SetXCaption(const QString& caption)
{
    m_XCaption = caption;
    RedrawGrid();
}

void COScopeCtrl::SetYCaption(const QString& caption)
{
    m_YCaption = caption;
    RedrawGrid();
}

void COScopeCtrl::SetBackColor(const QColor& color)
{
    m_Back = color;
    RedrawGrid();
}

void COScopeCtrl::SetGridLineColor(const QColor& color)
{
    m_Grid = color;
    RedrawGrid();
}

void COScopeCtrl::SetTraceColor(const QColor& color)
{
    m_Trace = color;
    RedrawGrid();
}

void COScopeCtrl::RedrawGrid()
{
    // Layout puts the left edge back to 20, so it has to run before the label width moves that
    // edge below.
    Layout();
    const QSize size(std::max(width(), 1), std::max(height(), 1));
    m_GridImage = QImage(size, QImage::Format_RGB32);
    m_GridImage.fill(m_Back);

    // The labels' width: digits before the point of the larger limit, plus
    // the decimals, sign and point; a limit of 0 has no logarithm.
    int digits = 0;
    for (double v : {m_Upper, m_Lower})
        if (v != 0.0 && std::isfinite(v))
            digits = std::max(digits, std::abs(static_cast<int>(std::log10(std::abs(v)))));
    const int n = digits + m_Decimals + 4;
    // Limits of -10 and 10 with 3 decimals give 1 + 3 + 4 = 8 characters, so the plot starts at x
    // = 48. setLeft keeps the right edge and narrows the plot.
    m_PlotRect.setLeft(6 * n);

    const QRect& p = m_PlotRect;
    QPainter g(&m_GridImage);
    g.setPen(m_Grid);
    g.drawLine(p.left(), p.top(), p.right() + 1, p.top());
    g.drawLine(p.right() + 1, p.top(), p.right() + 1, p.bottom() + 1);
    g.drawLine(p.right() + 1, p.bottom() + 1, p.left(), p.bottom() + 1);
    g.drawLine(p.left(), p.bottom() + 1, p.left(), p.top());
    const int plotHeight = size.height() - 35;
    const int mid = (p.top() + p.bottom()) / 2;
    for (int x = p.left(); x < p.right(); x += 4)
        for (int y : {mid - plotHeight / 4, mid, mid + plotHeight / 4})
            g.drawPoint(x, y);

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    font.setWeight(QFont::Light);
    g.setFont(font);
    const int right = p.left() - 4;
    g.drawText(QRect(0, p.top(), right, 16), Qt::AlignRight | Qt::AlignTop, UpperLabel());
    g.drawText(QRect(0, p.bottom() - 16, right, 16), Qt::AlignRight | Qt::AlignBottom,
               LowerLabel());
    g.drawText(QRect(p.left(), p.bottom() + 4, p.width(), 16), Qt::AlignHCenter | Qt::AlignTop,
               m_XCaption);
    if (!m_YCaption.isEmpty()) {
        g.save();
        g.translate(p.left() / 2, (p.top() + p.bottom()) / 2);
        g.rotate(-90);
        g.drawText(QRect(-p.height() / 2, -8, p.height(), 16), Qt::AlignCenter, m_YCaption);
        g.restore();
    }
    g.end();

    // m_Previous survives the new picture, so the next segment starts at the last value's height
    // on the new scale.
    m_PlotImage = QImage(size, QImage::Format_RGB32);
    m_PlotImage.fill(m_Back);
    update();
}

double COScopeCtrl::AppendValue(double value)
{
    const double before = m_Current;
    m_Current = value;
    DrawLatestSegment();
    update();
    return before;
}

void COScopeCtrl::DrawLatestSegment()
{
    if (m_PlotImage.isNull())
        return;
    const QRect& p = m_PlotRect;
    const int plotWidth = p.width();
    const int plotHeight = height() - 35;
    QPainter g(&m_PlotImage);
    // Scroll by drawing the picture onto itself shifted left.
    const QImage moved = m_PlotImage.copy(p.left() + kShift, p.top() + 1, plotWidth, plotHeight);
    g.drawImage(p.left(), p.top() + 1, moved);
    g.fillRect(QRect(QPoint(p.right() - kShift, p.top()), QPoint(p.right(), p.bottom())), m_Back);

    // A diverged training gives values that are not numbers: the trace has
    // a gap there instead of a line to nowhere.
    if (std::isnan((m_Previous - m_Lower) * m_Factor) || std::isnan((m_Current - m_Lower) * m_Factor)) {
        // Moving on here too means one such value costs two segments: the one into it and the one
        // out of it.
        m_Previous = m_Current;
        return;
    }
    auto toY = [&](double v) {
        // Far-off values are cut at the frame below anyway; keep the
        // conversion to int defined.
        const double h = std::clamp((v - m_Lower) * m_Factor, -1e6, 1e6);
        // Pixel rows grow downwards. With the bottom at 210, a lower limit of -10 and 10 pixels
        // per unit, the value 5 is 150 pixels up, at row 60.
        return p.bottom() - static_cast<int>(h);
    };
    // The last segment ended at right - 2 and has just been moved 4 pixels left to right - 6,
    // which is x0 here, so the segments join.
    const int x0 = p.right() - (kShift + kHalfShift), y0 = toY(m_Previous);
    const int x1 = p.right() - kHalfShift, y1 = toY(m_Current);
    g.setPen(m_Trace);
    g.drawLine(x0, y0, x1, y1);
    if (y0 <= p.top() || y1 <= p.top())
        g.fillRect(QRect(QPoint(x0, 0), QPoint(x1, p.top())), m_Back);
    if (y0 >= p.bottom() || y1 >= p.bottom())
        g.fillRect(QRect(QPoint(x0, p.bottom() + 1), QPoint(x1, height())), m_Back);
    m_Previous = m_Current;
}

QImage COScopeCtrl::Composite() const
{
    QImage out = m_GridImage;
    QPainter g(&out);
    g.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    g.drawImage(0, 0, m_PlotImage);
    return out;
}

void COScopeCtrl::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, Composite());
}
