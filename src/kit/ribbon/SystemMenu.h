#pragma once

#include <QList>
#include <QMenu>
#include <QPointer>
#include <QStringList>

#include <functional>

class QToolButton;

// The system button's popup: entries, split entries (a click runs the
// command, hovering opens its page), a recent-file list and a row of
// buttons at its foot.
class SystemMenu : public QMenu
{
    Q_OBJECT

public:
    explicit SystemMenu(QWidget* parent = nullptr);

    // The page of a split entry; the entry itself runs `action`.
    QMenu* AddSplitEntry(QAction* action);
    QMenu* PageOf(const QAction* action) const;

    // Marks where the recent files go.
    void AddRecentFileList();
    // Entries "1 name" … with the full path as tool tip; choose(i) runs for
    // the i-th.
    void SetRecentFiles(const QStringList& paths, const std::function<void(int)>& choose);
    QList<QAction*> RecentEntries() const;

    void AddFooterButtons(const QList<QAction*>& actions);
    QList<QToolButton*> FooterButtons() const { return m_footer; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Split
    {
        QAction* entry;
        QPointer<QAction> command;
        QMenu* page;
    };
    QList<Split> m_splits;
    QAction* m_recentMarker = nullptr;
    QList<QAction*> m_recent;
    QList<QToolButton*> m_footer;
};
