/*
 * Builds the window's command bar and keeps its tab strip and page stack in step. AddTab appends
 * to the stack, the tabs and m_pages in one call, so tab i, stack page i and m_pages[i] belong
 * together. A tab change reaches ShowPage through the tab bar's signal. Fades and unrolls both go
 * through Animate, which lets one run at a time and leaves the cleanup to the animation's
 * destruction. Font and scale changes are passed to the groups that exist at that moment, so build
 * the pages first.
 */
#include "kit/ribbon/RibbonBar.h"

#include "kit/ribbon/QuickAccessBar.h"
#include "kit/ribbon/RibbonButton.h"
#include "kit/ribbon/RibbonCheckBox.h"
#include "kit/ribbon/RibbonComboGallery.h"
#include "kit/ribbon/RibbonGroup.h"
#include "kit/ribbon/RibbonPage.h"
#include "kit/ribbon/SystemMenu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPropertyAnimation>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>

RibbonBar::RibbonBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ribbon"));
    setAutoFillBackground(true);
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(2, 2, 2, 2);
    m_grid->setHorizontalSpacing(4);
    m_grid->setVerticalSpacing(0);

    m_systemButton = new QToolButton(this);
    m_systemButton->setObjectName(QStringLiteral("ribbonSystemButton"));
    m_systemButton->setPopupMode(QToolButton::InstantPopup);
    m_systemButton->setAutoRaise(true);
    m_systemButton->setIconSize(QSize(32, 32));
    SetSystemButtonCaptionStyle(false);

    m_quickAccess = new QuickAccessBar(this);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("ribbonTabs"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->installEventFilter(this);

    auto* tabRowHost = new QWidget(this);
    m_tabRow = new QHBoxLayout(tabRowHost);
    m_tabRow->setContentsMargins(0, 0, 0, 0);
    m_tabRow->setSpacing(2);
    m_tabRow->addWidget(m_tabs);
    // The stretch sits between the tabs and whatever AddTabRowWidget appends later, which pushes
    // those widgets to the right edge.
    m_tabRow->addStretch(1);

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("ribbonPages"));

    // The system button spans both upper rows beside the quick access bar and the tabs; the pages
    // take the full width below. Column 1 gets the spare width.
    m_grid->addWidget(m_systemButton, 0, 0, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->addWidget(m_quickAccess, 0, 1, Qt::AlignLeft);
    m_grid->addWidget(tabRowHost, 1, 1);
    m_grid->addWidget(m_stack, 2, 0, 1, 2);
    m_grid->setColumnStretch(1, 1);

    connect(m_tabs, &QTabBar::currentChanged, this, &RibbonBar::ShowPage);
}

namespace {

// Short enough not to delay a user who switches tabs quickly.
constexpr int kAnimationMs = 150;

}  // namespace

void RibbonBar::ShowPage(int index)
{
    // Read before the stack moves. SetCurrentTab can get here twice for one switch, and the second
    // call finds the index already current, so the fade starts once.
    const bool changed = index != m_stack->currentIndex();
    m_stack->setCurrentIndex(index);
    QWidget* page = m_stack->currentWidget();
    if (!changed || !m_animated || page == nullptr || m_minimized)
        return;
    auto* effect = new QGraphicsOpacityEffect(page);
    effect->setOpacity(0.0);
    page->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", page);
    fade->setDuration(kAnimationMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    // The page draws without the effect once the fade ends or is stopped
    // (either deletes the animation).
    connect(fade, &QObject::destroyed, page, [page] { page->setGraphicsEffect(nullptr); });
    Animate(fade);
}

void RibbonBar::Animate(QAbstractAnimation* animation)
{
    // Stopping comes before m_animation is replaced, so the old animation gets its deferred delete
    // and its destroyed handler puts the widget back to normal.
    if (m_animation)
        m_animation->stop();
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    // Sent after start, so a listener that asks RunningAnimation already gets this animation.
    emit AnimationStarted(animation);
}

void RibbonBar::SetAnimated(bool animated)
{
    m_animated = animated;
    if (!animated && m_animation)
        m_animation->stop();
}

void RibbonBar::SetSystemMenu(SystemMenu* menu)
{
    m_systemMenu = menu;
    m_systemButton->setMenu(menu);
}

void RibbonBar::SetSystemButtonCaptionStyle(bool caption)
{
    m_captionStyle = caption;
    m_systemButton->setToolButtonStyle(caption ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
}

RibbonPage* RibbonBar::AddTab(int id, const QString& caption)
{
    auto* page = new RibbonPage(id, caption);
    page->setAutoFillBackground(true);
    // The page joins the stack before its tab exists: adding the first tab emits
    // currentChanged(0), and ShowPage then finds page 0 already current and skips the fade. The
    // stack also becomes the page's parent.
    m_stack->addWidget(page);
    m_tabs->addTab(caption);
    m_pages.append(page);
    return page;
}

RibbonPage* RibbonBar::CurrentPage() const
{
    return qobject_cast<RibbonPage*>(m_stack->currentWidget());
}

void RibbonBar::SetCurrentTab(int index)
{
    m_tabs->setCurrentIndex(index);
    ShowPage(index);
}

void RibbonBar::AddTabRowWidget(QWidget* widget)
{
    widget->setParent(this);
    m_tabRow->addWidget(widget);
}

// Finds the command behind a control: check boxes and combo galleries hold it, tool buttons have a
// default action or, failing that, the "ribbonAction" property. Null means the control has no
// command to offer.
QAction* RibbonBar::ActionOfControl(QWidget* control)
{
    if (auto* box = qobject_cast<RibbonCheckBox*>(control))
        return box->Action();
    if (auto* combo = qobject_cast<RibbonComboGallery*>(control))
        return combo->Action();
    if (auto* button = qobject_cast<QToolButton*>(control)) {
        if (button->defaultAction())
            return button->defaultAction();
        return qobject_cast<QAction*>(button->property("ribbonAction").value<QObject*>());
    }
    return nullptr;
}

void RibbonBar::InstallQuickAccessMenus()
{
    // Controls without a command get no filter, and controls added after this call are not
    // covered.
    for (RibbonPage* page : m_pages)
        for (RibbonGroup* group : page->Groups())
            for (const RibbonGroup::Control& c : group->Controls())
                if (ActionOfControl(c.widget))
                    c.widget->installEventFilter(this);
}

bool RibbonBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tabs && event->type() == QEvent::MouseButtonDblClick) {
        SetMinimized(!m_minimized);
        // Returning true keeps the double click from the tab bar itself.
        return true;
    }
    if (event->type() == QEvent::ContextMenu) {
        auto* control = qobject_cast<QWidget*>(watched);
        QAction* action = control ? ActionOfControl(control) : nullptr;
        if (action) {
            QMenu menu;
            QAction* add = menu.addAction(QStringLiteral("Adicionar à Barra de Acesso Rápido"));
            // A command already on the bar shows the entry greyed, so it can't be added twice from
            // here.
            add->setEnabled(!m_quickAccess->Contains(action));
            connect(add, &QAction::triggered, this, [this, action] { m_quickAccess->AddCommand(action); });
            menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RibbonBar::SetRibbonFont(const QFont& font)
{
    setFont(font);
    for (RibbonPage* page : m_pages)
        for (RibbonGroup* group : page->Groups())
            group->updateGeometry();
}

void RibbonBar::SetIconScale(double scale)
{
    // Scales below 1 are raised to 1, so 0.8 becomes 1.0.
    m_scale = qMax(1.0, scale);
    for (RibbonPage* page : m_pages)
        for (RibbonGroup* group : page->Groups())
            group->SetIconScale(m_scale);
    m_quickAccess->SetIconScale(m_scale);
}

void RibbonBar::SetColors(const QColor& background, const QColor& tab, const QColor& caption,
                          const QColor& text, const QColor& disabledText)
{
    m_background = background;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::AlternateBase, caption);
    // darker(125) divides the brightness by 1.25: a value of 200 becomes 160.
    pal.setColor(QPalette::Mid, background.darker(125));
    // Every caption of the bar (buttons, group titles, tabs, the tab row's
    // own buttons) reads on the bar's colours; disabled ones look disabled.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText}) {
        pal.setColor(QPalette::Active, role, text);
        pal.setColor(QPalette::Inactive, role, text);
        pal.setColor(QPalette::Disabled, role, disabledText);
    }
    pal.setColor(QPalette::Button, background);
    setPalette(pal);
    // The tab bar gets its own copy, text colours included, with only the two background roles
    // changed.
    QPalette tabs = pal;
    tabs.setColor(QPalette::Window, tab);
    tabs.setColor(QPalette::Button, tab);
    m_tabs->setPalette(tabs);
}

void RibbonBar::SetMinimized(bool minimized)
{
    // An unchanged state ends here, so MinimizedChanged reports real changes only.
    if (m_minimized == minimized)
        return;
    m_minimized = minimized;
    if (m_animation)
        m_animation->stop();
    m_stack->setVisible(!minimized);
    if (!minimized && m_animated) {
        // Unrolls from the tab row down to the page's own height.
        auto* unroll = new QPropertyAnimation(m_stack, "maximumHeight", this);
        unroll->setDuration(kAnimationMs);
        unroll->setStartValue(0);
        // At least 1, so the animation has a range to run even when the pages report no height.
        unroll->setEndValue(std::max(1, m_stack->sizeHint().height()));
        // The destroyed handler lifts the height limit, also after an early stop; otherwise the
        // pages would stay capped at the last animated height.
        connect(unroll, &QObject::destroyed, m_stack,
                [stack = m_stack] { stack->setMaximumHeight(QWIDGETSIZE_MAX); });
        Animate(unroll);
    }
    emit MinimizedChanged(minimized);
}
