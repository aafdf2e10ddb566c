/*
 * Supplies the command rows that move the caret and change paragraphs, tabs, page breaks, tables
 * and the drawing of marks. Paragraph settings go through ForSelectedBlocks, which hands each
 * touched paragraph's format to a small change function and writes it back as one undo step.
 * Deleting and joining ask SameFrame first, so that they stay within one table cell or the text
 * around it. The functions take their position from the view's cursor, a copy, so a caret placed
 * on another cursor must be given back with setTextCursor. Rows returns the entries unsorted;
 * ReportCommandTable merges and sorts them.
 */
#include "report/view/ReportEditingCommands.h"

#include "report/rtfdoc/FormatProperties.h"
#include "report/view/CTerView.h"
#include "report/view/FindReplaceDialog.h"
#include "shell/CommandIds.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextOption>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using V = CTerView;

// Half an inch: the step of a hanging indent.
constexpr int kHangingTwips = 720;
// A percentage, as ProportionalHeight takes it: 200 is twice the normal line height.
constexpr double kDoubleSpacing = 200.0;

// Block formats measure margins and indents in pixels, while the steps here are in twips.
double Pixels(int twips)
{
    return twips / rtf::kTwipsPerPixel;
}

// Each paragraph the selection touches (the caret's without one).
template <typename Change>
void ForSelectedBlocks(V& view, Change change)
{
    QTextCursor cursor = view.textCursor();
    QTextBlock block = view.document()->findBlock(cursor.selectionStart());
    // The paragraph holding the selection's end is included, even when the selection stops at its
    // very start. Without a selection both ends are the caret, and the loop runs once.
    const QTextBlock last = view.document()->findBlock(cursor.selectionEnd());
    // The edit block belongs to the document, so it also gathers the changes made through the
    // temporary cursors below: one undo takes them all back.
    cursor.beginEditBlock();
    while (block.isValid()) {
        QTextBlockFormat format = block.blockFormat();
        change(format);
        // The whole format is replaced, not merged, so a change function can also remove
        // properties. ResetParagraph depends on this.
        QTextCursor(block).setBlockFormat(format);
        if (block == last)
            break;
        block = block.next();
    }
    cursor.endEditBlock();
}

// Paragraphs in the same frame (a table cell, the page): joining or
// deleting across a frame's edge would tear the table.
bool SameFrame(const QTextBlock& a, const QTextBlock& b)
{
    // The document's first paragraph has no previous one and its last has no next; the callers
    // pass those invalid blocks without a test of their own.
    if (!a.isValid() || !b.isValid())
        return false;
    const QTextCursor ca(a);
    const QTextCursor cb(b);
    if (ca.currentFrame() != cb.currentFrame())
        return false;
    // All cells of a table share the table as their frame, so the frame alone cannot tell two
    // cells apart; the cells must be compared as well.
    const QTextTable* table = ca.currentTable();
    return !table || table->cellAt(a.position()) == table->cellAt(b.position());
}

void Move(V& view, QTextCursor::MoveOperation operation)
{
    view.moveCursor(operation);
}

void InsertParagraph(V& view, bool after)
{
    QTextCursor cursor = view.textCursor();
    // insertBlock would replace selected text, so the selection is dropped first and only the
    // caret's paragraph counts.
    cursor.clearSelection();
    cursor.movePosition(after ? QTextCursor::EndOfBlock : QTextCursor::StartOfBlock);
    // Inserting at the start pushes the existing text into the following block and takes the
    // cursor along. With "abc" at 0, the empty paragraph is now at 0 and the cursor at 1, before
    // "abc"; the step back puts the caret in the empty one.
    cursor.insertBlock();
    if (!after)
        cursor.movePosition(QTextCursor::PreviousBlock);
    view.setTextCursor(cursor);
}

void DeleteParagraph(V& view)
{
    QTextCursor cursor = view.textCursor();
    const QTextBlock block = cursor.block();
    // A block's length counts its closing separator, and end is the position of that separator.
    // For four characters at position 10 the length is 5 and end is 14.
    const int end = block.position() + block.length() - 1;
    QTextCursor range(view.document());
    // With a following paragraph, text and closing separator go: 10 to 15 in that example. The
    // last paragraph of a frame gives up the separator before it instead, 9 to 14, and the caret
    // lands at the end of the previous paragraph.
    if (SameFrame(block, block.next())) {
        range.setPosition(block.position());
        range.setPosition(end + 1, QTextCursor::KeepAnchor);
    } else if (SameFrame(block.previous(), block)) {
        range.setPosition(block.position() - 1);
        range.setPosition(end, QTextCursor::KeepAnchor);
    } else {
        // The frame's only paragraph: its text goes, the paragraph stays.
        range.setPosition(block.position());
        range.setPosition(end, QTextCursor::KeepAnchor);
    }
    range.removeSelectedText();
    view.setTextCursor(range);
}

void SplitParagraph(V& view)
{
    QTextCursor cursor = view.textCursor();
    // Without this the split would delete the selected text.
    cursor.clearSelection();
    cursor.insertBlock();
    view.setTextCursor(cursor);
}

void JoinNextParagraph(V& view)
{
    const QTextBlock block = view.textCursor().block();
    // Keeps the last paragraph of a cell from being joined to the next cell, and the end of the
    // document from being joined to nothing.
    if (!SameFrame(block, block.next()))
        return;
    QTextCursor cursor(view.document());
    // This is the position of the paragraph's separator; deleting that one character joins the
    // two. A separate cursor does it, so a selection in the view is not deleted.
    cursor.setPosition(block.position() + block.length() - 1);
    cursor.deleteChar();
}

bool DoubleSpaced(const V& view)
{
    // Both type and value must match, since the same number with a fixed height type would mean
    // pixels. The exact comparison holds because ToggleDoubleSpacing writes the same constant.
    const QTextBlockFormat format = view.textCursor().blockFormat();
    return format.lineHeightType() == QTextBlockFormat::ProportionalHeight && format.lineHeight() == kDoubleSpacing;
}

void ToggleDoubleSpacing(V& view)
{
    // Decided once, from the caret's paragraph, before any paragraph changes. A mixed selection
    // thus ends up uniform instead of each paragraph flipping by itself.
    const bool on = !DoubleSpaced(view);
    ForSelectedBlocks(view, [on](QTextBlockFormat& f) {
        if (on)
            f.setLineHeight(kDoubleSpacing, QTextBlockFormat::ProportionalHeight);
        else
            f.setLineHeight(0, QTextBlockFormat::SingleHeight);
    });
}

void HangingIndent(V& view)
{
    ForSelectedBlocks(view, [](QTextBlockFormat& f) {
        // The first line stays at the old margin while the others move in: a left margin of 1440
        // twips becomes 2160 with a text indent of -720, so the first line still starts at 1440.
        // Repeating the command moves the margin on by another 720, but the indent stays -720.
        const int left = static_cast<int>(std::lround(f.leftMargin() * rtf::kTwipsPerPixel));
        f.setLeftMargin(Pixels(left + kHangingTwips));
        f.setTextIndent(Pixels(-kHangingTwips));
    });
}

void ResetParagraph(V& view)
{
    ForSelectedBlocks(view, [](QTextBlockFormat& f) {
        // Membership of a list is kept; every measure and flag goes.
        const QVariant list = f.property(QTextFormat::ObjectIndex);
        f = QTextBlockFormat();
        if (list.isValid())
            f.setProperty(QTextFormat::ObjectIndex, list);
    });
}

bool HasTabs(const V& view)
{
    return !view.textCursor().blockFormat().tabPositions().isEmpty();
}

void ClearNearestTab(V& view)
{
    const QTextCursor cursor = view.textCursor();
    const QTextBlock block = cursor.block();
    QList<QTextOption::Tab> tabs = block.blockFormat().tabPositions();
    if (tabs.isEmpty())
        return;
    // Stays 0 when the paragraph has no laid out line at the caret; the tab closest to 0 is then
    // the one removed.
    double x = 0;
    const int offset = cursor.position() - block.position();
    if (const QTextLayout* layout = block.layout()) {
        const QTextLine line = layout->lineForTextPosition(offset);
        if (line.isValid())
            x = line.cursorToX(offset);
    }
    // With tabs at 48, 96 and 192 and the caret at 130, the distances are 82, 34 and 62, so 96
    // goes. On a tie the earlier entry in the list goes.
    const auto nearest = std::min_element(tabs.begin(), tabs.end(), [x](const auto& a, const auto& b) {
        return std::abs(a.position - x) < std::abs(b.position - x);
    });
    tabs.erase(nearest);
    QTextBlockFormat format = block.blockFormat();
    format.setTabPositions(tabs);
    QTextCursor(block).setBlockFormat(format);
}

void ClearAllTabs(V& view)
{
    ForSelectedBlocks(view, [](QTextBlockFormat& f) { f.setTabPositions({}); });
}

// The next paragraph starts a new page; at the end of the text an empty one
// is added for it and the caret goes there.
void PageBreak(V& view)
{
    QTextCursor cursor = view.textCursor();
    const QTextBlock block = cursor.block();
    const QTextBlock next = block.next();
    cursor.beginEditBlock();
    if (next.isValid()) {
        QTextCursor at(next);
        QTextTable* table = at.currentTable();
        // The caret stands just before a table, so the break is set on the table as a whole and
        // not on the paragraph in its first cell.
        if (table && table != cursor.currentTable()) {
            QTextTableFormat format = table->format();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            table->setFormat(format);
        } else {
            // Only the break policy is set here, and merging keeps the paragraph's alignment,
            // indents and other settings.
            QTextBlockFormat format;
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            at.mergeBlockFormat(format);
        }
    } else {
        cursor.clearSelection();
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertBlock();
        QTextBlockFormat format;
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.mergeBlockFormat(format);
        view.setTextCursor(cursor);
    }
    cursor.endEditBlock();
}

void InsertRowBefore(V& view)
{
    const QTextCursor cursor = view.textCursor();
    // Rows are inserted before the given index: with the caret in row 2, the new row becomes 2 and
    // the caret's row 3.
    if (QTextTable* table = cursor.currentTable())
        table->insertRows(table->cellAt(cursor).row(), 1);
}

bool CellsSelected(const V& view)
{
    const QTextCursor cursor = view.textCursor();
    // A complex selection spans cells; text selected inside a single cell does not count.
    return cursor.currentTable() && cursor.hasComplexSelection();
}

void MergeCells(V& view)
{
    QTextCursor cursor = view.textCursor();
    QTextTable* table = cursor.currentTable();
    if (!table || !cursor.hasComplexSelection())
        return;
    int row = 0, rows = 0, column = 0, columns = 0;
    // selectedTableCells gives each start followed by its count, while mergeCells takes both
    // starts first and then both counts. Rows 1 to 2 over columns 0 to 2 give row 1, rows 2,
    // column 0, columns 3.
    cursor.selectedTableCells(&row, &rows, &column, &columns);
    if (rows * columns > 1)
        table->mergeCells(row, column, rows, columns);
}

void DeleteRows(V& view)
{
    QTextCursor cursor = view.textCursor();
    QTextTable* table = cursor.currentTable();
    if (!table)
        return;
    // The caret's row is the default; a selection of cells replaces it with the whole range of
    // rows it covers. When that range is the entire table, Qt removes the table itself.
    int row = table->cellAt(cursor).row();
    int rows = 1;
    if (cursor.hasComplexSelection()) {
        int column = 0, columns = 0;
        cursor.selectedTableCells(&row, &rows, &column, &columns);
    }
    table->removeRows(row, rows);
}

bool InTable(V& view)
{
    return view.InTableCell();
}

constexpr QTextOption::Flags kMarkerFlags =
    QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators;

bool ShowsMarkers(const V& view)
{
    // Both flags must be set. With just one of them this gives false, and ToggleMarkers then turns
    // both on.
    return (view.document()->defaultTextOption().flags() & kMarkerFlags) == kMarkerFlags;
}

// Paragraph marks, tabs and spaces drawn: how the text is shown, not saved.
void ToggleMarkers(V& view)
{
    QTextOption option = view.document()->defaultTextOption();
    // Only the marker flags change; the option's other flags and settings are carried over.
    option.setFlags(ShowsMarkers(view) ? option.flags() & ~kMarkerFlags : option.flags() | kMarkerFlags);
    view.document()->setDefaultTextOption(option);
}

} // namespace

std::vector<ReportCommandTable::Row> ReportEditingCommands::Rows()
{
    using Row = ReportCommandTable::Row;
    // Functions taking a plain CTerView& stand here by name. Those taking a const view, such as
    // HasTabs, are wrapped in a lambda, because their pointer type does not convert to the one a
    // Row holds.
    return {
        Row{ID_EDITOR_INICIO_LINHA, [](V& v) { Move(v, QTextCursor::StartOfLine); }, nullptr, nullptr},
        Row{ID_EDITOR_FIM_LINHA, [](V& v) { Move(v, QTextCursor::EndOfLine); }, nullptr, nullptr},
        Row{ID_EDITOR_INICIO_DOCUMENTO, [](V& v) { Move(v, QTextCursor::Start); }, nullptr, nullptr},
        Row{ID_EDITOR_FIM_DOCUMENTO, [](V& v) { Move(v, QTextCursor::End); }, nullptr, nullptr},
        Row{ID_EDITOR_LINHA_DEPOIS, [](V& v) { InsertParagraph(v, true); }, nullptr, nullptr},
        Row{ID_EDITOR_LINHA_ANTES, [](V& v) { InsertParagraph(v, false); }, nullptr, nullptr},
        Row{ID_EDITOR_LINHA_EXCLUIR, DeleteParagraph, nullptr, nullptr},
        Row{ID_EDITOR_LINHA_DIVIDIR, SplitParagraph, nullptr, nullptr},
        Row{ID_EDITOR_LINHA_JUNTAR, JoinNextParagraph,
            [](V& v) { return SameFrame(v.textCursor().block(), v.textCursor().block().next()); }, nullptr},
        Row{ID_EDITOR_PALAVRA_PROXIMA, [](V& v) { Move(v, QTextCursor::NextWord); }, nullptr, nullptr},
        Row{ID_EDITOR_PALAVRA_ANTERIOR, [](V& v) { Move(v, QTextCursor::PreviousWord); }, nullptr, nullptr},
        Row{ID_EDITOR_IMAGEM_INSERIR, [](V& v) { v.InsertPictureFile(); }, nullptr, nullptr},
        Row{ID_EDITOR_PROCURAR_PROXIMO, [](V& v) { FindReplaceDialog::FindAgain(v, false); },
            [](V& v) { return FindReplaceDialog::HasLastSearch(v); }, nullptr},
        Row{ID_EDITOR_PROCURAR_ANTERIOR, [](V& v) { FindReplaceDialog::FindAgain(v, true); },
            [](V& v) { return FindReplaceDialog::HasLastSearch(v); }, nullptr},
        Row{ID_EDITOR_COR_TEXTO, [](V& v) { v.ApplyTextColor(); }, nullptr, nullptr},
        Row{ID_EDITOR_FONTES, [](V& v) { v.OnFontDialog(); }, nullptr, nullptr},
        Row{ID_PARAGRAFO_REDEFINIR, ResetParagraph, nullptr, nullptr},
        Row{ID_PARAGRAFO_ESPACO_DUPLO, ToggleDoubleSpacing, nullptr, [](V& v) { return DoubleSpaced(v); }},
        Row{ID_PARAGRAFO_RECUO_DESLOCADO, HangingIndent, nullptr, nullptr},
        Row{ID_PARAGRAFO_TAB_LIMPAR, ClearNearestTab, [](V& v) { return HasTabs(v); }, nullptr},
        Row{ID_PARAGRAFO_TABS_LIMPAR, ClearAllTabs, [](V& v) { return HasTabs(v); }, nullptr},
        Row{ID_EDITOR_QUEBRA_PAGINA, PageBreak, nullptr, nullptr},
        // The layout is always current: nothing to do, nothing to refuse.
        Row{ID_EDITOR_REPAGINAR, [](V&) {}, nullptr, nullptr},
        // The text has no sections: a new section starts a new page.
        Row{ID_EDITOR_QUEBRA_SECAO, PageBreak, nullptr, nullptr},
        Row{ID_TABELA_LINHA_INSERIR, InsertRowBefore, InTable, nullptr},
        Row{ID_TABELA_CELULAS_MESCLAR, MergeCells, [](V& v) { return CellsSelected(v); }, nullptr},
        Row{ID_TABELA_LINHAS_EXCLUIR, DeleteRows, InTable, nullptr},
        Row{ID_PARAGRAFO_MARCAS, ToggleMarkers, nullptr, [](V& v) { return ShowsMarkers(v); }},
        // The context menu's entries of the font and paragraph dialogs.
        Row{ID_FONTE_DIALOGO, [](V& v) { v.OnFontDialog(); }, nullptr, nullptr},
        Row{ID_PARAGRAFO_DIALOGO, [](V& v) { v.OnParagraphDialog(); }, nullptr, nullptr},
        Row{ID_TABELA_GRADE_EXIBIR, [](V& v) { v.SetShowTableGrid(!v.ShowsTableGrid()); }, nullptr,
            [](V& v) { return v.ShowsTableGrid(); }},
    };
}
