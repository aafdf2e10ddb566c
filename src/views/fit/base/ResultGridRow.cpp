/*
 * Writes one data row into a result grid's records, as a new record or over an existing one. Both
 * branches rely on one layout: item 0 holds the row number and item i + 1 holds values[i].
 */
#include "views/fit/base/ResultGridRow.h"

#include "kit/grid/GridNumberItems.h"
#include "kit/grid/MessageRecords.h"
#include "kit/grid/ResultGridModel.h"

#include <algorithm>

void AddOrUpdateResultRow(GridRecords& records, bool add, int index, int rowNumber,
                          std::span<const double> values, std::span<const ResultItemFormat> formats)
{
    // The shorter span decides: 4 values with 3 formats fill 3 items, and neither span is read
    // past its end.
    const std::size_t count = std::min(values.size(), formats.size());
    if (add) {
        auto* record = new CMessageRecord_Res;
        record->AddItemInt(rowNumber);
        for (std::size_t i = 0; i < count; ++i)
            record->AddItemDouble(values[i], formats[i].decimals, formats[i].percent,
                                  formats[i].compareAbs);
        records.Add(record);
        return;
    }
    GridRecord* record = records.GetAt(index);
    if (!record)
        return;
    if (auto* item = dynamic_cast<CXTPGridRecordItemInt*>(record->GetItem(0)))
        item->m_nValue = rowNumber;
    for (std::size_t i = 0; i < count; ++i) {
        auto* item =
            dynamic_cast<CXTPGridRecordItemDouble*>(record->GetItem(static_cast<int>(i) + 1));
        if (!item)
            continue;
        item->m_dValue = values[i];
        item->m_nDecimals = formats[i].decimals;
        item->m_bPercent = formats[i].percent;
    }
}
