/*
 * Paints the colour bar over the base button and picks up the colour from its action's
 * "ameldoColor" property. actionEvent starts watching an action when it is added, and eventFilter
 * reads the property again when a dynamic property of the default action changes. Both end in
 * ShowActionColor, which repaints through SetColor only on a real difference.
 */
#include "kit/ribbon/RibbonColorButton.h"

#include <QAction>
#include <QActionEvent>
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
    // Covers the icon's four bottom rows: for an icon at rows 3 to 18 the bar takes 15 to 18.
    const QRect bar(icon.left(), icon.bottom() - 3, icon.width(), 4);
    painter.fillRect(bar, isEnabled() ? m_color : QColor(190, 190, 190));
}

void RibbonColorButton::actionEvent(QActionEvent* event)
{
    RibbonButton::actionEvent(event);
    if (event->type() == QEvent::ActionAdded && event->action()) {
        event->action()->installEventFilter(this);
        ShowActionColor(event->action());
    } else if (event->type() == QEvent::ActionRemoved && event->action()) {
        event->action()->removeEventFilter(this);
    }
}

bool RibbonColorButton::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::DynamicPropertyChange && watched == defaultAction())
        ShowActionColor(defaultAction());
    return RibbonButton::eventFilter(watched, event);
}

void RibbonColorButton::ShowActionColor(QAction* action)
{
    const QVariant color = action ? action->property("ameldoColor") : QVariant();
    // Without the property the button keeps its present colour.
    if (color.isValid() && color.value<QColor>() != m_color)
        SetColor(color.value<QColor>());
}
