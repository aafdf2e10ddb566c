#pragma once

#include "dataedit/CDadosAvalView.h"
#include "projection/ProjectionGridAccess.h"
#include "projection/ProjectionPage.h"

#include <Eigen/Core>

class CProjetarFormView;

// The "Estimativas" page of the projection window: the rows to project as
// an editable grid of at most 1000 rows, one column per variable. It turns
// its rows into the projection's input matrices, and the form reads and
// writes the rows through ProjectionGridAccess.
class CProjetarDadosView : public CDadosAvalView, public ProjectionGridAccess, public ProjectionPage
{
    Q_OBJECT

public:
    explicit CProjetarDadosView(CAmeldoDoc& document, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void ConnectPages(const ProjectionPageLinks& links) override;
    void OnUpdate(ViewBase* sender, int hint) override;

    // Refuses a locked model (147) and a 1001st row (359).
    bool AddRow() override;
    // Refuses a locked model (147) and the last row (303).
    void DeleteRows();
    // The form's "Excluir registro": row `row` only, after a question that
    // names it; the same refusals as DeleteRows.
    void DeleteItem(int row);
    // Asks the frame to close, from the event loop.
    void CloseView();
    // The form's current row into the model's ProjAtual, only when rows
    // were changed through this page.
    bool SaveCurrentRow();
    void ProjectValues();
    // m_Valores, and m_ValoresTransf when transformed, from the rows; false
    // (with the message, both matrices unchanged) for a cell that is not a
    // number or a model whose dependent variable cannot be projected.
    bool BuildProjectionInputs(bool transformed);

    // Rows appended by Enter or the grid's commands count as changed rows.
    bool AddDataRow() override;
    void DeleteSelectedRows() override;

    int RowCount() const override;
    QVariant Cell(int row, int variable) const override;
    void SetCell(int row, int variable, const QVariant& value) override;
    void SetReadOnly(bool readOnly) override;

    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;

    bool m_bLinhasAlteradas = false;
    CProjetarFormView* m_pFormView = nullptr;
    Eigen::MatrixXd m_ValoresTransf;
    Eigen::MatrixXd m_Valores;

protected:
    const QWidget* PageWidget() const override { return this; }

private:
    void AtualizarFormulario();
};
