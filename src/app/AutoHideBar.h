#pragma once

#include <QToolBar>

#include <vector>

class QAction;

// The narrow bar at the right edge that stands for a hidden group of panes:
// one button per pane; a click asks for that pane to be shown.
class AutoHideBar : public QToolBar
{
    Q_OBJECT

public:
    explicit AutoHideBar(QWidget* parent = nullptr);

    // Replaces the buttons: one per (pane id, caption), in order.
    void SetPanes(const std::vector<std::pair<int, QString>>& panes);
    void Clear();
    // The button of a pane, or null.
    QAction* Button(int paneId) const;
    int ButtonCount() const;

signals:
    void PaneRequested(int paneId);
};
