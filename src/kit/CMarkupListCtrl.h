#pragma once

#include <QComboBox>

#include <map>
#include <memory>

class CMarkupListItem;

// A drop-down list whose entries are pieces of markup, each measured and
// drawn by the markup engine, so entries can differ in height. The control
// owns the items: an item goes with its entry (removal, clear()) and with
// the control.
class CMarkupListCtrl : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int kItemRole = Qt::UserRole + 0x0E03;

    explicit CMarkupListCtrl(QWidget* parent = nullptr);
    ~CMarkupListCtrl() override;

    // Adds an entry that shows the item; returns its index.
    int AddItem(std::unique_ptr<CMarkupListItem> item);
    // The entry's item; null for an entry added without one.
    CMarkupListItem* ItemAt(int index) const;

    // Sets every entry's height for the control's current width.
    void Remeasure();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The closed control shows the current entry's markup, as the list does.
    void paintEvent(QPaintEvent* event) override;

private:
    void Forget(int first, int last);

    std::map<const CMarkupListItem*, std::unique_ptr<CMarkupListItem>> m_owned;
};
