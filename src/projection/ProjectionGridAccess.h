#pragma once

#include <QVariant>

// The rows to project as the projection form and the input builder see
// them: one row per item to appraise, one cell per model variable (by the
// variable's table index). A cell is a text, a number or empty.
class ProjectionGridAccess
{
public:
    virtual ~ProjectionGridAccess() = default;

    virtual int RowCount() const = 0;
    // Invalid QVariant for an empty cell or one outside the grid.
    virtual QVariant Cell(int row, int variable) const = 0;
    virtual void SetCell(int row, int variable, const QVariant& value) = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    // One empty row at the end (texts empty, numbers 0); false when refused.
    virtual bool AddRow() = 0;
    // The selected rows (or the current one), after the grid's own prompts.
    virtual void DeleteSelectedRows() = 0;
};
