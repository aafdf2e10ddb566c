#pragma once

#include "kit/grid/GridRecordItem.h"

// The numeric cells of the result grids: numbers shown with the user's
// separators ("Erro" when not finite) and sorted by value.

class CXTPGridRecordItemDouble : public GridRecordItem
{
public:
    CXTPGridRecordItemDouble(double value, int decimals, bool percent, bool compareAbs);
    // The form the kit's dynamic creation uses: one decimal, no "%".
    CXTPGridRecordItemDouble(double value = 0.0, bool compareAbs = false);

    // The caption set on the item wins; otherwise the value, formatted
    // anew on every call so that a changed value shows at once.
    QString GetCaption(const GridColumn* column) override;
    // A strict weak ordering: equal values (equal magnitudes when this
    // item compares absolute values) compare 0, a NaN is greater than every
    // number and equal to another NaN. An item of another class compares 0.
    int Compare(const GridColumn* column, GridRecordItem* other) override;
    // The longest number at the start of the text, with "." for the
    // decimal point; 0 when the text does not start with one.
    void OnEditChanged(const QString& text) override;

    double m_dValue;
    int m_nDecimals;
    bool m_bPercent;
    bool m_bCompareAbs;
};

class CXTPGridRecordItemInt : public GridRecordItem
{
public:
    explicit CXTPGridRecordItemInt(int value = 0);

    QString GetCaption(const GridColumn* column) override;
    int Compare(const GridColumn* column, GridRecordItem* other) override;
    // The integer at the start of the text; 0 when there is none or it lies
    // outside the int range.
    void OnEditChanged(const QString& text) override;

    int m_nValue;
};
