/*
 * Measures and paints the ribbon's buttons here instead of leaving the drawing to the style. Lines
 * turns the button's text into what is shown, IconRect places the icon, LineRect sets the text
 * against the icon and the arrow, and paintEvent draws at those rectangles. sizeHint reserves room
 * with its own copy of the margins, so a change to one has to be made in both. LineRect and
 * ArrowRect call each other for different layouts, and their conditions must stay opposite or they
 * would recurse without end.
 */
#include "kit/ribbon/RibbonButton.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <QStyleOptionToolButton>

namespace {

constexpr int kArrowWidth = 12;

QString Plain(QString text)
{
    // A doubled ampersand is parked as \x01 while the single ones are removed, so "Sa&ve &&
    // Close\tCtrl+S" ends as "Save & Close".
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    const int tab = text.indexOf(QLatin1Char('\t'));
    return tab >= 0 ? text.left(tab) : text;
}

} // namespace

RibbonButton::RibbonButton(bool large, QWidget* parent) : QToolButton(parent), m_large(large)
{
    setAutoRaise(true);
    // Reached with the Tab key; a click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::TabFocus);
    SetIconScale(1.0);
}

void RibbonButton::SetIconScale(double scale)
{
    m_scale = qMax(1.0, scale);
    const int edge = qRound((m_large ? 32 : 16) * m_scale);
    setIconSize(QSize(edge, edge));
    updateGeometry();
    update();
}

void RibbonButton::SetRowHeight(int height)
{
    m_rowHeight = height;
    updateGeometry();
}

bool RibbonButton::HasArrow() const
{
    // A menu in delayed popup mode gets no arrow, and neither does a split button without a menu.
    return menu() && (popupMode() == QToolButton::InstantPopup
                      || popupMode() == QToolButton::MenuButtonPopup);
}

QStringList RibbonButton::Lines() const
{
    const QString text = Plain(this->text());
    if (text.isEmpty())
        return {};
    if (!m_large || !text.contains(QLatin1Char(' ')))
        return {text};
    // Two lines when that is narrower, broken at the space nearest the middle.
    const QFontMetrics fm = fontMetrics();
    // At scale 1 the limit is 32 + 24 = 56 pixels; text that fits stays on one line.
    if (fm.horizontalAdvance(text) <= iconSize().width() + 24)
        return {text};
    int best = -1;
    // "Find and Replace" has 16 characters and spaces at 4 and 8; 8 is the middle, giving "Find
    // and" and "Replace". On a tie the earlier space wins. The text has a space by now, so best
    // ends up valid.
    for (int i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char(' ') && (best < 0 || qAbs(i - text.size() / 2) < qAbs(best - text.size() / 2)))
            best = i;
    return {text.left(best), text.mid(best + 1)};
}

int RibbonButton::ArrowWidth() const
{
    if (!HasArrow())
        return 0;
    if (popupMode() != QToolButton::MenuButtonPopup)
        return kArrowWidth;
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    return qMax(kArrowWidth, style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, this));
}

QSize RibbonButton::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    const QStringList lines = Lines();
    const QSize icon = this->icon().isNull() ? QSize(0, 0) : iconSize();
    const int arrow = ArrowWidth();
    if (m_large) {
        int textWidth = 0;
        for (const QString& line : lines)
            textWidth = qMax(textWidth, fm.horizontalAdvance(line));
        // Beside an arrow at the right (a split button's, or a two-line
        // popup's) the text keeps clear of it; a single line of a popup
        // leaves room below it for the arrow.
        if (lines.size() > 1 || popupMode() == QToolButton::MenuButtonPopup)
            textWidth += arrow;
        // With a 32 pixel icon and 50 pixels of text: 58 wide for one line, 70 for a two-line
        // popup with its 12 pixel arrow.
        const int width = qMax(icon.width() + 8, textWidth + 8);
        return {qMax(width, 36), 3 * m_rowHeight};
    }
    // A 16 pixel icon with 40 pixels of text needs 22 + 44 = 66, and 12 more with a popup arrow.
    int width = 3 + icon.width() + 3;
    if (!lines.isEmpty())
        width += 2 + fm.horizontalAdvance(lines.front()) + 2;
    width += arrow;
    return {width, m_rowHeight};
}

QRect RibbonButton::ArrowRect() const
{
    if (!HasArrow())
        return {};
    if (popupMode() == QToolButton::MenuButtonPopup) {
        QStyleOptionToolButton opt;
        initStyleOption(&opt);
        QRect area = style()->subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButtonMenu, this);
        // The ribbon's arrow column is never narrower than its own width.
        if (area.width() < ArrowWidth())
            area.setLeft(width() - ArrowWidth());
        return area;
    }
    if (m_large && Lines().size() <= 1) {
        // Below the text, however tall the font makes it.
        const QRect text = LineRect(0);
        // In a button 66 high with text ending at row 51 the arrow area starts at 54; with text
        // down to row 56 it moves to 57.
        const int top = std::max(height() - 12, text.isEmpty() ? 0 : text.bottom() + 1);
        return QRect(0, top, width(), std::max(6, height() - top - 2));
    }
    return QRect(width() - kArrowWidth, 0, kArrowWidth, height());
}

QRect RibbonButton::LineRect(int line) const
{
    const QStringList lines = Lines();
    if (line < 0 || line >= lines.size())
        return {};
    const QFontMetrics fm = fontMetrics();
    const int advance = fm.horizontalAdvance(lines[line]);
    const QRect iconRect = IconRect();
    if (m_large) {
        // Centred in the room left of an arrow at the right (a single line
        // of a popup has its arrow below).
        const bool arrowAtRight =
            HasArrow() && (popupMode() == QToolButton::MenuButtonPopup || lines.size() > 1);
        const int room = arrowAtRight ? ArrowRect().left() : width();
        // QRect::bottom() is the last row inside, so an icon at rows 3 to 34 puts the first line
        // at 37.
        const int top = (iconRect.isEmpty() ? 3 : iconRect.bottom() + 3) + line * fm.height();
        return {(room - advance) / 2, top, advance, fm.height()};
    }
    const int left = 3 + (iconRect.isEmpty() ? 0 : iconRect.width()) + 2;
    return {left, (height() - fm.height()) / 2, advance, fm.height()};
}

QRect RibbonButton::IconRect() const
{
    if (icon().isNull())
        return {};
    const QSize icon = iconSize();
    if (m_large)
        return {(width() - icon.width()) / 2, 3, icon.width(), icon.height()};
    return {3, (height() - icon.height()) / 2, icon.width(), icon.height()};
}

void RibbonButton::PaintBackground(QPainter& painter)
{
    // The outline reaches one pixel beyond the rectangle's size at the right and bottom, so the
    // rectangle shrinks by one to stay inside the widget.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    const bool hot = isEnabled() && underMouse();
    // Pressed wins over checked, and both over hover; a disabled button can still look checked but
    // not hot.
    if (isDown() || isChecked()) {
        painter.setPen(QColor(194, 118, 43));
        painter.setBrush(isDown() ? QColor(251, 160, 90) : QColor(255, 200, 120));
        painter.drawRoundedRect(r, 2, 2);
    } else if (hot) {
        painter.setPen(QColor(219, 206, 153));
        painter.setBrush(QColor(255, 236, 170));
        painter.drawRoundedRect(r, 2, 2);
    }
}

void RibbonButton::PaintArrow(QPainter& painter)
{
    const QRect area = ArrowRect();
    if (area.isEmpty())
        return;
    if (popupMode() == QToolButton::MenuButtonPopup) {
        painter.setPen(QColor(190, 190, 190));
        painter.drawLine(area.topLeft(), area.bottomLeft());
    }
    const QPoint c = area.center();
    painter.setPen(Qt::NoPen);
    // The active or disabled group is named outright, so the arrow keeps its colour when the
    // window loses focus.
    painter.setBrush(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                     QPalette::ButtonText));
    const QPoint tri[3] = {QPoint(c.x() - 3, c.y() - 1), QPoint(c.x() + 3, c.y() - 1),
                           QPoint(c.x(), c.y() + 2)};
    painter.drawPolygon(tri, 3);
}

void RibbonButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    PaintBackground(painter);

    const QRect iconRect = IconRect();
    if (!iconRect.isEmpty()) {
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        icon().paint(&painter, iconRect, Qt::AlignCenter, mode, isChecked() ? QIcon::On : QIcon::Off);
    }
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::ButtonText));
    const QStringList lines = Lines();
    for (int i = 0; i < lines.size(); ++i) {
        const QRect line = LineRect(i);
        // One pixel more at each side keeps glyph edges from being cut at the measured width.
        painter.drawText(line.adjusted(-1, 0, 1, 0), Qt::AlignHCenter | Qt::AlignVCenter, lines[i]);
    }
    PaintArrow(painter);
}
