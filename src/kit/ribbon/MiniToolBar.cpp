/*
 * Builds a frameless floating bar whose controls sit in one horizontal layout. Buttons made from
 * actions pass through AddWidget like any other widget, so the layout and the list of controls
 * keep the same order.
 */
#include "kit/ribbon/MiniToolBar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolButton>

MiniToolBar::MiniToolBar(int id, const QString& title, int width, QWidget* parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint), m_id(id)
{
    setObjectName(QStringLiteral("miniBar%1").arg(id));
    setWindowTitle(title);
    setFrameShape(QFrame::StyledPanel);
    setMinimumWidth(width);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(1);
}

void MiniToolBar::AddWidget(QWidget* widget)
{
    // The bar becomes the parent and so deletes the widget with itself.
    widget->setParent(this);
    m_layout->addWidget(widget);
    m_controls.append(widget);
}

QWidget* MiniToolBar::AddButton(QAction* action)
{
    auto* button = new QToolButton;
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(QSize(16, 16));
    button->setObjectName(QStringLiteral("cmd%1").arg(action->data().toInt()));
    AddWidget(button);
    return button;
}

void MiniToolBar::ShowAt(const QPoint& globalPos)
{
    // Fits the size to the controls added so far before the bar appears.
    adjustSize();
    move(globalPos);
    show();
    raise();
    emit ShownAt(globalPos);
}
