/*
 * Manages the grid of items to be projected: it adds, deletes, edits and pastes rows, keeps the
 * form page in step and packs the cells into matrices for the calculation. Row changes raise
 * m_bDadosAlterados and m_bLinhasAlteradas, after which the form is usually asked to read its row
 * or caption again. The form arrives through ConnectPages and may be absent, so its uses are
 * guarded by a null test. Paths that delete rows first have the form commit its open editor, while
 * the row numbers still hold.
 */
#include "projection/CProjetarDadosView.h"

#include "document/Atualizacao.h"
#include "document/CAmeldoDoc.h"
#include "kit/datagrid/CBasicGridCtrl.h"
#include "kit/datagrid/DataTableModel.h"
#include "core/model/NumberText.h"
#include "projection/CProjetarFormView.h"
#include "projection/ProjectionFrameAccess.h"
#include "core/projection/ProjectionInputs.h"
#include "shell/CommandIds.h"
#include "shell/StringTable.h"
#include "shell/UserPrompt.h"

#include <QMetaObject>
#include <QPointer>

namespace {

constexpr quint16 kIdsUmDado = 303;
constexpr quint16 kIdsRegressaoIncompativel = 40101;
constexpr quint16 kIdsValorNaoNumerico = 40159;
constexpr quint16 kIdsExcluirEstimativa = 40168;

// An index outside the grid counts as not numeric, so callers need no range check of their own.
bool ColunaNumerica(const DataTableModel& grade, int coluna)
{
    return coluna >= 0 && coluna < grade.ColunaCount() && grade.Coluna(coluna).tipo != ColunaGrade::Tipo::Texto;
}

} // namespace

CProjetarDadosView::CProjetarDadosView(CAmeldoDoc& document, QWidget* parent) : CDadosAvalView(document, parent)
{
    // Edits typed into the grid are rows to save and change the form's row.
    connect(m_pGrid, &CBasicGridCtrl::itemAlterado, this, [this] {
        m_bDadosAlterados = true;
        m_bLinhasAlteradas = true;
        m_pDoc->SetModifiedFlag(true);
        if (m_pFormView)
            m_pFormView->AtualizarLinha();
    });
}

void CProjetarDadosView::OnInitialUpdate()
{
    CDadosAvalView::OnInitialUpdate();
    FitGridToClient();
}

void CProjetarDadosView::ConnectPages(const ProjectionPageLinks& links)
{
    m_pFormView = links.form;
}

void CProjetarDadosView::OnUpdate(ViewBase* sender, int hint)
{
    Q_UNUSED(sender);
    // Without a calculated regression there is nothing to project with, so the window asks to be
    // closed and the rest of the update is skipped.
    if (m_pModelo->m_RL.Calculado == 0) {
        CloseView();
        return;
    }
    SetReadOnly(m_pDoc->IsLocked());
    if (hint == ATUALIZA_DADOS && m_bDadosAlterados)
        SaveCurrentRow();
}

void CProjetarDadosView::AtualizarFormulario()
{
    if (!m_pFormView)
        return;
    m_pFormView->AtualizarLinha();
    m_pFormView->AtualizarLegenda();
}

// The path of the add command: protection and the row limit are checked before anything changes.
// It calls the base class's AddDataRow by name, which bypasses the override below, and then
// refreshes both the row and the caption of the form.
bool CProjetarDadosView::AddRow()
{
    if (!m_pDoc->CheckProtection())
        return false;
    if (NoLimite())
        return false;
    if (!CDadosAvalView::AddDataRow())
        return false;
    m_bLinhasAlteradas = true;
    m_bDadosAlterados = true;
    m_pDoc->SetModifiedFlag(true);
    AtualizarFormulario();
    return true;
}

// Unlike AddRow, this makes no protection or limit check of its own and leaves the document's
// modified flag as it is. Only the form's caption is refreshed, and only once the form has a
// frame.
bool CProjetarDadosView::AddDataRow()
{
    if (!CDadosAvalView::AddDataRow())
        return false;
    m_bLinhasAlteradas = true;
    m_bDadosAlterados = true;
    if (m_pFormView && m_pFormView->FrameAccess())
        m_pFormView->AtualizarLegenda();
    return true;
}

void CProjetarDadosView::DeleteRows()
{
    if (!m_pDoc->CheckProtection())
        return;
    // The grid must keep at least one row, so deletion is refused with a warning when a single one
    // is left.
    if (m_pGrid->Modelo().LinhaCount() <= 1) {
        Prompt().Message(StringTable::Get(kIdsUmDado), UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        return;
    }
    DeleteSelectedRows();
}

void CProjetarDadosView::DeleteItem(int row)
{
    // The pending edit belongs to the row the form shows, so it is committed before a removal can
    // shift the rows.
    if (m_pFormView)
        m_pFormView->ConfirmarEdicao();
    if (!m_pDoc->CheckProtection())
        return;
    DataTableModel& grade = m_pGrid->Modelo();
    if (grade.LinhaCount() <= 1) {
        Prompt().Message(StringTable::Get(kIdsUmDado), UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        return;
    }
    if (row < 0 || row >= grade.LinhaCount())
        return;
    // Rows count from zero here but from one for the user: row 0 is asked about as item 1.
    if (Prompt().Message(StringTable::Get(kIdsExcluirEstimativa).arg(row + 1), UserPrompt::Icon::Question,
                         UserPrompt::Buttons::YesNo) != UserPrompt::Answer::Yes)
        return;
    grade.RemoverLinha(row);
    FitGridToClient();
    m_bLinhasAlteradas = true;
    m_bDadosAlterados = true;
    m_pDoc->SetModifiedFlag(true);
    AtualizarFormulario();
}

void CProjetarDadosView::DeleteSelectedRows()
{
    if (m_pFormView)
        m_pFormView->ConfirmarEdicao();
    // The count before the base call is compared with the one after it, as this is how a deletion
    // that took place is recognised.
    const int antes = m_pGrid->Modelo().LinhaCount();
    CDadosAvalView::DeleteSelectedRows();
    // Answered "Não": nothing changed, nothing to save.
    if (m_pGrid->Modelo().LinhaCount() == antes)
        return;
    m_bLinhasAlteradas = true;
    m_bDadosAlterados = true;
    m_pDoc->SetModifiedFlag(true);
    AtualizarFormulario();
}

// The request is queued, so it runs from the event loop after the current call, such as OnUpdate,
// has returned; closing at once could destroy the view while its own method is still on the stack.
// The QPointer turns null if the view is destroyed in the meantime.
void CProjetarDadosView::CloseView()
{
    const QPointer<CProjetarDadosView> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self)
                return;
            ProjectionFrameAccess* frame = nullptr;
            // Climbs to the nearest parent that implements the frame interface. If there is none,
            // the form's frame is used, and if that is missing too, nothing happens.
            for (QWidget* w = self->parentWidget(); w && !frame; w = w->parentWidget())
                frame = dynamic_cast<ProjectionFrameAccess*>(w);
            if (!frame && self->m_pFormView)
                frame = self->m_pFormView->FrameAccess();
            if (frame)
                frame->RequestClose();
        },
        Qt::QueuedConnection);
}

// Records which item the form shows as ProjAtual in the model; no cell values are copied here.
// Returns false when nothing has changed or there is no form, and leaves the change flags raised.
bool CProjetarDadosView::SaveCurrentRow()
{
    if (!m_bDadosAlterados || !m_pFormView)
        return false;
    m_pModelo->m_RL.ProjAtual = m_pFormView->CurrentItem();
    return true;
}

// The form does the calculation; this view then repaints and has the form read its row again,
// which must come afterwards for the new results to show.
void CProjetarDadosView::ProjectValues()
{
    if (m_pFormView)
        m_pFormView->OnProjetarValores();
    m_pGrid->viewport()->update();
    if (m_pFormView)
        m_pFormView->AtualizarLinha();
    m_bDadosAlterados = true;
    m_bLinhasAlteradas = true;
}

bool CProjetarDadosView::BuildProjectionInputs(bool transformed)
{
    const int linhas = RowCount();
    m_nLinhas = linhas;
    const auto celula = [this](int row, int variable) -> ProjectionCell {
        const QVariant valor = Cell(row, variable);
        if (!valor.isValid())
            return std::monostate{};
        if (valor.typeId() == QMetaType::QString)
            return valor.toString().toStdWString();
        return valor.toDouble();
    };
    const ProjectionInputStatus status =
        BuildProjectionInputMatrices(celula, linhas, *m_pModelo, transformed, m_Valores, m_ValoresTransf);
    switch (status.code) {
    case ProjectionInputStatus::Code::Ok:
        return true;
    case ProjectionInputStatus::Code::BadCell: {
        const auto& nomes = m_pModelo->m_Variaveis.Nome;
        // A variable index outside the list of names gives an empty name instead of an invalid
        // access. The row is reported from one, so status.row 4 is shown as 5.
        const QString nome = status.variable >= 0 && static_cast<std::size_t>(status.variable) < nomes.size()
                                 ? QString::fromStdWString(nomes[static_cast<std::size_t>(status.variable)])
                                 : QString();
        Prompt().Message(StringTable::Get(kIdsValorNaoNumerico).arg(status.row + 1).arg(nome),
                         UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        return false;
    }
    // Leaves the switch for the message after it, which says the regression does not fit rather
    // than naming a cell.
    case ProjectionInputStatus::Code::BadDependent:
        break;
    }
    Prompt().Message(StringTable::Get(kIdsRegressaoIncompativel), UserPrompt::Icon::Warning,
                     UserPrompt::Buttons::Ok);
    return false;
}

int CProjetarDadosView::RowCount() const
{
    return m_pGrid->Modelo().LinhaCount();
}

// Reduces the types a grid item can hold to three outcomes: text, a double, or an invalid
// QVariant. Floats and integers are widened to double; a missing item or any other content reads
// as empty.
QVariant CProjetarDadosView::Cell(int row, int variable) const
{
    const CBCGPGridItemEx* item = m_pGrid->Modelo().Item(row, variable);
    if (!item)
        return {};
    const CBCGPGridItemEx::Value& valor = item->GetValue();
    if (const auto* texto = std::get_if<QString>(&valor))
        return *texto;
    if (const auto* d = std::get_if<double>(&valor))
        return *d;
    if (const auto* f = std::get_if<float>(&valor))
        return static_cast<double>(*f);
    if (const auto* i = std::get_if<qint32>(&valor))
        return static_cast<double>(*i);
    return {};
}

void CProjetarDadosView::SetCell(int row, int variable, const QVariant& value)
{
    DataTableModel& grade = m_pGrid->Modelo();
    CBCGPGridItemEx* item = grade.Item(row, variable);
    if (!item)
        return;
    const bool numero = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int;
    // Numbers go straight to the model, and so does text for a column that is not numeric. Text
    // for a numeric column is first tried as a number, and an invalid value empties the cell.
    if (value.isValid() && (numero || !ColunaNumerica(grade, variable))) {
        grade.SetValor(row, variable, value);
        return;
    }
    if (value.isValid()) {
        const std::wstring milhar = CurrentNumberFormat().thousands;
        double x = 0.0;
        if (TryParseNumber(value.toString().toStdWString(), milhar.empty() ? L'\0' : milhar[0], x)) {
            grade.SetValor(row, variable, x);
            return;
        }
        // Kept as written, so that the projection can name the cell.
        item->SetValue(value.toString());
    } else {
        item->SetValue(CBCGPGridItemEx::Value{});
    }
    // The last two cases write to the item directly, past the model's SetValor, so the change is
    // announced here for attached views to refresh the cell.
    const QModelIndex i = grade.index(row, variable);
    emit grade.dataChanged(i, i);
}

void CProjetarDadosView::SetReadOnly(bool readOnly)
{
    m_pGrid->Modelo().SetReadOnly(readOnly);
    m_pGrid->viewport()->update();
}

// The ids listed here are the ones with a case in OnCommand; the two lists have to be changed
// together. Other ids are left to the base class.
bool CProjetarDadosView::HasCommandHandler(quint16 id) const
{
    switch (id) {
    case ID_FILE_SAVE:
    case ID_EDIT_COPY:
    case ID_EDIT_PASTE:
    case ID_PROJETAR_VALORES:
    case ID_REGISTRO_EXCLUIR:
    case ID_REGISTRO_ADICIONAR:
        return true;
    default:
        return CDadosAvalView::HasCommandHandler(id);
    }
}

void CProjetarDadosView::OnCommand(quint16 id)
{
    // The form's open editor belongs to the row the form shows, which a
    // command here may move.
    if (m_pFormView)
        m_pFormView->ConfirmarEdicao();
    switch (id) {
    case ID_FILE_SAVE:
        // Raised before saving, so that the rows count as changed during DoFileSave even if none
        // was edited.
        m_bLinhasAlteradas = true;
        m_pDoc->DoFileSave();
        break;
    case ID_EDIT_COPY:
        m_pGrid->Copiar();
        break;
    case ID_EDIT_PASTE:
        m_pGrid->Colar();
        break;
    case ID_PROJETAR_VALORES:
        ProjectValues();
        break;
    case ID_REGISTRO_EXCLUIR:
        DeleteRows();
        break;
    case ID_REGISTRO_ADICIONAR:
        AddRow();
        break;
    default:
        CDadosAvalView::OnCommand(id);
        break;
    }
}
