#pragma once

#include "kit/grid/GridCell.h"

// A cell whose editor takes at most m_nMaxLength characters (1 to 50).
class CGridCellLimText : public GridCell
{
public:
    // Clamps m_nMaxLength to 1..50 and keeps the clamped value; the editor
    // is aligned as the cell's format says.
    QWidget* CreateEditor(QWidget* parent) override;

    int m_nMaxLength = 50;
};
