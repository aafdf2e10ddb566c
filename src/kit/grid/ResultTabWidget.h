#pragma once

#include <QTabWidget>

// The result windows' tabs, at the bottom as a workbook's sheet tabs. The
// pages belong to their owner: removing tabs never deletes them.
class ResultTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit ResultTabWidget(QWidget* parent = nullptr);

    // The page is shown while its tab is selected.
    int InsertItem(int position, const QString& caption, QWidget* page);
    void SetCurSel(int index) { setCurrentIndex(index); }
    int GetCurSel() const { return currentIndex(); }
    QWidget* GetItemWindow(int index) const { return widget(index); }
    void DeleteAllItems();

signals:
    // Once per change of the selected tab.
    void selectionChanged(int index);
};
