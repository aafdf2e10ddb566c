/*
 * Owns the items of a gallery set and announces changes to the item size, the list or the checked
 * id through Changed. Add and AddLabel both end in Insert, the one place where an item enters the
 * list. Items have no signals, so editing one through its pointer announces nothing.
 */
#include "kit/ribbon/RibbonGalleryItems.h"

#include "kit/ribbon/RibbonGalleryItem.h"

#include <algorithm>

RibbonGalleryItems::RibbonGalleryItems(int id, QObject* parent) : QObject(parent), m_id(id) {}

RibbonGalleryItems::~RibbonGalleryItems() = default;

void RibbonGalleryItems::SetItemSize(const QSize& size)
{
    m_itemSize = size;
    emit Changed();
}

RibbonGalleryItem* RibbonGalleryItems::At(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_items[static_cast<std::size_t>(index)].get();
}

int RibbonGalleryItems::IndexOfId(int id) const
{
    // Labels are skipped because AddLabel gives them id 0, which a real item may also use.
    for (int i = 0; i < Count(); ++i)
        if (!m_items[static_cast<std::size_t>(i)]->IsLabel() && m_items[static_cast<std::size_t>(i)]->Id() == id)
            return i;
    return -1;
}

RibbonGalleryItem* RibbonGalleryItems::Add(std::unique_ptr<RibbonGalleryItem> item)
{
    return Insert(Count(), std::move(item));
}

RibbonGalleryItem* RibbonGalleryItems::Insert(int index, std::unique_ptr<RibbonGalleryItem> item)
{
    // Refusing null here lets IndexOfId dereference each entry unchecked.
    if (!item)
        return nullptr;
    // With three items, index 9 appends at 3 and index -1 inserts at 0.
    index = std::clamp(index, 0, Count());
    // Taken before the move, which leaves item empty.
    RibbonGalleryItem* raw = item.get();
    m_items.insert(m_items.begin() + index, std::move(item));
    emit Changed();
    return raw;
}

RibbonGalleryItem* RibbonGalleryItems::AddLabel(const QString& caption)
{
    auto label = std::make_unique<RibbonGalleryItem>(0, caption);
    label->SetLabel(true);
    return Add(std::move(label));
}

void RibbonGalleryItems::Clear()
{
    // Destroys the items, so pointers from At or Insert become invalid; the checked id stays set.
    m_items.clear();
    emit Changed();
}

void RibbonGalleryItems::SetCheckedId(std::optional<int> id)
{
    if (m_checkedId == id)
        return;
    m_checkedId = id;
    emit Changed();
}
