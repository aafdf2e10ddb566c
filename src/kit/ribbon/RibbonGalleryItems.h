#pragma once

#include <QObject>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class RibbonGalleryItem;

// The items one or more galleries show, owned here. Every gallery over the
// set repaints when it changes.
class RibbonGalleryItems : public QObject
{
    Q_OBJECT

public:
    explicit RibbonGalleryItems(int id = 0, QObject* parent = nullptr);
    ~RibbonGalleryItems() override;

    int Id() const { return m_id; }

    // Width 0: items span the gallery's width.
    QSize ItemSize() const { return m_itemSize; }
    void SetItemSize(const QSize& size);
    // Items may paint beyond their rectangle (the table cells' frames).
    bool ClipItems() const { return m_clipItems; }
    void SetClipItems(bool clip) { m_clipItems = clip; }

    int Count() const { return static_cast<int>(m_items.size()); }
    RibbonGalleryItem* At(int index) const;
    // Index of the first item with that id (labels excluded), or -1.
    int IndexOfId(int id) const;

    RibbonGalleryItem* Add(std::unique_ptr<RibbonGalleryItem> item);
    RibbonGalleryItem* Insert(int index, std::unique_ptr<RibbonGalleryItem> item);
    RibbonGalleryItem* AddLabel(const QString& caption);
    void Clear();

    // The id that galleries show checked; none by default.
    std::optional<int> CheckedId() const { return m_checkedId; }
    void SetCheckedId(std::optional<int> id);

signals:
    void Changed();

private:
    int m_id;
    QSize m_itemSize{0, 20};
    bool m_clipItems = true;
    std::vector<std::unique_ptr<RibbonGalleryItem>> m_items;
    std::optional<int> m_checkedId;
};
