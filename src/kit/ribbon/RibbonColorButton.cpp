#include "kit/ribbon/RibbonColorButton.h"

#include <QPainter>

RibbonColorButton::RibbonColorButton(const QColor& color, QWidget* parent)
    : RibbonButton(false, parent), m_color(color)
{
    setPopupMode(QToolButton::MenuButtonPopup);
}

void RibbonColorButton::SetColor(const QColor& color)
{
    m_color = color;
    update();
}

void RibbonColorButton::paintEvent(QPaintEvent* event)
{
    RibbonButton::paintEvent(event);
    QPainter painter(this);
    QRect icon = IconRect();
    if (icon.isEmpty())
        icon = QRect(3, (height() - iconSize().height()) / 2, iconSize().width(), iconSize().height());
    const QRect bar(icon.left(), icon.bottom() - 3, icon.width(), 4);
    painter.fillRect(bar, isEnabled() ? m_color : QColor(190, 190, 190));
}
