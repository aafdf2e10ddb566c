#pragma once

#include "kit/grid/GridRecordItem.h"

#include <memory>
#include <vector>

// One row of a result grid. It owns its items and its preview item.
class GridRecord
{
public:
    GridRecord() = default;
    GridRecord(const GridRecord&) = delete;
    GridRecord& operator=(const GridRecord&) = delete;
    virtual ~GridRecord() = default;

    // Takes the item over; returns it for the caller to style.
    GridRecordItem* AddItem(GridRecordItem* item);
    GridRecordItem* AddItem(std::unique_ptr<GridRecordItem> item);
    // Null for an index out of range.
    GridRecordItem* GetItem(int index) const;
    int GetItemCount() const { return static_cast<int>(m_items.size()); }

    void SetPreviewItem(GridRecordItem* item);
    GridRecordItem* GetItemPreview() const { return m_preview.get(); }

private:
    std::vector<std::unique_ptr<GridRecordItem>> m_items;
    std::unique_ptr<GridRecordItem> m_preview;
};
