/*
 * Shows the document's non-text variables as a flat list with an optional preview line under each,
 * and copies or prints that list. OnInitialUpdate sets up the header and the first fill; until it
 * has run, FillGrid and AutoSizeColumns return at once. Later document changes arrive through
 * OnUpdate, and FillGrid builds the rows anew, rewriting them in place when they still stand for
 * the same variables. Activation of the window and focus in the list both end in OnActivateView,
 * which makes this document the shell's current one.
 */
#include "views/variables/CAmeldoView.h"

#include "shell/CmdUi.h"
#include "shell/ColumnBarHost.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "shell/ProfileNames.h"
#include "shell/UserPrompt.h"
#include "document/Atualizacao.h"
#include "document/CAmeldoDoc.h"
#include "document/ModelShell.h"
#include "kit/print/TablePrintCommands.h"
#include "kit/print/TablePrinter.h"
#include "kit/ColumnChooser.h"
#include "views/variables/VariableRowBuilder.h"
#include "core/model/VariableKind.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QSettings>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

CAmeldoView::CAmeldoView(ModelShell* shell, CAmeldoDoc& document, QWidget* parent)
    : QWidget(parent), ViewBase(&document), m_shell(shell)
{
    setObjectName(QStringLiteral("variablesView"));
    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("variablesGrid"));
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setModel(&m_model);
    m_tree->setRootIsDecorated(false);
    m_tree->setItemsExpandable(false);
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setSortingEnabled(false);
    m_tree->setUniformRowHeights(false);
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setIconSize(QSize(16, 16));
    // The viewport receives the resize and double-click events, the tree itself the focus;
    // eventFilter needs both.
    m_tree->viewport()->installEventFilter(this);
    m_tree->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    setFocusProxy(m_tree);

    m_chooser = new ColumnChooser(m_tree->header(), this);
    m_chooser->hide();
    connect(m_chooser, &ColumnChooser::ColumnsChanged, this, &CAmeldoView::AutoSizeColumns);

    connect(&m_model, &VariablesModel::EnabledToggled, this, &CAmeldoView::OnEnabledToggled);
    // Connected after setModel, so the tree handles a reset first. That reset drops the expanded,
    // hidden and spanned states, which ApplyPreviewRows then sets again.
    connect(&m_model, &QAbstractItemModel::modelReset, this, &CAmeldoView::ApplyPreviewRows);
}

CAmeldoView::~CAmeldoView()
{
    // First, because it reads the header of the tree deleted below.
    SaveGridState();
    // The chooser lives in the frame's column bar and acts on this view's
    // header: it goes with the view.
    if (ColumnBarHost* frame = Frame(); frame && m_chooser && m_chooser->parentWidget() != this)
        frame->SetColumnBarContent(nullptr);
    delete m_chooser.data();
    // The list goes before the model it shows.
    QTreeView* tree = m_tree;
    // Cleared before the delete: events sent while the tree is destroyed still reach eventFilter,
    // which backs out on a null m_tree.
    m_tree = nullptr;
    delete tree;
}

QWidget* CAmeldoView::Create(CAmeldoDoc& document, QWidget* parent)
{
    return new CAmeldoView(ModelShell::Current(), document, parent);
}

CAmeldoDoc* CAmeldoView::Document() const
{
    return static_cast<CAmeldoDoc*>(GetDocument());
}

// The nearest ancestor that hosts a column bar; null while the view has not been placed in one, so
// callers test the result.
ColumnBarHost* CAmeldoView::Frame() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = dynamic_cast<ColumnBarHost*>(w))
            return frame;
    return nullptr;
}

void CAmeldoView::OnInitialUpdate()
{
    if (!m_bNaoInicializado)
        return;
    // Cleared before the fill below, since FillGrid does nothing while the flag is set.
    m_bNaoInicializado = false;

    QHeaderView* header = m_tree->header();
    header->setSectionsClickable(false);
    header->setSortIndicatorShown(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(16);
    for (int c = 0; c < VARIABLE_COLUMN_COUNT; ++c) {
        header->setSectionHidden(c, false);
        header->resizeSection(c, ShownWidth(c));
    }

    if (ColumnBarHost* frame = Frame(); frame && m_chooser) {
        m_chooser->show();
        frame->SetColumnBarContent(m_chooser);
    }
    if (m_chooser)
        m_chooser->Refresh();

    FillGrid(ATUALIZA_SALVO);

    if (CAmeldoDoc* doc = Document()) {
        // Copied once: from here on printing uses m_marginsMm, and the page set-up changes this
        // copy, not the document's record.
        const dadoPagina& p = doc->m_Modelo.m_Pagina;
        m_marginsMm = QMarginsF(p.m_Esq, p.m_Sup, p.m_Dir, p.m_Inf);
    }
    ConnectActivation();
}

// Covers a view that is shown before anyone has called OnInitialUpdate; otherwise that call
// returns at once. ConnectActivation is tried again here because the view may not have been inside
// an MDI area earlier.
void CAmeldoView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    OnInitialUpdate();
    ConnectActivation();
}

// Looks up the parents for the MDI subwindow holding this view. If there is none yet,
// m_activationConnected stays false and a later call tries again; once connected, the flag
// prevents a second connection.
void CAmeldoView::ConnectActivation()
{
    if (m_activationConnected)
        return;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        auto* sub = qobject_cast<QMdiSubWindow*>(w);
        if (!sub || !sub->mdiArea())
            continue;
        QMdiArea* area = sub->mdiArea();
        connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* active) {
            // The area reports the activation of each of its subwindows, and null when none is
            // active, so only this view's own counts.
            if (active == sub)
                OnActivateView(true);
        });
        m_activationConnected = true;
        return;
    }
}

// ATUALIZA_GERAL leaves the list as it is; FillGrid in turn ignores a hint outside the three it
// knows.
void CAmeldoView::OnUpdate(ViewBase*, int hint)
{
    if (hint == ATUALIZA_GERAL)
        return;
    FillGrid(hint);
}

void CAmeldoView::FillGrid(int mode)
{
    if (m_bNaoInicializado)
        return;
    if (mode != ATUALIZA_SALVO && mode != ATUALIZA_MODELO && mode != ATUALIZA_DADOS)
        return;
    CAmeldoDoc* doc = Document();
    if (!doc)
        return;
    dadoModelo& m = doc->m_Modelo;
    CDados_Ameldo& d = doc->m_Dados;

    // The model may have changed since the statistics were built.
    d.m_MaxVar.resize(0);

    std::vector<VariableRow> rows;
    // With incomplete tables the list is emptied. Text variables get no row, so a row's position
    // is not its variable's index: if variable 1 of 0, 1 and 2 is text, row 1 holds var 2. Use the
    // row's var to reach the model.
    if (VariableTablesComplete(m)) {
        const NumberFormat format = CurrentNumberFormat();
        for (int i = 0; i < m.m_RL.Nv; ++i)
            if (!IsTextCode(m.m_Variaveis.Tipo[i]))
                rows.push_back(FillVariableRecord(m, d, i, format));
    }

    // Rows count as the same when their number, variables and names all match. They are then
    // rewritten one by one, without the model reset that would lose the selection; ATUALIZA_SALVO
    // takes the full replacement every time.
    bool sameRows = mode != ATUALIZA_SALVO && rows.size() == m_model.Rows().size();
    for (std::size_t k = 0; sameRows && k < rows.size(); ++k)
        sameRows = rows[k].var == m_model.Rows()[k].var &&
                   rows[k].texts[COL_NOME] == m_model.Rows()[k].texts[COL_NOME];
    if (!sameRows) {
        m_model.SetRows(std::move(rows));
        GrowColumnsToText();
        return;
    }
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // Compared before the move on the next line empties rows[k]; after it, the new preview has
        // to be read from m_model.
        const bool previewChanged = rows[k].preview != m_model.Rows()[k].preview;
        m_model.UpdateRow(static_cast<int>(k), std::move(rows[k]));
        if (previewChanged)
            m_tree->setRowHidden(0, m_model.index(static_cast<int>(k), 0),
                                 m_model.Rows()[k].preview.empty());
    }
    GrowColumnsToText();
}

// The width a column needs: its caption's for an icon-only column, otherwise the larger of caption
// and cell contents.
int CAmeldoView::ShownWidth(int column) const
{
    const QHeaderView* header = m_tree->header();
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 6;
    const int caption = VariablesModel::ShownWidth(column, header->fontMetrics(), margins);
    if (VariablesModel::IconOnly(column))
        return caption;
    // The values too: a coefficient or a name longer than the given width
    // was cut. (Column 0, under which the preview lines lie, is icon-only.)
    const QAbstractItemView& cells = *m_tree;
    // Called through the base class because QTreeView makes its override protected. The result can
    // be -1 for a list without rows, and the caption width then wins.
    return std::max(caption, cells.sizeHintForColumn(column));
}

void CAmeldoView::GrowColumnsToText()
{
    QHeaderView* header = m_tree->header();
    // Only widens. These widths stand when the columns do not fit the viewport, because
    // AutoSizeColumns then returns without resizing.
    for (int c = 0; c < VARIABLE_COLUMN_COUNT; ++c)
        if (!header->isSectionHidden(c) && header->sectionSize(c) < ShownWidth(c))
            header->resizeSection(c, ShownWidth(c));
    AutoSizeColumns();
}

// Spreads the spare width over the visible columns in proportion to their needed widths. Needs of
// 50, 100 and 60 (total 210) in a room of 300 give 71, 142 and 85 after integer division; the 2
// pixels left over go to the last column, making it 87. Before the list is visible its viewport
// width means nothing yet, so nothing is done.
void CAmeldoView::AutoSizeColumns()
{
    if (m_bNaoInicializado || !m_tree->isVisible())
        return;
    QHeaderView* header = m_tree->header();
    int total = 0;
    for (int c = 0; c < VARIABLE_COLUMN_COUNT; ++c)
        if (!header->isSectionHidden(c))
            total += ShownWidth(c);
    const int room = m_tree->viewport()->width();
    if (total <= 0 || room <= total)
        return;  // narrower than the defaults: they stay, with a scroll bar
    int used = 0;
    int last = -1;
    for (int c = 0; c < VARIABLE_COLUMN_COUNT; ++c) {
        if (header->isSectionHidden(c))
            continue;
        const int width = ShownWidth(c) * room / total;
        header->resizeSection(c, width);
        used += width;
        last = c;
    }
    if (last >= 0)
        header->resizeSection(last, header->sectionSize(last) + room - used);
}

// Each variable row has one child, row 0, holding its preview text across all columns. A child
// without text is hidden, so that expanding the list leaves no blank line under its variable.
void CAmeldoView::ApplyPreviewRows()
{
    const int rows = m_model.rowCount();
    for (int r = 0; r < rows; ++r) {
        const QModelIndex parent = m_model.index(r, 0);
        m_tree->setFirstColumnSpanned(0, parent, true);
        m_tree->setRowHidden(0, parent, m_model.Rows()[static_cast<std::size_t>(r)].preview.empty());
    }
    if (m_previewMode)
        m_tree->expandAll();
    else
        m_tree->collapseAll();
}

void CAmeldoView::SetPreviewMode(bool on)
{
    m_previewMode = on;
    ApplyPreviewRows();
}

void CAmeldoView::OnEnabledToggled(int var, bool enabled)
{
    CAmeldoDoc* doc = Document();
    // Only a real change touches the model: a stray click must not void the fits.
    if (!doc || !SetVariableEnabled(doc->m_Modelo, var, enabled))
        return;
    doc->SetModifiedFlag(true);
    // When this hint comes back through OnUpdate, variables and names are unchanged, so FillGrid
    // rewrites the rows in place.
    doc->UpdateAllViews(nullptr, ATUALIZA_MODELO);
}

void CAmeldoView::OnActivateView(bool activate)
{
    if (!activate || !m_shell)
        return;
    CAmeldoDoc* doc = Document();
    // Activation and focus can both report the same switch; stopping when the document is already
    // current keeps the panes from refreshing twice.
    if (!doc || m_shell->CurrentDoc() == doc)
        return;
    // Set before the commands are posted, so that the panes find the new document when they
    // refresh.
    m_shell->SetCurrentDoc(doc);
    CommandRouter& router = m_shell->Router();
    // Posted: the panes refresh once this activation has finished.
    FrameBase* main = m_shell->MainFrameTarget();
    router.Post(ID_PAINEL_RESULTADOS_ATUALIZAR, main);
    router.Post(ID_PAINEL_PLANILHA_ATUALIZAR, main);
    router.Post(ID_PAINEL_DADOS_ATUALIZAR, main);
}

bool CAmeldoView::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_tree)
        return QWidget::eventFilter(watched, event);
    if (watched == m_tree->viewport() && event->type() == QEvent::Resize)
        AutoSizeColumns();
    // Returning true below keeps the double click from the tree's own handling.
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // On a row or on empty space alike.
        SetPreviewMode(!m_previewMode);
        return true;
    }
    if (watched == m_tree && event->type() == QEvent::FocusIn)
        OnActivateView(true);
    return QWidget::eventFilter(watched, event);
}

// Keep these ids in step with the cases of OnCommand: one listed here alone would be claimed and
// then do nothing.
bool CAmeldoView::HasCommandHandler(quint16 id) const
{
    switch (id) {
    case ID_EDIT_COPY:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
    case ID_FILE_PRINT_PREVIEW:
    case ID_FILE_PAGE_SETUP:
        return true;
    default:
        return false;
    }
}

void CAmeldoView::OnCommand(quint16 id)
{
    switch (id) {
    case ID_EDIT_COPY: OnEditCopy(); break;
    case ID_FILE_PRINT: OnFilePrint(true); break;
    case ID_FILE_PRINT_DIRECT: OnFilePrint(false); break;
    case ID_FILE_PRINT_PREVIEW: OnFilePrintPreview(); break;
    case ID_FILE_PAGE_SETUP: OnFilePageSetup(); break;
    default: break;
    }
}

// True means this view has settled the command's state, even when ui is untouched, as for copy.
// Cut and paste are disabled because the list cannot be edited; the print commands get false, so
// their state is not decided here.
bool CAmeldoView::OnUpdateCommand(quint16 id, CmdUi& ui)
{
    switch (id) {
    case ID_EDIT_COPY:
        return true;  // always available
    case ID_EDIT_CUT:
    case ID_EDIT_PASTE:
        ui.Enable(false);
        return true;
    default:
        return false;
    }
}

QString CAmeldoView::SelectedRowsText() const
{
    // The selection holds one index per cell. The set reduces them to one entry per row and sorts
    // them, so clicking row 3 and then row 1 still copies 1 before 3. Preview lines, which have a
    // valid parent, are left out.
    std::set<int> rows;
    for (const QModelIndex& index : m_tree->selectionModel()->selectedIndexes())
        if (!index.parent().isValid())
            rows.insert(index.row());
    const QHeaderView* header = m_tree->header();
    QString text;
    for (int row : rows) {
        QStringList cells;
        // Walks the columns as displayed, so moved columns are copied in their new order.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int column = header->logicalIndex(visual);
            if (header->isSectionHidden(column))
                continue;
            cells << m_model.data(m_model.index(row, column)).toString();
        }
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

void CAmeldoView::OnEditCopy()
{
    const QString text = SelectedRowsText();
    // With no row selected the clipboard keeps what it had.
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

// Built anew for each command, so that it takes the columns, preview mode and margins of that
// moment. The title falls back to the file name when the document has none.
std::unique_ptr<TablePrinter> CAmeldoView::MakeTablePrinter() const
{
    TablePrintOptions options;
    options.marginsMm = m_marginsMm;
    if (CAmeldoDoc* doc = Document()) {
        options.header = QString::fromStdWString(doc->m_Modelo.m_Pagina.m_Cabecalho);
        options.footer = QString::fromStdWString(doc->m_Modelo.m_Pagina.m_Rodape);
        options.title = doc->GetTitle().isEmpty() ? QFileInfo(doc->GetPathName()).fileName()
                                                  : doc->GetTitle();
    }
    options.TakeColumnsOf(*m_tree->header());
    options.previewLines = m_previewMode;
    options.font = m_tree->font();
    return std::make_unique<TablePrinter>(m_model, options);
}

void CAmeldoView::OnFilePrint(bool withDialog)
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The table printer is a temporary that lives only until this call returns.
    PrintTable(*m_printer, *MakeTablePrinter(), withDialog, this);
}

void CAmeldoView::OnFilePrintPreview()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    PreviewTable(*m_printer, *MakeTablePrinter(), this);
}

void CAmeldoView::OnFilePageSetup()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The printer is shared with the print commands, so the view's margins are put on it before
    // the dialog reads them. A cancelled dialog leaves m_marginsMm as it was.
    m_printer->setPageMargins(m_marginsMm, QPageLayout::Millimeter);
    QPageSetupDialog dialog(m_printer.get(), this);
    if (Prompt().RunDialog(dialog) != QDialog::Accepted)
        return;
    m_marginsMm = m_printer->pageLayout().margins(QPageLayout::Millimeter);
}

void CAmeldoView::SaveGridState()
{
    // Written for the record; the list always starts with its default layout.
    QSettings profile(QString::fromUtf8(kProfileOrganization),
                      QString::fromUtf8(kProfileApplication));
    profile.setValue(QStringLiteral("GridControl/State"), m_tree->header()->saveState());
    profile.setValue(QStringLiteral("GridControl/Ameldo Desk"), 0);
}
