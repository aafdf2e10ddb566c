/*
 * Hosts one worksheet grid and turns the frame's edit, print and save commands into calls on that
 * grid or on the document. HasCommandHandler says which commands are answered here,
 * OnUpdateCommand sets whether some of them are enabled, and OnCommand carries them out. Copying
 * goes through CheckSingleRange before the grid builds the clipboard data. Printing and preview
 * share one printer and wrap the grid's model in a new TablePrinter for each run.
 */
#include "spreadsheet/CXLSGridView.h"

#include "kit/print/TablePrintCommands.h"

#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "shell/UserPrompt.h"
#include "kit/print/TablePrinter.h"
#include "spreadsheet/CXLSDoc.h"
#include "spreadsheet/CXLSGridCtrl.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QPrinter>
#include <QVBoxLayout>

CXLSGridView::CXLSGridView(CXLSDoc* document, QWidget* parent)
    : QWidget(parent), ViewBase(document), m_grid(new CXLSGridCtrl(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    setFocusProxy(m_grid);
    // The grid's signal has no argument; the view adds itself, so that a receiver connected to
    // several tabs can tell which one changed.
    connect(m_grid, &CXLSGridCtrl::RangeSelected, this, [this] { emit RangeSelected(this); });
}

CXLSGridView::~CXLSGridView() = default;

QPrinter& CXLSGridView::Printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool CXLSGridView::HasCommandHandler(quint16 id) const
{
    switch (id) {
    case ID_EDIT_SELECT_ALL:
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
    case ID_EDIT_PASTE:
    case ID_EDIT_CLEAR:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
    case ID_FILE_PRINT_PREVIEW:
        return true;
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
        return GetDocument() != nullptr;
    default:
        return false;
    }
}

void CXLSGridView::OnCommand(quint16 id)
{
    switch (id) {
    case ID_EDIT_SELECT_ALL:
        OnSelectAll();
        break;
    case ID_EDIT_CUT:
        // Cutting leaves the worksheet's cells in place: the spreadsheet is
        // only read here.
    case ID_EDIT_COPY:
        OnEditCopy();
        break;
    case ID_EDIT_PASTE:
        OnEditPaste();
        break;
    case ID_EDIT_CLEAR:
        OnEditClear();
        break;
    case ID_FILE_PRINT:
        OnFilePrint(true);
        break;
    case ID_FILE_PRINT_DIRECT:
        OnFilePrint(false);
        break;
    case ID_FILE_PRINT_PREVIEW:
        OnFilePrintPreview();
        break;
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
        // GetDocument gives the general document type, so the cast picks out a spreadsheet; with
        // no document, or one of another kind, nothing is saved. Both save commands pass the
        // document's own path, and none is asked for here.
        if (auto* doc = dynamic_cast<CXLSDoc*>(GetDocument()))
            doc->OnSaveDocument(doc->GetPathName());
        break;
    default:
        break;
    }
}

// Returns true only for the commands whose state is set here. The print commands are handled by
// OnCommand but get false, which leaves their state to the caller.
bool CXLSGridView::OnUpdateCommand(quint16 id, CmdUi& ui)
{
    const bool selected = m_grid->selectionModel()->hasSelection();
    switch (id) {
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
    case ID_EDIT_CLEAR:
        ui.Enable(selected);
        return true;
    case ID_EDIT_PASTE: {
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        ui.Enable(mime && mime->hasText());
        return true;
    }
    case ID_EDIT_SELECT_ALL:
        ui.Enable(true);
        return true;
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
        // Saving a spreadsheet makes a model from its range, so it is never
        // left to the rule that only models can be saved.
        ui.Enable(GetDocument() != nullptr);
        return true;
    default:
        return false;
    }
}

bool CXLSGridView::CheckSingleRange() const
{
    // An empty selection counts 0 ranges and passes, so OnEditCopy still has to deal with having
    // nothing to copy. Two ranges are refused even when they touch.
    if (m_grid->SelectionRangeCount() > 1) {
        Prompt().Message(QString::fromLatin1(kMultipleSelection), UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        return false;
    }
    return true;
}

bool CXLSGridView::OnEditCopy()
{
    if (!CheckSingleRange())
        return false;
    QMimeData* mime = m_grid->SelectionMime();
    if (!mime)
        return false;
    // The clipboard takes ownership of the data, so it must not be deleted or changed here
    // afterwards.
    QApplication::clipboard()->setMimeData(mime);
    return true;
}

void CXLSGridView::OnEditPaste()
{
    // The clipboard belongs to the whole desktop and may have changed since the command was
    // enabled, so its content is tested again.
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (mime && mime->hasText())
        m_grid->PasteText(mime->text());
}

void CXLSGridView::OnEditClear() { m_grid->ClearSelectedCells(); }

void CXLSGridView::OnSelectAll() { m_grid->selectAll(); }

std::unique_ptr<TablePrinter> CXLSGridView::MakeTablePrinter() const
{
    TablePrintOptions options;
    // The table is laid out with the grid's current font rather than the default of the print
    // options.
    options.font = m_grid->font();
    return std::make_unique<TablePrinter>(*m_grid->model(), options);
}

void CXLSGridView::OnFilePrint(bool withDialog)
{
    // The temporary TablePrinter lives until the end of the full statement, so it is there for the
    // whole PrintTable call and gone afterwards.
    PrintTable(Printer(), *MakeTablePrinter(), withDialog, this);
}

void CXLSGridView::OnFilePrintPreview()
{
    PreviewTable(Printer(), *MakeTablePrinter(), this);
}
