/*
 * Builds two arrow buttons that fill the widget side by side and turns their clicks into signed
 * steps.
 */
#include "kit/grid/DeltaSpin.h"

#include <QHBoxLayout>
#include <QToolButton>

DeltaSpin::DeltaSpin(QWidget* parent)
    : QWidget(parent), m_left(new QToolButton(this)), m_right(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {m_left, m_right}) {
        button->setAutoRaise(false);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    m_left->setArrowType(Qt::LeftArrow);
    m_right->setArrowType(Qt::RightArrow);
    connect(m_left, &QToolButton::clicked, this, [this] { emit deltaPos(-1); });
    connect(m_right, &QToolButton::clicked, this, [this] { emit deltaPos(1); });
    // Layouts keep the size hint; the resize below gives the same size where no layout manages the
    // widget.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(28, 20);
}

// Both bounds are dropped, so a click is reported even at the end of the owner's range.
void DeltaSpin::SetRange(int, int) {}
