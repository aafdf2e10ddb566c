/*
 * Lays out a pane's title and a single button in a row, sets the button up as pin or close, and
 * passes its clicks on as ButtonClicked, leaving the hiding or closing to whoever listens.
 */
#include "app/DockTitleBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

DockTitleBar::DockTitleBar(const QString& title, Button button, QWidget* parent)
    : QWidget(parent), m_label(new QLabel(title, this)), m_button(new QToolButton(this))
{
    setObjectName(QStringLiteral("dockTitleBar"));
    // Needed for SetColors to show: a child widget does not fill itself with the Window colour
    // otherwise.
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 2, 2);
    layout->setSpacing(4);
    // The stretch gives the title all spare width and keeps the button at the edge.
    layout->addWidget(m_label, 1);
    layout->addWidget(m_button);
    m_button->setAutoRaise(true);
    if (button == Button::Pin) {
        m_button->setObjectName(QStringLiteral("pinButton"));
        m_button->setText(QStringLiteral("⇥"));
        m_button->setToolTip(QStringLiteral("Ocultar automaticamente"));
    } else {
        m_button->setObjectName(QStringLiteral("closeButton"));
        m_button->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
        m_button->setToolTip(QStringLiteral("Fechar"));
    }
    connect(m_button, &QToolButton::clicked, this, &DockTitleBar::ButtonClicked);
}

void DockTitleBar::SetColors(const QColor& background, const QColor& text)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::ButtonText, text);
    setPalette(pal);
    m_label->setPalette(pal);
}
