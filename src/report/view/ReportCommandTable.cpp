/*
 * Ties the report editor's command ids to the functions that run them, enable them and show them
 * checked. Rows builds the list once, from the entries written here and those of
 * ReportEditingCommands, and sorts it by id; Find relies on that order for its binary search. The
 * functions hold no state of their own: each is handed the view and works on its cursor, formats
 * and document. A character toggle uses one predicate both for its check mark and for choosing
 * between setting and clearing, so the button and the action agree.
 */
#include "report/view/ReportCommandTable.h"

#include "report/view/CTerView.h"
#include "report/view/InsertTableDialog.h"
#include "report/view/ReportEditingCommands.h"
#include "shell/CommandIds.h"
#include "shell/UserPrompt.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// One step of the left indent buttons: half an inch.
constexpr int kIndentStepTwips = 720;

// True when every character of the selection (or the caret's format
// without one) has the property.
template <typename Predicate>
bool SelectionHas(const CTerView& view, Predicate has)
{
    const QTextCursor cursor = view.textCursor();
    // Without a selection the view's current format decides, which can differ from the text around
    // the caret when a format was just chosen for the next typing.
    if (!cursor.hasSelection())
        return has(view.currentCharFormat());
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    bool any = false;
    for (QTextBlock block = view.document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // The selection is half open, from start up to but not including end. With a selection
            // from 5 to 10, a fragment at 2 of length 3 ends at 5 and is skipped, and so is one
            // that starts at 10; one at 4 of length 2 holds character 5 and is tested.
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                continue;
            if (!has(fragment.charFormat()))
                return false;
            any = true;
        }
    }
    // A selection of empty paragraphs only has no fragments, so no character has been tested. The
    // cursor's own format then answers, instead of a plain true.
    return any || has(cursor.charFormat());
}

// Weights heavier than Bold count as bold too, so the command clears them to Normal rather than
// setting Bold.
bool IsBold(const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; }
bool IsItalic(const QTextCharFormat& f) { return f.fontItalic(); }
bool IsUnderlined(const QTextCharFormat& f) { return f.fontUnderline(); }
bool IsStruck(const QTextCharFormat& f) { return f.fontStrikeOut(); }
// Subscript and superscript are two values of one property, so a character has at most one of
// them: setting one replaces the other, and both check marks are never on together.
bool IsSub(const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignSubScript; }
bool IsSuper(const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignSuperScript; }

Qt::Alignment CaretAlignment(const CTerView& view)
{
    // The mask drops the vertical flags but can leave AlignAbsolute beside the side itself. The
    // sides are therefore tested bit by bit, and the result is reduced to one plain value that the
    // rows can compare with ==. A paragraph with no horizontal flag counts as left.
    const Qt::Alignment a = view.textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignJustify)
        return Qt::AlignJustify;
    if (a & Qt::AlignHCenter)
        return Qt::AlignHCenter;
    if (a & (Qt::AlignRight | Qt::AlignTrailing))
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

bool InDiscList(const CTerView& view)
{
    // The list is null outside a list. A list of another style, a numbered one for instance, also
    // gives false, so the bullets command then asks for bullets rather than removing them.
    const QTextList* list = view.textCursor().currentList();
    return list && list->format().style() == QTextListFormat::ListDisc;
}

ColorRef CaretTextColor(const CTerView& view)
{
    // Text without a foreground brush of its own is reported as black, so that the colour button
    // has a definite value to compare.
    const QTextCharFormat format = view.currentCharFormat();
    if (!format.hasProperty(QTextFormat::ForegroundBrush) || format.foreground().style() == Qt::NoBrush)
        return Rgb(0, 0, 0);
    return FromQColor(format.foreground().color());
}

// Sets the property when some of the selection lacks it, else clears it.
template <typename Has, typename Set>
void Toggle(CTerView& view, Has has, Set set)
{
    // The format starts empty and receives one property, so a merge leaves font, size and colour
    // alone. On a selection that is half bold, SelectionHas gives false and bold is set
    // throughout; a second use finds it everywhere and clears it.
    QTextCharFormat format;
    set(format, !SelectionHas(view, has));
    view.MergeCharFormat(format);
}

} // namespace

std::span<const ReportCommandTable::Row> ReportCommandTable::Rows()
{
    using V = CTerView;
    // Built on the first call and kept for the life of the program, so the span returned here and
    // the pointers from Find stay valid. The lambdas capture nothing, which is what lets them
    // convert to the plain function pointers of a Row.
    static const auto rows = [] {
        auto selection = [](V& v) { return v.textCursor().hasSelection(); };
        auto canPaste = [](V& v) { return v.canPaste(); };
        std::array table{
            Row{ID_IR_PARA, [](V&) {}, nullptr, nullptr},
            Row{ID_TABELA_NOVA, [](V&) {}, [](V& v) { return !v.InTableCell(); }, nullptr},
            Row{ID_FONTE_LIMPAR,
                [](V& v) {
                    // textCursor returns a copy of the cursor, but edits through it reach the
                    // document. Setting an empty format replaces the old one, where merging it
                    // would change nothing. Without a selection the format is cleared for the text
                    // typed next.
                    QTextCursor cursor = v.textCursor();
                    if (cursor.hasSelection())
                        cursor.setCharFormat(QTextCharFormat());
                    else
                        v.setCurrentCharFormat(QTextCharFormat());
                },
                nullptr, nullptr},
            Row{ID_PARAGRAFO_RECUO_MENOS, [](V& v) { v.ChangeIndent(-kIndentStepTwips); },
                [](V& v) { return v.LeftIndentTwips() > 0; }, nullptr},
            Row{ID_PARAGRAFO_RECUO_MAIS, [](V& v) { v.ChangeIndent(kIndentStepTwips); }, nullptr, nullptr},
            Row{ID_COR_FUNDO, [](V& v) { v.ApplyBackColor(); }, nullptr, nullptr},
            Row{ID_COR_FONTE, [](V& v) { v.ApplyTextColor(); }, nullptr, nullptr},
            Row{ID_COR_BOTAO_1, [](V& v) { v.ApplyTextColor(); }, nullptr,
                [](V& v) { return CaretTextColor(v) == v.m_crTextColor; }},
            Row{ID_PARAGRAFO_MARCADORES, [](V& v) { v.SetBullets(!InDiscList(v)); }, nullptr,
                [](V& v) { return InDiscList(v); }},
            Row{ID_FONTE_NEGRITO,
                [](V& v) {
                    Toggle(v, IsBold, [](QTextCharFormat& f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
                },
                nullptr, [](V& v) { return SelectionHas(v, IsBold); }},
            Row{ID_FONTE_ITALICO,
                [](V& v) { Toggle(v, IsItalic, [](QTextCharFormat& f, bool on) { f.setFontItalic(on); }); },
                nullptr, [](V& v) { return SelectionHas(v, IsItalic); }},
            Row{ID_FONTE_SUBLINHADO,
                [](V& v) { Toggle(v, IsUnderlined, [](QTextCharFormat& f, bool on) { f.setFontUnderline(on); }); },
                nullptr, [](V& v) { return SelectionHas(v, IsUnderlined); }},
            Row{ID_PARAGRAFO_ESQUERDA, [](V& v) { v.setAlignment(Qt::AlignLeft); }, nullptr,
                [](V& v) { return CaretAlignment(v) == Qt::AlignLeft; }},
            Row{ID_PARAGRAFO_CENTRO, [](V& v) { v.setAlignment(Qt::AlignHCenter); }, nullptr,
                [](V& v) { return CaretAlignment(v) == Qt::AlignHCenter; }},
            Row{ID_PARAGRAFO_DIREITA, [](V& v) { v.setAlignment(Qt::AlignRight); }, nullptr,
                [](V& v) { return CaretAlignment(v) == Qt::AlignRight; }},
            Row{ID_FONTE_TACHADO,
                [](V& v) { Toggle(v, IsStruck, [](QTextCharFormat& f, bool on) { f.setFontStrikeOut(on); }); },
                nullptr, [](V& v) { return SelectionHas(v, IsStruck); }},
            Row{ID_FONTE_SUBSCRITO,
                [](V& v) {
                    Toggle(v, IsSub, [](QTextCharFormat& f, bool on) {
                        f.setVerticalAlignment(on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal);
                    });
                },
                nullptr, [](V& v) { return SelectionHas(v, IsSub); }},
            Row{ID_FONTE_SOBRESCRITO,
                [](V& v) {
                    Toggle(v, IsSuper, [](QTextCharFormat& f, bool on) {
                        f.setVerticalAlignment(on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
                    });
                },
                nullptr, [](V& v) { return SelectionHas(v, IsSuper); }},
            Row{ID_PARAGRAFO_JUSTIFICAR, [](V& v) { v.setAlignment(Qt::AlignJustify); }, nullptr,
                [](V& v) { return CaretAlignment(v) == Qt::AlignJustify; }},
            Row{ID_EDITOR_SELECIONAR_TUDO, [](V& v) { v.selectAll(); }, nullptr, nullptr},
            Row{ID_PARAGRAFO_CENTRALIZAR, [](V& v) { v.setAlignment(Qt::AlignHCenter); }, nullptr,
                [](V& v) { return CaretAlignment(v) == Qt::AlignHCenter; }},
            Row{ID_TABELA_INSERIR_DIALOGO,
                [](V& v) {
                    InsertTableDialog dialog(&v);
                    if (Prompt().RunDialog(dialog) == QDialog::Accepted)
                        v.InsertTable(dialog.Rows(), dialog.Columns());
                },
                nullptr, nullptr},
            Row{ID_FILE_PAGE_SETUP, [](V& v) { v.OnFilePageSetup(); }, nullptr, nullptr},
            Row{ID_FILE_PRINT_SETUP, [](V&) {}, nullptr, nullptr},
            Row{ID_FILE_PRINT, [](V& v) { v.OnFilePrint(); }, nullptr, nullptr},
            Row{ID_FILE_PRINT_PREVIEW, [](V& v) { v.OnFilePrintPreview(); }, nullptr, nullptr},
            Row{ID_EDIT_COPY, [](V& v) { v.copy(); }, selection, nullptr},
            Row{ID_EDIT_CUT, [](V& v) { v.cut(); }, selection, nullptr},
            Row{ID_EDIT_FIND, [](V& v) { v.OnFind(false); }, nullptr, nullptr},
            Row{ID_EDIT_PASTE, [](V& v) { v.paste(); }, canPaste, nullptr},
            Row{ID_EDIT_PASTE_SPECIAL, [](V& v) { v.PastePlainText(); }, canPaste, nullptr},
            Row{ID_EDIT_REPLACE, [](V& v) { v.OnFind(true); }, nullptr, nullptr},
            Row{ID_EDIT_UNDO, [](V& v) { v.undo(); }, [](V& v) { return v.document()->isUndoAvailable(); }, nullptr},
        };
        std::vector<Row> all(table.begin(), table.end());
        const std::vector<Row> editing = ReportEditingCommands::Rows();
        all.insert(all.end(), editing.begin(), editing.end());
        // Find needs ascending ids. Each id should have one row in the two lists together: the
        // sort does not keep the order of equal ids, so which of two duplicates Find returned
        // would be undefined.
        std::sort(all.begin(), all.end(), [](const Row& a, const Row& b) { return a.id < b.id; });
        return all;
    }();
    return rows;
}

const ReportCommandTable::Row* ReportCommandTable::Find(quint16 id)
{
    const auto rows = Rows();
    // The search stops at the first id not below the one asked for, which may be a different id.
    // With rows 10, 20 and 30, asking for 15 stops at 20, and the equality test turns that into
    // null. Past the last row the end test must come first, since there is nothing to read there.
    const auto it = std::lower_bound(rows.begin(), rows.end(), id,
                                     [](const Row& row, quint16 value) { return row.id < value; });
    return it != rows.end() && it->id == id ? &*it : nullptr;
}
