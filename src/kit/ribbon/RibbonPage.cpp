/*
 * Shows a page's groups in one strip widget that slides behind two arrow buttons when it is too
 * wide. Place alone sets the strip's position and the arrows' state; adding a group, scrolling,
 * resizing and layout or font changes all lead to it. The scroll offset is clamped there again, so
 * it stays valid when the page or its groups change size.
 */
#include "kit/ribbon/RibbonPage.h"

#include "kit/ribbon/RibbonGroup.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

namespace {
constexpr int kArrow = 14;
constexpr int kStep = 60;
} // namespace

RibbonPage::RibbonPage(int id, const QString& caption, QWidget* parent)
    : QWidget(parent), m_id(id), m_caption(caption)
{
    setObjectName(QStringLiteral("page%1").arg(id));
    m_strip = new QWidget(this);
    m_layout = new QHBoxLayout(m_strip);
    m_layout->setContentsMargins(3, 3, 3, 3);
    m_layout->setSpacing(3);
    // This trailing stretch keeps the groups to the left; AddGroup inserts before it, hence
    // count() - 1.
    m_layout->addStretch(1);
    m_strip->installEventFilter(this);
    m_left = new QToolButton(this);
    m_left->setArrowType(Qt::LeftArrow);
    m_left->setAutoRepeat(true);
    m_left->setObjectName(QStringLiteral("scrollLeft"));
    m_right = new QToolButton(this);
    m_right->setArrowType(Qt::RightArrow);
    m_right->setAutoRepeat(true);
    m_right->setObjectName(QStringLiteral("scrollRight"));
    connect(m_left, &QToolButton::clicked, this, [this] { ScrollBy(-kStep); });
    connect(m_right, &QToolButton::clicked, this, [this] { ScrollBy(kStep); });
    m_left->hide();
    m_right->hide();
}

RibbonGroup* RibbonPage::AddGroup(int id, const QString& caption)
{
    auto* group = new RibbonGroup(id, caption, m_strip);
    m_layout->insertWidget(m_layout->count() - 1, group);
    m_groups.push_back(group);
    updateGeometry();
    Place();
    return group;
}

int RibbonPage::StripWidth() const
{
    return m_layout->sizeHint().width();
}

QSize RibbonPage::sizeHint() const
{
    return m_layout->sizeHint();
}

QSize RibbonPage::minimumSizeHint() const
{
    // Room for both arrows and a little of the strip, so the page can become narrower than its
    // groups.
    return {2 * kArrow + 20, m_layout->sizeHint().height()};
}

void RibbonPage::ScrollBy(int dx)
{
    const int maxOffset = qMax(0, StripWidth() - width() + 2 * kArrow);
    // If everything fits, Place resets the offset to 0.
    m_offset = qBound(0, m_offset + dx, maxOffset);
    Place();
}

void RibbonPage::Place()
{
    const int need = StripWidth();
    const bool scrolls = need > width();
    if (!scrolls) {
        m_offset = 0;
        m_strip->setGeometry(0, 0, width(), height());
        m_left->hide();
        m_right->hide();
        return;
    }
    // For a 500-pixel strip in a 300-pixel page this is 500 - 300 + 28 = 228. Fully scrolled, the
    // strip starts at 14 - 228 = -214 and ends at 286, where the right arrow begins.
    const int maxOffset = need - width() + 2 * kArrow;
    m_offset = qBound(0, m_offset, maxOffset);
    m_strip->setGeometry(kArrow - m_offset, 0, need, height());
    m_left->setGeometry(0, 0, kArrow, height());
    m_right->setGeometry(width() - kArrow, 0, kArrow, height());
    m_left->setVisible(true);
    m_right->setVisible(true);
    m_left->setEnabled(m_offset > 0);
    m_right->setEnabled(m_offset < maxOffset);
    m_left->raise();
    m_right->raise();
}

void RibbonPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Place();
}

bool RibbonPage::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::FontChange)
        Place();
    return QWidget::event(event);
}

// The filter runs before the strip handles the event, so Place is queued to measure the layout
// after it has been updated.
bool RibbonPage::eventFilter(QObject* watched, QEvent* event)
{
    // The strip's layout changes when a group's size does.
    if (watched == m_strip && event->type() == QEvent::LayoutRequest)
        QMetaObject::invokeMethod(this, &RibbonPage::Place, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}
