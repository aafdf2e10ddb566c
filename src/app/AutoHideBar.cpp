/*
 * Keeps a vertical row of text buttons, each an action that carries its pane id as data. A click
 * only emits that id; showing the pane is left to whoever is connected. The actions themselves are
 * the only record of the panes.
 */
#include "app/AutoHideBar.h"

#include <QAction>

AutoHideBar::AutoHideBar(QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("autoHideBar"));
    setWindowTitle(QStringLiteral("Painéis ocultos"));
    setMovable(false);
    setFloatable(false);
    setOrientation(Qt::Vertical);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void AutoHideBar::SetPanes(const std::vector<std::pair<int, QString>>& panes)
{
    Clear();
    for (const auto& [id, caption] : panes) {
        QAction* action = addAction(caption);
        action->setData(id);
        const int paneId = id;
        connect(action, &QAction::triggered, this, [this, paneId] { emit PaneRequested(paneId); });
    }
}

void AutoHideBar::Clear()
{
    const QList<QAction*> old = actions();
    for (QAction* action : old) {
        removeAction(action);
        // Deferred because a click's own handler may refill the bar while this action is still
        // emitting.
        action->deleteLater();
    }
}

QAction* AutoHideBar::Button(int paneId) const
{
    for (QAction* action : actions())
        if (action->data().toInt() == paneId)
            return action;
    return nullptr;
}

int AutoHideBar::ButtonCount() const
{
    return static_cast<int>(actions().size());
}
