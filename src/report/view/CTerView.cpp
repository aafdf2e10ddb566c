/*
 * Shows and edits a report's text, and lays out, counts and prints its pages. RTF from a paste, a
 * picture or a projection report enters through InsertRtfAtCaret, while a model report is prepared
 * first, on a second thread if wanted, and goes in through InsertModelReport. New text leads to
 * StartLayout: the pacer lays it out in steps, its Finished signal starts the page counter, and
 * OnPagesCounted shows the result. A negative m_pageCount marks the count as unknown and ties
 * these steps together. Code that changes the document shown must call WatchText again, since the
 * edit signal belongs to the document.
 */
#include "report/view/CTerView.h"

#include "kit/print/PreviewZoomBox.h"
#include "kit/print/PrintFailure.h"

#include "document/CAmeldoDoc.h"
#include "document/DocumentStringIds.h"
#include "core/model/ModelChecks.h"
#include "kit/PropertyGridItem.h"
#include "report/model/ModelReportBuilder.h"
#include "report/model/ModelReportFile.h"
#include "report/projection/ProjectionReport.h"
#include "report/rtfdoc/FormatProperties.h"
#include "report/rtfdoc/Reader.h"
#include "report/rtfdoc/Writer.h"
#include "report/view/CTerDoc.h"
#include "report/view/FindReplaceDialog.h"
#include "report/view/InsertTableDialog.h"
#include "report/view/ReportLayoutPacer.h"
#include "report/view/ReportPageCounter.h"
#include "report/view/ReportCommandTable.h"
#include "report/view/ReportPagePrinter.h"
#include "report/view/ReportPageSetupDialog.h"
#include "report/view/ReportStrings.h"
#include "shell/CmdUi.h"
#include "shell/CommandRouter.h"
#include "shell/StringTable.h"
#include "shell/TraceLog.h"
#include "shell/UserPrompt.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// The plain text Qt gives a selection (given), less the line break of each
// joint between pieces of one table; a null text when it has no joint, or
// when the copy here is not character for character the text given.
QString JoinedPlainText(const QTextDocumentFragment& selection, const QString& given)
{
    // The selection is put into a scratch document so that block positions count from the
    // selection's start and can serve as indexes into its plain text.
    QTextDocument text;
    QTextCursor(&text).insertFragment(selection);
    std::vector<int> joints;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().boolProperty(rtf::kTableJoint))
            joints.push_back(block.position());
    }
    // A null string, not merely an empty one, tells the caller to keep Qt's text.
    if (joints.empty())
        return {};
    const QString plain = text.toPlainText();
    // The positions are good only for this copy's text; if Qt's text differs at all, removing
    // characters by index could hit the wrong ones.
    if (plain != given)
        return {};
    QString joined;
    joined.reserve(plain.size());
    std::size_t next = 0;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        // Blocks were walked in order, so the joints ascend and one index is enough. For "a", an
        // empty joint and "b", the text is "a\n\nb" and the joint stands at 2; dropping that
        // character gives "a\nb".
        if (next < joints.size() && i == joints[next]) {
            ++next;
            continue;
        }
        joined += plain[i];
    }
    return joined;
}

const QString kRtfMime = QStringLiteral("text/rtf");

// Edits settle this long before the pages are counted again.
constexpr int kRecountMilliseconds = 1500;

// The largest font size the editor accepts, in points.
constexpr double kMaxFontPoints = 1638.0;

// The paper of the report's page set-up on a printer.
void ApplyPaper(QPrinter& printer, const rtf::PageSetup& page)
{
    // The page holds twentieths of a point: 12240 becomes 612 points. The sides are sorted because
    // the size is given upright and the orientation is set apart; 15840 by 12240 landscape becomes
    // 612 by 792 points, turned.
    const double shortSide = std::min(page.paperWidth, page.paperHeight) / 20.0;
    const double longSide = std::max(page.paperWidth, page.paperHeight) / 20.0;
    // Without a usable paper size the printer keeps its own paper and orientation.
    if (shortSide <= 0)
        return;
    printer.setPageSize(QPageSize(QSizeF(shortSide, longSide), QPageSize::Point, QString(),
                                  QPageSize::FuzzyMatch));
    printer.setPageOrientation(page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// A PNG picture as RTF, so that a pasted image is kept and saved the way
// the reader keeps every picture.
QByteArray PictureRtf(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const int w = image.width();
    const int h = image.height();
    // The goal sizes are in twips, at 15 to a pixel (1440 twips to the inch at 96 pixels): a
    // picture 96 pixels wide gets picwgoal 1440 and so prints one inch wide.
    QByteArray rtf = "{\\rtf1\\ansi{\\pict\\pngblip\\picw" + QByteArray::number(w) + "\\pich"
        + QByteArray::number(h) + "\\picwgoal" + QByteArray::number(w * 15) + "\\pichgoal"
        + QByteArray::number(h * 15) + "\n" + png.toHex() + "}}";
    return rtf;
}

} // namespace

CTerView::CTerView(CTerDoc* document, QWidget* parent)
    : QTextEdit(parent)
    , ViewBase(document)
{
    CheckPoint("#VIEW01");
    CheckPoint("#VIEW02");
    setAcceptRichText(true);
    setLineWrapMode(QTextEdit::WidgetWidth);
    CheckPoint("#VIEW03");
    if (document) {
        CheckPoint("#VIEW06");
        // The view shows the report's own text rather than a copy, so edits here are what CTerDoc
        // saves.
        setDocument(&document->TextDocument());
        CheckPoint("#VIEW07");
    }
    CheckPoint("#VIEW08");
    setTabChangesFocus(false);
    CheckPoint("#VIEW09");
    setUndoRedoEnabled(true);
    CheckPoint("#VIEW10");
    setContextMenuPolicy(Qt::DefaultContextMenu);
    CheckPoint("#VIEW11");
    setFocusPolicy(Qt::StrongFocus);
    CheckPoint("#VIEW12");
    connect(this, &QTextEdit::selectionChanged, this, [this] { RememberSelection(); });
    CheckPoint("#VIEW13");
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
        StepOverTableJoint();
        RememberSelection();
    });
    // Whether pasting is possible depends on the clipboard, which can change while the caret stays
    // still.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { RequestCommandUpdate(); });
    CheckPoint("#VIEW14");

    m_layoutPacer = new ReportLayoutPacer(this);
    m_pageCounter = new ReportPageCounter(this);
    connect(m_layoutPacer, &ReportLayoutPacer::Finished, this, [this] {
        // Edits are given back only if StartPacer withheld them, and not while the report's file
        // is still being read; that text is unlocked by the TextReplaced handler.
        if (m_editsHeld) {
            m_editsHeld = false;
            const CTerDoc* owner = GetDocument();
            if (!(owner && owner->Reading()))
                setReadOnly(false);
        }
        // A layout caused by a new window width leaves the count known, so no new count starts
        // then.
        if (m_pageCount < 0 && !m_pageCounter->Running())
            StartPageCount();
    });
    connect(m_pageCounter, &ReportPageCounter::Counted, this, &CTerView::OnPagesCounted);
    m_recount = new QTimer(this);
    m_recount->setSingleShot(true);
    m_recount->setInterval(kRecountMilliseconds);
    connect(m_recount, &QTimer::timeout, this, &CTerView::StartPageCount);
    WatchText();
    if (document) {
        connect(document, &CTerDoc::TextReplaced, this, [this, document] {
            // The new text has to be set first, since the calls below work on document().
            // Read-only is lifted before StartLayout so that StartPacer can withhold edits again
            // for a long text.
            setDocument(&document->TextDocument());
            setReadOnly(false);
            WatchText();
            MoveCaretToStart();
            StartLayout();
        });
    }
    m_pagesLabel = new QLabel(this);
    m_pagesLabel->setObjectName(QStringLiteral("reportPages"));
    m_pagesLabel->setContentsMargins(6, 0, 6, 0);
    // Keeps a strip free under the text, as high as the label that PlacePageLabel puts there.
    setViewportMargins(0, 0, 0, m_pagesLabel->sizeHint().height());

    MoveCaretToStart();
    StartLayout();
    // Comes after StartLayout, which writes its own label text. Setting read-only here leaves
    // m_editsHeld alone, so the end of the empty text's layout does not unlock the view.
    if (document && document->Reading()) {
        // The file is still being read: nothing to edit yet.
        setReadOnly(true);
        m_pagesLabel->setText(QStringLiteral("Lendo o relatório…"));
    }
    CheckPoint("#VIEW15");
}

CTerView::~CTerView()
{
    // A report still being read is not wanted any more; its thread touches
    // nothing of the view's, but it must end before the program does.
    if (m_reading) {
        // Disconnected before the wait, so that the finished handler cannot insert a report into a
        // view being destroyed.
        m_reading->disconnect(this);
        m_reading->wait();
        delete m_reading;
    }
}

CTerDoc* CTerView::GetDocument() const
{
    // The cast is unchecked and relies on the constructor, which accepts no other document type; a
    // null document stays null.
    return static_cast<CTerDoc*>(ViewBase::GetDocument());
}

void CTerView::CheckPoint(const char* point) const
{
    if (g_bTraceLog)
        Trace(std::string("Check point ") + point);
}

void CTerView::showEvent(QShowEvent* event)
{
    const bool first = !m_shown;
    if (first)
        CheckPoint("#RELPROG01");
    QTextEdit::showEvent(event);
    if (first) {
        m_shown = true;
        CheckPoint("#RELPROG01a");
    }
}

void CTerView::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    PlacePageLabel();
    // A new width lays the text out again from its start.
    if (viewport()->width() != m_laidOutWidth && m_layoutPacer && !m_layoutPacer->Running()) {
        m_laidOutWidth = viewport()->width();
        // The pacer alone is started, not StartLayout: pages follow the report's paper, not the
        // window's width, so the known page count stays valid.
        StartPacer();
    }
}

void CTerView::PlacePageLabel()
{
    if (!m_pagesLabel)
        return;
    const QRect text = viewport()->geometry();
    // QRect::bottom() is the last row inside the rectangle, hence the 1: a viewport from row 0
    // with 400 rows has its bottom at 399, and the label starts at 400.
    m_pagesLabel->setGeometry(text.left(), text.bottom() + 1, text.width(), m_pagesLabel->sizeHint().height());
}

// --- Layout ------------------------------------------------------------------

void CTerView::WatchText()
{
    // An edit changes the page count: counted again once edits settle.
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        // Restarting the timer at each change puts the count off until the text has been quiet for
        // 1.5 seconds. During layout or the reading of a model report the change is passed over.
        if (!m_layoutPacer->Running() && !m_reading)
            m_recount->start();
    });
}

bool CTerView::LayoutInProgress() const
{
    const CTerDoc* owner = GetDocument();
    // The negative count also covers the moments when neither worker runs but the pages are still
    // unknown, such as between the end of layout and the start of counting.
    return m_reading || (owner && owner->Reading()) || m_layoutPacer->Running() || m_pageCounter->Running()
        || m_pageCount < 0;
}

void CTerView::StartLayout()
{
    m_recount->stop();
    // A count under way describes the former text; it is cancelled before the count is marked
    // unknown, and the pacer's Finished handler starts the next one.
    m_pageCounter->Cancel();
    m_pageCount = -1;
    m_pagesLabel->setText(QStringLiteral("Paginando o relatório…"));
    m_laidOutWidth = viewport()->width();
    StartPacer();
}

void CTerView::StartPacer()
{
    m_layoutPacer->Start(*document());
    // Qt lays out all the text not yet laid out at the first edit: on a text
    // this long that takes minutes, so it takes no edits until then (the
    // caret, the selection and the ribbon still answer).
    if (document()->blockCount() > kEditableWhileLayingOutBlocks && !isReadOnly()) {
        setReadOnly(true);
        m_editsHeld = true;
    }
}

void CTerView::StartPageCount()
{
    // The count about to start takes in the latest edits, so a pending recount would repeat it.
    m_recount->stop();
    const CTerDoc* owner = GetDocument();
    // The text still to come is counted when it comes.
    if (m_layoutPacer->Running() || m_reading || (owner && owner->Reading()))
        return;
    m_pageCounter->Start(*document(), owner ? owner->m_PageSetup : rtf::PageSetup{},
                         owner ? owner->GetTitle() : QString(), Printer());
}

void CTerView::OnPagesCounted(int pages)
{
    // Stored before the signal, so that a slot asking the view finds the new number.
    m_pageCount = pages;
    m_pagesLabel->setText(m_pageCount == 1 ? QStringLiteral("1 página")
                                           : QStringLiteral("%1 páginas").arg(m_pageCount));
    emit LayoutFinished(m_pageCount);
}

void CTerView::RememberSelection()
{
    // m_nSelStart/m_nSelEnd keep the selection of the last left press (the
    // mini toolbar compares with it), so only the ribbon is told here.
    RequestCommandUpdate();
}

void CTerView::RequestCommandUpdate()
{
    // The ribbon's checks and enabled states follow the caret and the
    // clipboard, not only the next command.
    if (CommandRouter* router = CommandRouter::Current())
        router->RequestUpdate();
}

// --- Text in and out ---------------------------------------------------------

void CTerView::LoadRtf(const QByteArray& rtf)
{
    QTextDocument* text = document();
    // Loading is not an edit: turning undo off empties the history, and turning it on again starts
    // a fresh one.
    text->setUndoRedoEnabled(false);
    const rtf::ReadResult result = rtf::Reader::Replace(*text, rtf);
    text->setUndoRedoEnabled(true);
    // RTF without a page set-up leaves the report's page as it is. The member is written directly,
    // since SetPageSetup would mark the report modified.
    if (result.page && GetDocument())
        GetDocument()->m_PageSetup = *result.page;
    MoveCaretToStart();
    StartLayout();
}

QByteArray CTerView::FetchRtf() const
{
    const CTerDoc* owner = GetDocument();
    return rtf::Writer::Write(*document(), owner ? owner->m_PageSetup : rtf::PageSetup{});
}

namespace {

// A view lays out every change to its document when the change ends, and
// again up to the caret; for a long insertion (the model report: tens of
// thousands of paragraphs and table cells) that is most of the work, done
// twice. Without a page size the document keeps no layout while it is read;
// giving the size back lays the whole document out once, from the top, as
// far as the view asks and the rest as it goes on. A short insertion into a
// long document is cheaper laid out where it lands.
constexpr qsizetype kLongInsertionBytes = 256 * 1024;

// Works by scope: the page size is saved and set to zero on construction and given back on
// destruction, also when the insertion throws. With suspend false it does nothing.
class LayoutSuspended {
public:
    explicit LayoutSuspended(QTextDocument& document, bool suspend = true)
        : m_document(document), m_page(document.pageSize()), m_suspended(suspend)
    {
        if (m_suspended)
            m_document.setPageSize(QSizeF(0, 0));
    }
    ~LayoutSuspended()
    {
        if (m_suspended)
            m_document.setPageSize(m_page);
    }
    // A copy would give the page size back a second time, perhaps in the middle of another
    // insertion.
    LayoutSuspended(const LayoutSuspended&) = delete;
    LayoutSuspended& operator=(const LayoutSuspended&) = delete;

private:
    QTextDocument& m_document;
    QSizeF m_page;
    bool m_suspended;
};

}  // namespace

// Inserts RTF at the caret and leaves the caret where the reader leaves its cursor. The result
// tells the caller about the reading; the page set-up it may carry is not applied here.
rtf::ReadResult CTerView::InsertRtfAtCaret(const QByteArray& rtf)
{
    QTextCursor cursor = textCursor();
    rtf::ReadResult result;
    {
        // The inner block ends before the caret is set, so the page size is back by then.
        LayoutSuspended suspended(*document(), rtf.size() >= kLongInsertionBytes);
        result = rtf::Reader::InsertAt(cursor, rtf);
    }
    setTextCursor(cursor);
    // The same threshold as above: from 256 KB on, the layout was suspended and is now paced from
    // the top. A shorter insertion is laid out by Qt as an edit.
    if (rtf.size() >= kLongInsertionBytes)
        StartLayout();
    return result;
}

void CTerView::SetControlModified(bool modified)
{
    // Goes through the text's flag, whose change signal reaches CTerDoc::OnTextModified; an
    // unsaved page change therefore keeps the report modified even when false is passed.
    document()->setModified(modified);
}

void CTerView::MoveCaretToStart()
{
    moveCursor(QTextCursor::Start);
    ensureCursorVisible();
}

// Gives the model report as RTF, or nothing when there is no model document or its results do not
// fit together; the second case is told to the user.
std::optional<std::string> CTerView::BuildModelReport(CAmeldoDoc* doc)
{
    if (!doc)
        return std::nullopt;
    ModelReportBuilder builder({.doc = doc, .locale = QLocale(), .view = this});
    if (!ModelChecks::LinearResultsAgree(doc->m_Modelo) || builder.CanReport() != ReportStatus::Ok) {
        Prompt().Message(StringTable::Get(kIdsResultadosRLIncompativeis), UserPrompt::Icon::Error,
                         UserPrompt::Buttons::Ok);
        return std::nullopt;
    }
    // Made after the checks, so the error message above appears with the normal cursor; the
    // destructor restores it on leaving, also by an exception.
    struct WaitCursor {
        WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
        ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    } wait;

    if (CTerDoc* report = GetDocument())
        report->SetPageSetup(ModelReportFile::ModelPage(report->m_PageSetup, doc->m_Modelo));
    return builder.WriteModelReport();
}

void CTerView::InsertModelReport(QTextCursor at, const rtf::Reader::Prepared& report)
{
    {
        // The caret ends at the report's start: taken there before the view
        // lays anything out, since a caret left at the report's end (or
        // moved from there) has the view lay out the whole report at once.
        LayoutSuspended suspended(*document());
        rtf::Reader::InsertPrepared(at, report);
        // A new cursor on the document stands at position 0, whereas at is left at the insertion.
        setTextCursor(QTextCursor(document()));
    }
    SetControlModified(true);
    MoveCaretToStart();
    StartLayout();
}

// Does the whole job before returning, and so keeps the window waiting; StartModelReport moves the
// reading to another thread.
void CTerView::WriteModelReport(CAmeldoDoc* doc)
{
    const std::optional<std::string> rtf = BuildModelReport(doc);
    if (!rtf)
        return;
    InsertModelReport(textCursor(), rtf::Reader::Prepare(QByteArray::fromStdString(*rtf)));
}

void CTerView::StartModelReport(CAmeldoDoc* doc)
{
    // A second request is ignored while one report is being read, since m_reading and the finished
    // handler serve one thread.
    if (m_reading)
        return;
    std::optional<std::string> rtf = BuildModelReport(doc);
    if (!rtf)
        return;
    // Reading the report takes longer than making it; meanwhile the window
    // answers, and the report goes where the caret was (a cursor follows
    // the text through any edit made in between).
    auto report = std::make_shared<rtf::Reader::Prepared>();
    // The function works on its own bytes and the shared result and leaves the view and its
    // document alone, which belong to the window's thread.
    m_reading = QThread::create([report, bytes = QByteArray::fromStdString(*rtf)] {
        *report = rtf::Reader::Prepare(bytes);
    });
    connect(m_reading, &QThread::finished, this, [this, report, at = textCursor()] {
        m_reading->deleteLater();
        // Cleared before the insertion: the layout started there ends in StartPageCount, which
        // returns without counting while m_reading is set.
        m_reading = nullptr;
        InsertModelReport(at, *report);
    });
    m_recount->stop();
    m_pageCounter->Cancel();
    // Marks the count as unknown until the report is in, so that LayoutInProgress stays true from
    // the request to the final count.
    m_pageCount = -1;
    m_pagesLabel->setText(QStringLiteral("Lendo o relatório…"));
    m_reading->start();
}

void CTerView::WriteProjectionReport(CAmeldoDoc* doc, const std::vector<ReportItem>& regressors,
                                     const std::vector<ReportItem>& texts, const std::vector<ReportItem>& /*ignored*/,
                                     const std::array<ReportItem, 19>& results)
{
    CheckPoint("#RELPROG019a");
    if (!doc)
        return;
    m_pDoc = doc;
    m_pModelo = &doc->m_Modelo;
    m_pDados = &doc->m_Dados;
    const dadoRL& rl = m_pModelo->m_RL;
    m_Nv = rl.Nv;
    m_NvNum = rl.NvNum;
    // The text variables are the remainder: with 10 variables of which 7 are numeric, 3 are left,
    // the number handed to ComposeProjectionReport.
    m_NvTexto = m_Nv - m_NvNum;
    m_NvConsid = rl.NvConsid;
    m_Ne = rl.Ne;
    m_NeSelec = rl.NeSelec;
    m_Nd = rl.Nd;
    m_NdConsid = rl.NdConsid;
    m_VarDep = rl.VarDep;
    m_PosVarDep = m_pModelo->GetEnabledVarPos(m_VarDep);

    // Values that do not belong to the model would make a report that looks
    // right and is not: the user is told rather than left with an empty one.
    if (static_cast<long long>(regressors.size()) != static_cast<long long>(m_NvConsid) - 1) {
        Prompt().Message(StringTable::Get(kIdsProjecaoIncompativel), UserPrompt::Icon::Warning,
                         UserPrompt::Buttons::Ok);
        return;
    }

    QByteArray rtf;
    {
        struct WaitCursor {
            WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
            ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
        } wait;
        const dadoIdent& ident = m_pModelo->m_Ident;
        ProjectionReportInput input;
        input.modelName = QString::fromStdWString(ident.m_Nome);
        input.creationDate = QString::fromStdWString(ident.m_DataCriacao);
        input.description = QString::fromStdWString(ident.m_Descricao);
        input.regressors = regressors;
        input.texts = texts;
        input.results = results;
        // Composed in a scratch document and turned into RTF, so the report enters the text by the
        // same way as pasted RTF.
        QTextDocument composed;
        ComposeProjectionReport(input, m_NvTexto, composed);
        const CTerDoc* report = GetDocument();
        rtf = rtf::Writer::Write(composed, report ? report->m_PageSetup : rtf::PageSetup{});
    }
    // Outside the block above, so the wait cursor is already gone; rtf is declared before it for
    // that reason.
    InsertRtfAtCaret(rtf);
    SetControlModified(true);
    CheckPoint("#RELPROG019b");
}

void CTerView::WriteProjectionReport(CAmeldoDoc* doc, const std::vector<PropertyGridItem*>& regressors,
                                     const std::vector<PropertyGridItem*>& texts,
                                     const std::vector<PropertyGridItem*>& ignored,
                                     const std::vector<PropertyGridItem*>& results)
{
    const auto items = [](const std::vector<PropertyGridItem*>& grid) {
        std::vector<ReportItem> out;
        out.reserve(grid.size());
        for (const PropertyGridItem* item : grid)
            out.push_back(item ? ReportItem{item->GetCaption(), item->GetValue()} : ReportItem{});
        return out;
    };
    // The report needs 19 results. Fewer are noted in the trace and nothing is written; more are
    // accepted, and those past the 19th are ignored.
    if (results.size() < 19) {
        CheckPoint("#RELPROG019a");
        Trace("Projection report: " + std::to_string(results.size()) + " result items, 19 expected");
        return;
    }
    std::array<ReportItem, 19> fixed;
    for (std::size_t k = 0; k < fixed.size(); ++k) {
        // A missing result leaves its place empty without shifting those after it.
        if (const PropertyGridItem* item = results[k])
            fixed[k] = {item->GetCaption(), item->GetValue()};
    }
    WriteProjectionReport(doc, items(regressors), items(texts), items(ignored), fixed);
}

// --- Clipboard ---------------------------------------------------------------

void CTerView::StepOverTableJoint()
{
    QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    // The former position is the only sign of the direction of travel, so it is kept up to date on
    // each call, even when the caret is not on a joint.
    const int previous = m_lastCaret;
    m_lastCaret = cursor.position();
    if (!block.blockFormat().boolProperty(rtf::kTableJoint))
        return;
    // Before the joint stands the end of one piece, after it the start of
    // the next; the joint's one position is the next piece's frame mark.
    const bool forward = previous <= block.position();
    // Keeping the anchor lets a selection grow across the joint instead of collapsing there.
    const QTextCursor::MoveMode mode = cursor.hasSelection() ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    cursor.setPosition(forward ? block.position() + 1 : block.position() - 1, mode);
    // Set before setTextCursor, whose signal calls this method again; that inner call then finds
    // the caret off the joint and returns.
    m_lastCaret = cursor.position();
    setTextCursor(cursor);
}

QMimeData* CTerView::createMimeDataFromSelection() const
{
    QMimeData* data = QTextEdit::createMimeDataFromSelection();
    const QTextCursor cursor = textCursor();
    if (data && cursor.hasSelection()) {
        // RTF is added beside the formats Qt provides, so a paste back into a report can keep what
        // the writer puts in RTF, and other programs still find theirs.
        data->setData(kRtfMime, rtf::Writer::WriteFragment(cursor.selection()));
        // The plain text of a long table held in pieces, as of one table:
        // without the line break each joint would add.
        const QString text = JoinedPlainText(cursor.selection(), data->text());
        // An empty result is still a valid text; only null means that Qt's own is to stand.
        if (!text.isNull())
            data->setText(text);
    }
    return data;
}

bool CTerView::canInsertFromMimeData(const QMimeData* source) const
{
    return source
        && (source->hasFormat(kRtfMime) || source->hasImage() || QTextEdit::canInsertFromMimeData(source));
}

void CTerView::insertFromMimeData(const QMimeData* source)
{
    if (!source)
        return;
    // The richest form wins: RTF first, then HTML or text through Qt, and a picture only when
    // there is neither. A clipboard with both text and a picture therefore pastes the text.
    if (source->hasFormat(kRtfMime)) {
        InsertRtfAtCaret(source->data(kRtfMime));
    } else if (source->hasHtml() || source->hasText()) {
        QTextEdit::insertFromMimeData(source);
    } else if (source->hasImage()) {
        const QImage image = qvariant_cast<QImage>(source->imageData());
        // The data may announce an image and still fail to convert to one; nothing is inserted
        // then.
        if (!image.isNull())
            InsertRtfAtCaret(PictureRtf(image));
    }
    ensureCursorVisible();
}

void CTerView::PastePlainText()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return;
    // The text takes the format at the caret and replaces the selection, if there is one; formats
    // on the clipboard are not looked at.
    textCursor().insertText(data->text());
    ensureCursorVisible();
}

// --- Character formats ---------------------------------------------------------

void CTerView::MergeCharFormat(const QTextCharFormat& format)
{
    // A copy of the caret: the word chosen below is formatted without becoming the user's
    // selection.
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.beginEditBlock();
    if (cursor.hasSelection())
        cursor.mergeCharFormat(format);
    // Also sets the format for what is typed next, which is the sole effect when there is neither
    // a selection nor a word at the caret.
    mergeCurrentCharFormat(format);
    cursor.endEditBlock();
}

void CTerView::ApplyFontFace(const QString& face)
{
    const QString family = face.trimmed();
    if (family.isEmpty())
        return;
    QTextCharFormat format;
    format.setFontFamilies(QStringList{family});
    MergeCharFormat(format);
}

void CTerView::ApplyFontSize(const QString& size)
{
    QString text = size.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double points = text.toDouble(&ok);
    if (!ok || !std::isfinite(points) || points <= 0 || points > kMaxFontPoints)
        return;
    QTextCharFormat format;
    format.setFontPointSize(points);
    MergeCharFormat(format);
}

void CTerView::ApplyTextColor()
{
    QTextCharFormat format;
    format.setForeground(ToQColor(m_crTextColor));
    MergeCharFormat(format);
}

void CTerView::ApplyBackColor()
{
    if (m_crBackColor != kNoBackColor) {
        QTextCharFormat format;
        format.setBackground(ToQColor(m_crBackColor));
        MergeCharFormat(format);
        return;
    }
    // No background: the property is taken away, not set to a colour.
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    // Merging a format can set a property but not remove one, so the rest of this method replaces
    // whole formats instead.
    QTextCharFormat current = currentCharFormat();
    current.clearBackground();
    if (!cursor.hasSelection()) {
        // With no selection and no word at the caret, just the text typed next loses its
        // background.
        setCurrentCharFormat(current);
        return;
    }
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // The runs are gathered first and changed afterwards, because a format change can split or
    // join the fragments being walked.
    std::vector<std::pair<std::pair<int, int>, QTextCharFormat>> runs;
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Clips the fragment to the selection: a fragment from 10 to 30 with 15 to 25 selected
            // gives the run 15 to 25. An empty overlap is dropped below.
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from < to) {
                QTextCharFormat format = fragment.charFormat();
                format.clearBackground();
                runs.push_back({{from, to}, format});
            }
        }
    }
    // One edit block makes the change of many runs a single step for undo.
    cursor.beginEditBlock();
    for (const auto& [range, format] : runs) {
        QTextCursor run(document());
        run.setPosition(range.first);
        run.setPosition(range.second, QTextCursor::KeepAnchor);
        // Replaces the run's whole format with its own former one less the background, so fonts
        // and colours that differ between runs survive.
        run.setCharFormat(format);
    }
    cursor.endEditBlock();
}

// --- Paragraphs ----------------------------------------------------------------

int CTerView::LeftIndentTwips() const
{
    // Rounded to nearest, since a margin kept in pixels may come back as a hair under the whole
    // number of twips.
    return static_cast<int>(std::lround(textCursor().blockFormat().leftMargin() * rtf::kTwipsPerPixel));
}

// Each paragraph touched by the selection moves from its own indent, so differences between them
// remain unless the left edge stops one: 300 twips changed by -720 gives 0. Without a selection,
// the caret's paragraph alone moves.
void CTerView::ChangeIndent(int twips)
{
    QTextCursor cursor = textCursor();
    QTextBlock block = document()->findBlock(cursor.selectionStart());
    const QTextBlock last = document()->findBlock(cursor.selectionEnd());
    cursor.beginEditBlock();
    while (block.isValid()) {
        QTextBlockFormat format = block.blockFormat();
        const int now = static_cast<int>(std::lround(format.leftMargin() * rtf::kTwipsPerPixel));
        format.setLeftMargin(std::max(0, now + twips) / rtf::kTwipsPerPixel);
        QTextCursor(block).setBlockFormat(format);
        // Tested after the change, so the last paragraph is included, even if the selection ends
        // right at its start.
        if (block == last)
            break;
        block = block.next();
    }
    cursor.endEditBlock();
}

void CTerView::SetBullets(bool on)
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    if (on) {
        QTextListFormat list;
        list.setStyle(QTextListFormat::ListDisc);
        list.setIndent(1);
        cursor.createList(list);
    } else {
        QTextBlock block = document()->findBlock(cursor.selectionStart());
        const QTextBlock last = document()->findBlock(cursor.selectionEnd());
        while (block.isValid()) {
            // Paragraphs outside a list keep their indent; the selection may mix both kinds.
            if (QTextList* list = block.textList()) {
                list->remove(block);
                // Read after the removal, because Qt adds the list's indent to a block it takes
                // out of a list; setting 0 undoes that.
                QTextBlockFormat format = block.blockFormat();
                format.setIndent(0);
                QTextCursor(block).setBlockFormat(format);
            }
            if (block == last)
                break;
            block = block.next();
        }
    }
    cursor.endEditBlock();
}

bool CTerView::InTableCell() const
{
    return textCursor().currentTable() != nullptr;
}

void CTerView::InsertTable(int rows, int columns)
{
    // Counts below 1 or above the dialog's limit are brought into range instead of refused.
    rows = std::clamp(rows, 1, InsertTableDialog::kMaxCount);
    columns = std::clamp(columns, 1, InsertTableDialog::kMaxCount);
    rtf::PageSetup page;
    if (const CTerDoc* owner = GetDocument())
        page = owner->m_PageSetup;
    // The table fills the width between the margins, but no column gets less than 300 twips: 10
    // columns need at least 3000. A page of 11906 with margins of 1701 leaves 8504, or 2126 for
    // each of 4 columns.
    const double textWidth = std::max(columns * 300, page.paperWidth - page.left - page.right) / rtf::kTwipsPerPixel;
    QTextTableFormat format;
    // 20 twips are one point; the cell padding below, 108 twips, is 5.4 points.
    format.setBorder(20 / rtf::kTwipsPerPixel);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(108 / rtf::kTwipsPerPixel);
    QList<QTextLength> widths;
    for (int i = 0; i < columns; ++i)
        widths.append(QTextLength(QTextLength::FixedLength, textWidth / columns));
    format.setColumnWidthConstraints(widths);
    // The caret goes into the first cell, where the user types next.
    QTextCursor cursor = textCursor();
    cursor.insertTable(rows, columns, format);
    setTextCursor(cursor);
}

// --- Printing ----------------------------------------------------------------

QPrinter& CTerView::Printer()
{
    // Created at the first need and then kept, so choices made in the print dialog last as long as
    // the view. The paper is applied just at this moment; OnFilePageSetup applies later changes
    // itself.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (const CTerDoc* owner = GetDocument())
            ApplyPaper(*m_printer, owner->m_PageSetup);
    }
    return *m_printer;
}

int CTerView::PageCount()
{
    return PageCount(Printer());
}

int CTerView::PageCount(QPrinter& printer)
{
    const CTerDoc* owner = GetDocument();
    // Works the pages out anew for the given printer and leaves m_pageCount, the figure shown
    // under the text, untouched.
    const ReportPagePrinter pages(*document(), owner ? owner->m_PageSetup : rtf::PageSetup{},
                                  owner ? owner->GetTitle() : QString(), printer);
    return pages.PageCount();
}

bool CTerView::PrintDocument(QPrinter& printer, int fromPage, int toPage)
{
    const CTerDoc* owner = GetDocument();
    ReportPagePrinter pages(*document(), owner ? owner->m_PageSetup : rtf::PageSetup{},
                            owner ? owner->GetTitle() : QString(), printer);
    return pages.Print(fromPage, toPage);
}

void CTerView::OnFilePrint()
{
    QPrinter& printer = Printer();
    // Counted before the dialog opens, because its page range needs an upper limit.
    const int pages = PageCount(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setMinMax(1, pages);
    if (Prompt().RunDialog(dialog) != QDialog::Accepted)
        return;
    int from = 1;
    int to = -1;
    // Qt reports page 0 when no range is set; from then stays 1 and to stays -1, the values used
    // for a print without a range.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage();
        to = printer.toPage();
    }
    if (!PrintDocument(printer, from, to))
        Prompt().Message(QStringLiteral("Não foi possível imprimir o relatório.\n") + PrintFailureReason(printer),
                         UserPrompt::Icon::Error, UserPrompt::Buttons::Ok);
}

void CTerView::OnFilePrintPreview()
{
    QPrintPreviewDialog dialog(&Printer(), this);
    UseUserDecimalInZoomBox(dialog);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { PrintDocument(*target); });
    Prompt().RunDialog(dialog);
}

void CTerView::OnFilePageSetup()
{
    CTerDoc* owner = GetDocument();
    if (!owner)
        return;
    ReportPageSetupDialog dialog(owner->m_PageSetup, Printer(), this);
    if (Prompt().RunDialog(dialog) != QDialog::Accepted)
        return;
    owner->SetPageSetup(dialog.Result());
    // The printer may have been created earlier with the former paper, and it does not follow the
    // report by itself.
    ApplyPaper(Printer(), owner->m_PageSetup);
    // A new page leaves the text unchanged, so the edit signal that normally brings a recount does
    // not come.
    StartPageCount();
}

void CTerView::OnFind(bool replace)
{
    FindReplaceDialog dialog(*this, replace, this);
    Prompt().RunDialog(dialog);
}

// --- Commands ------------------------------------------------------------------

bool CTerView::IsControlCommandEnabled(quint16 id)
{
    const ReportCommandTable::Row* row = ReportCommandTable::Find(id);
    // A row without an enabled test is available whenever the id is in the table; an unknown id is
    // disabled.
    return row && (!row->enabled || row->enabled(*this));
}

bool CTerView::IsControlCommandChecked(quint16 id)
{
    const ReportCommandTable::Row* row = ReportCommandTable::Find(id);
    // A disabled command shows no check, and its checked test is not called at all.
    return row && row->checked && IsControlCommandEnabled(id) && row->checked(*this);
}

void CTerView::SendControlCommand(quint16 id)
{
    const ReportCommandTable::Row* row = ReportCommandTable::Find(id);
    // The state is tested again at the moment of running, so a command that has become unavailable
    // does nothing.
    if (row && IsControlCommandEnabled(id))
        row->run(*this);
}

bool CTerView::HasCommandHandler(quint16 id) const
{
    return HasOwnCommand(id) || ReportCommandTable::Find(id) != nullptr;
}

void CTerView::OnCommand(quint16 id)
{
    // The view's own commands come first; the table is tried for an id they did not take.
    if (!RunOwnCommand(id))
        SendControlCommand(id);
}

bool CTerView::OnUpdateCommand(quint16 id, CmdUi& ui)
{
    if (UpdateOwnCommand(id, ui))
        return true;
    // False reports the id as not handled here, leaving ui untouched.
    if (!ReportCommandTable::Find(id))
        return false;
    const bool enabled = IsControlCommandEnabled(id);
    ui.Enable(enabled);
    ui.SetCheck(enabled && IsControlCommandChecked(id) ? 1 : 0);
    return true;
}
