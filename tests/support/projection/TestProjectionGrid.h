#pragma once

#include "projection/ProjectionGridAccess.h"

#include <QVariant>

#include <vector>

struct dadoModelo;
class CDados_Ameldo;

// The rows to project as plain QVariants: texts for text variables,
// doubles for the others, as the model's rows to evaluate hold them.
// DeleteSelectedRows removes the row `selected`.
class TestProjectionGrid : public ProjectionGridAccess
{
public:
    TestProjectionGrid(const dadoModelo& model, const CDados_Ameldo& data);

    int RowCount() const override { return static_cast<int>(rows.size()); }
    QVariant Cell(int row, int variable) const override;
    void SetCell(int row, int variable, const QVariant& value) override;
    void SetReadOnly(bool readOnly) override { this->readOnly = readOnly; }
    bool AddRow() override;
    void DeleteSelectedRows() override;

    std::vector<std::vector<QVariant>> rows;
    std::vector<bool> text; // per variable
    bool readOnly = false;
    int selected = 0;
};
