/*
 * Builds a popup menu whose split entries mirror outside commands and also open pages.
 * AddSplitEntry records each entry with its command and page; PageOf searches those records, and
 * the mouse and key handlers use them to run the command where QMenu by itself would only open the
 * submenu. SetRecentFiles rebuilds its entries on each call at the place AddRecentFileList marked,
 * so the marker has to be added first for entries to appear.
 */
#include "kit/ribbon/SystemMenu.h"

#include "kit/FileNameLabels.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <QWidgetAction>

SystemMenu::SystemMenu(QWidget* parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("systemMenu"));
    setToolTipsVisible(true);
}

QMenu* SystemMenu::AddSplitEntry(QAction* action)
{
    auto* page = new QMenu(this);
    page->setObjectName(QStringLiteral("systemPage%1").arg(action->data().toInt()));
    page->setToolTipsVisible(true);
    QAction* entry = page->menuAction();
    // The entry is the connection's context, so the copying ends when either action is destroyed.
    // The first call is made by hand because changed reports later changes only.
    auto sync = [entry, action] {
        entry->setText(action->text());
        entry->setIcon(action->icon());
        entry->setToolTip(action->toolTip());
        entry->setStatusTip(action->statusTip());
        entry->setEnabled(action->isEnabled());
    };
    sync();
    connect(action, &QAction::changed, entry, sync);
    addAction(entry);
    m_splits.append({entry, action, page});
    return page;
}

QMenu* SystemMenu::PageOf(const QAction* action) const
{
    // Either the outside command or the page's own menu action finds the page.
    for (const Split& s : m_splits)
        if (s.command == action || s.entry == action)
            return s.page;
    return nullptr;
}

void SystemMenu::AddRecentFileList()
{
    m_recentMarker = addSeparator();
    // Hidden because it only holds a position among the actions.
    m_recentMarker->setVisible(false);
    m_recentMarker->setObjectName(QStringLiteral("recentFiles"));
}

void SystemMenu::SetRecentFiles(const QStringList& paths, const std::function<void(int)>& choose)
{
    for (QAction* a : m_recent) {
        removeAction(a);
        // Deletion waits for the event loop, so an entry whose triggered signal led here is not
        // destroyed while it is still emitting.
        a->deleteLater();
    }
    m_recent.clear();
    if (!m_recentMarker)
        return;
    // Inserted before whatever follows the marker.
    const QList<QAction*> all = actions();
    const int at = all.indexOf(m_recentMarker);
    // With the marker last, this stays null and insertAction appends. Otherwise each entry goes in
    // front of the same action, which keeps the order of paths.
    QAction* before = (at >= 0 && at + 1 < all.size()) ? all[at + 1] : nullptr;
    const QStringList labels = FileNameLabels::Labels(paths);
    for (int i = 0; i < paths.size(); ++i) {
        QString label = labels[i];
        // A single & would become a mnemonic; doubled, "R&D" shows as written.
        label.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The label is filled in last, so a "%1" inside a file name is not taken for a
        // placeholder.
        auto* entry = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(label), this);
        entry->setToolTip(paths[i]);
        entry->setStatusTip(paths[i]);
        connect(entry, &QAction::triggered, this, [choose, i] {
            if (choose)
                choose(i);
        });
        insertAction(before, entry);
        m_recent.append(entry);
    }
}

QList<QAction*> SystemMenu::RecentEntries() const
{
    return m_recent;
}

void SystemMenu::AddFooterButtons(const QList<QAction*>& actions)
{
    auto* holder = new QWidgetAction(this);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("systemFooter"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addStretch(1);
    for (QAction* a : actions) {
        auto* button = new QToolButton(row);
        button->setDefaultAction(a);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setObjectName(QStringLiteral("footer%1").arg(a->data().toInt()));
        // Clicking a button embedded in a widget action does not close the menu by itself.
        connect(button, &QToolButton::triggered, this, [this] { close(); });
        layout->addWidget(button);
        m_footer.append(button);
    }
    // The action takes ownership of the row, which was created without a parent.
    holder->setDefaultWidget(row);
    addAction(holder);
}

void SystemMenu::mouseReleaseEvent(QMouseEvent* event)
{
    const QAction* under = actionAt(event->position().toPoint());
    for (const Split& s : m_splits)
        if (under == s.entry && s.command && s.command->isEnabled()) {
            QPointer<QAction> command = s.command;
            // Closed first, so that a dialog opened by the command does not meet a popup still
            // holding the input.
            close();
            command->trigger();
            return;
        }
    QMenu::mouseReleaseEvent(event);
}

void SystemMenu::keyPressEvent(QKeyEvent* event)
{
    // Only Return and Enter run the command; the keys that open a page stay with QMenu.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        for (const Split& s : m_splits)
            if (activeAction() == s.entry && s.command && s.command->isEnabled()) {
                QPointer<QAction> command = s.command;
                close();
                command->trigger();
                return;
            }
    QMenu::keyPressEvent(event);
}
