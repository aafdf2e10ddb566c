/*
 * Keeps a row's cells in the order they were added, so a cell's index is its position; both ways
 * of adding end in one list of owning pointers.
 */
#include "kit/grid/GridRecord.h"

GridRecordItem* GridRecord::AddItem(GridRecordItem* item)
{
    return AddItem(std::unique_ptr<GridRecordItem>(item));
}

GridRecordItem* GridRecord::AddItem(std::unique_ptr<GridRecordItem> item)
{
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

GridRecordItem* GridRecord::GetItem(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return m_items[static_cast<std::size_t>(index)].get();
}

void GridRecord::SetPreviewItem(GridRecordItem* item) { m_preview.reset(item); }
