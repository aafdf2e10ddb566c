/*
 * Keeps an ordered list of actions and shows a tool button for each one that still exists.
 * AddCommand, RemoveCommand and SetCommands change the list, then call Rebuild and emit Changed,
 * in that order, so listeners find the new buttons in place. The initial set is stored apart and
 * reaches the bar through Reset.
 */
#include "kit/ribbon/QuickAccessBar.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

QuickAccessBar::QuickAccessBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("quickAccessBar"));
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(2, 1, 2, 1);
    m_layout->setSpacing(1);
}

void QuickAccessBar::SetInitialActions(const QList<QAction*>& actions)
{
    // Only stores the set; the buttons stay as they are until Reset is called.
    m_initial.clear();
    for (QAction* a : actions)
        m_initial.append(a);
}

QList<QAction*> QuickAccessBar::InitialActions() const
{
    QList<QAction*> out;
    for (const auto& a : m_initial)
        if (a)
            out.append(a);
    return out;
}

QList<QAction*> QuickAccessBar::Actions() const
{
    QList<QAction*> out;
    // The list holds QPointers, which turn null when an action is deleted elsewhere, so such
    // entries are skipped.
    for (const auto& a : m_actions)
        if (a)
            out.append(a);
    return out;
}

bool QuickAccessBar::Contains(const QAction* action) const
{
    for (const auto& a : m_actions)
        if (a == action)
            return true;
    return false;
}

bool QuickAccessBar::AddCommand(QAction* action)
{
    if (!action || Contains(action))
        return false;
    m_actions.append(action);
    Rebuild();
    emit Changed();
    return true;
}

bool QuickAccessBar::RemoveCommand(QAction* action)
{
    for (int i = 0; i < m_actions.size(); ++i)
        if (m_actions[i] == action) {
            m_actions.removeAt(i);
            Rebuild();
            emit Changed();
            return true;
        }
    return false;
}

void QuickAccessBar::SetCommands(const QList<QAction*>& actions)
{
    m_actions.clear();
    // Contains looks at the list being built, so a repeated action keeps its first place.
    for (QAction* a : actions)
        if (a && !Contains(a))
            m_actions.append(a);
    Rebuild();
    emit Changed();
}

void QuickAccessBar::Reset()
{
    SetCommands(InitialActions());
}

QToolButton* QuickAccessBar::ButtonOf(const QAction* action) const
{
    for (QToolButton* b : m_buttons)
        if (b->defaultAction() == action)
            return b;
    return nullptr;
}

void QuickAccessBar::SetIconScale(double scale)
{
    // Icons never go below 16 pixels: a scale of 1.5 gives 24, while 0.5 is raised to 1. Changed
    // is not emitted, as the commands stay the same.
    m_scale = qMax(1.0, scale);
    Rebuild();
}

void QuickAccessBar::Rebuild()
{
    // Deleting a button also takes it out of the layout. The list must be cleared along with it,
    // since ButtonOf reads every pointer in it.
    for (QToolButton* b : m_buttons)
        delete b;
    m_buttons.clear();
    const int edge = qRound(16 * m_scale);
    for (const auto& a : m_actions) {
        if (!a)
            continue;
        auto* button = new QToolButton(this);
        button->setDefaultAction(a);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIconSize(QSize(edge, edge));
        button->setObjectName(QStringLiteral("qat%1").arg(a->data().toInt()));
        m_layout->addWidget(button);
        m_buttons.append(button);
    }
    updateGeometry();
}

void QuickAccessBar::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu;
    QAction* under = nullptr;
    // Button geometry and the event's position are both in the bar's coordinates.
    for (QToolButton* b : m_buttons)
        if (b->geometry().contains(event->pos()))
            under = b->defaultAction();
    if (under) {
        QAction* remove = menu.addAction(QStringLiteral("Remover da Barra de Acesso Rápido"));
        connect(remove, &QAction::triggered, this, [this, under] { RemoveCommand(under); });
    }
    QAction* reset = menu.addAction(QStringLiteral("Restaurar"));
    connect(reset, &QAction::triggered, this, &QuickAccessBar::Reset);
    menu.exec(event->globalPos());
}
