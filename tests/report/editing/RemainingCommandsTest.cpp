// Every id the report view answers to: each one does what its name says or
// shows disabled and refuses to run.

#include "EditingFixture.h"

#include "report/rtfdoc/FormatProperties.h"
#include "report/view/ParagraphDialog.h"
#include "shell/CommandIds.h"
#include "support/ScriptedPrompt.h"

#include <QAction>
#include <QFile>
#include <QFontDialog>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

using namespace reporteditingtest;

namespace {

// Ids without an action of their own here: the router shows them disabled.
const std::vector<quint16> kUnsupportedIds = {
    646,   677,   691,   53623, 53624, 53637, 53673, 53674, 53675, 53676, 53680, 53685, 53686,
    53687, 53688, 53689, 53690, 53693, 53696, 53700, 53701, 53702, 53710, 53711, 53718, 53723,
    53724, 53726, 53744,
};

// Ids with a command handler.
const std::vector<quint16> kMappedIds = {
    // The editor's own block.
    53610, 53611, 53612, 53613, 53615, 53616, 53617, 53618, 53619, 53620, 53621, 53625, 53632, 53634, 53635, 53654,
    53655, 53656, 53657, 53661, 53662, 53666, 53667, 53670, 53671, 53672, 53694, 53695, 53697, 53698, 53699,
    // Bound one by one.
    694, 2022, 2046, 2051, 2052, 32775, 32828, 32829, 32830, 32833, 32834, 32835, 32853, 32854, 32855, 32856,
    32857, 57607, 57609, 57634, 57635, 57636, 57637, 57639, 57641, 57643,
    // Handlers of their own.
    437, 499, 500, 2039, 2055, 6029, 6031, 6035, 6036, 6037, 9948,
};

// Updated, never run: the combos' popup galleries and the ribbon's tabs.
const std::vector<quint16> kUpdateOnlyIds = {2016, 2020, 9604};

// One step of the long run below: before sets the scene, the router executes id, and after checks
// the outcome. Either function may be empty, and a step without before starts from what the
// previous step left behind.
struct Effect
{
    const char* name;
    std::function<void()> before;
    quint16 id;
    std::function<void()> after;
};

class RemainingCommandsTest : public EditingTest
{
protected:
    QString Text() const { return m_doc->TextDocument().toPlainText(); }
    QTextBlock Block(int n) const { return m_doc->TextDocument().findBlockByNumber(n); }
    // Qt keeps margins as fractional pixels, so the value is rounded to the nearest twip before it
    // is compared with a whole number.
    int Twips(double pixels) const { return static_cast<int>(std::lround(pixels * rtf::kTwipsPerPixel)); }
    void Caret(int position) { Select(position, position); }
    // A 3 x 2 table holding its cell names ("r0c0" …), the caret in (row, column).
    QTextTable* TableWithCaretIn(int row, int column)
    {
        // The report is emptied first so that the first table found is the one inserted here.
        SetText(QString());
        m_view->InsertTable(3, 2);
        QTextTable* table = Tables().front();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                table->cellAt(r, c).firstCursorPosition().insertText(QStringLiteral("r%1c%2").arg(r).arg(c));
        // The caret is set after the cells are filled and stands before the cell's text. The
        // returned pointer belongs to the document and is good only while the table exists.
        m_view->setTextCursor(table->cellAt(row, column).firstCursorPosition());
        return table;
    }
};

} // namespace

TEST_F(RemainingCommandsTest, EveryIdIsMappedOrDisabled)
{
    // Collects the ids of all three groups, which exposes duplicates and serves the count below:
    // 26 unsupported and 31 mapped ids fall in the editor's block, 57 together.
    std::set<quint16> seen;
    for (const auto* group : {&kUnsupportedIds, &kMappedIds, &kUpdateOnlyIds})
        for (quint16 id : *group) {
            // insert reports false in second when the id is already there, either from another
            // group or twice in the same one.
            EXPECT_TRUE(seen.insert(id).second) << id << " is in two groups";
            const bool named = std::any_of(kNamedCommandIds.begin(), kNamedCommandIds.end(),
                                           [id](const NamedCommandId& n) { return n.id == id; });
            EXPECT_TRUE(named) << id << " is not in the command table";
        }
    // The editor's block: 57 ids from 53610 to 53744.
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](quint16 id) { return id >= 53610 && id <= 53744; }), 57);

    // Some text must be present, so that a disabled command that acted anyway would leave a trace
    // for the comparison after the loop.
    SetText(QStringLiteral("abc"));
    for (quint16 id : kUnsupportedIds) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(m_view->HasCommandHandler(id));
        EXPECT_FALSE(Updated(id)->isEnabled());
        EXPECT_FALSE(m_router.Execute(id));
    }
    EXPECT_EQ(Text(), QStringLiteral("abc"));
    for (quint16 id : kMappedIds) {
        SCOPED_TRACE(id);
        // Only the presence of a handler is checked. Running these ids blindly would open dialogs
        // or need a table or a selection, so a choice of them is run step by step in the next
        // test.
        EXPECT_TRUE(m_view->HasCommandHandler(id));
    }
    // These two have an update handler but no command: they show enabled so that the combos can be
    // used, yet executing them is refused.
    for (quint16 id : {quint16(2016), quint16(2020)}) {
        EXPECT_TRUE(Updated(id)->isEnabled()) << id;
        EXPECT_FALSE(m_router.Execute(id)) << id;
    }
    // Only the ribbon's tab row is enabled by the tabs' id.
    EXPECT_FALSE(Updated(ID_RIBBON_ABAS)->isEnabled());
    // Nothing but this property changes between the two checks, so it alone decides whether the
    // action is enabled.
    m_router.Action(ID_RIBBON_ABAS)->setProperty("ribbonTabControl", true);
    EXPECT_TRUE(Updated(ID_RIBBON_ABAS)->isEnabled());
}

// The steps share one document and run in the order listed, so moving or removing one can break
// those after it. For example, "double spacing off" relies on the step before it having switched
// the spacing on.
TEST_F(RemainingCommandsTest, MappedCommandsDoWhatTheySay)
{
    ScopedPrompt prompt;
    const QString png = m_dir.filePath(QStringLiteral("sete por cinco.png"));
    {
        // The sides differ so that a swap of width and height would be noticed.
        QImage image(7, 5, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(png));
    }
    // Filled inside the font dialog's step and read by that step's check. It is captured by
    // reference, so it must outlive the list of steps.
    QFont chosen;
    // In "um\ndois" the break is character 2, so the second line starts at 3 and the document ends
    // at 7. The caret steps go from 0 to 7, back to 3, and on to 7 again because no word follows
    // "dois".
    const std::vector<Effect> effects = {
        {"document start", [&] { SetText(QStringLiteral("um\ndois")); }, ID_EDITOR_INICIO_DOCUMENTO,
         [&] { EXPECT_EQ(m_view->textCursor().position(), 0); }},
        {"document end", {}, ID_EDITOR_FIM_DOCUMENTO, [&] { EXPECT_EQ(m_view->textCursor().position(), 7); }},
        {"line start", {}, ID_EDITOR_INICIO_LINHA, [&] { EXPECT_EQ(m_view->textCursor().position(), 3); }},
        {"next word", {}, ID_EDITOR_PALAVRA_PROXIMA, [&] { EXPECT_EQ(m_view->textCursor().position(), 7); }},
        {"split", [&] { SetText(QStringLiteral("abcd")); Caret(2); }, ID_EDITOR_LINHA_DIVIDIR,
         [&] {
             // Cutting "abcd" at position 2 gives two paragraphs of two letters each. The join
             // step then puts the caret in the first one and expects them together again with no
             // space between.
             EXPECT_EQ(m_doc->TextDocument().blockCount(), 2);
             EXPECT_EQ(Block(0).text(), QStringLiteral("ab"));
             EXPECT_EQ(Block(1).text(), QStringLiteral("cd"));
         }},
        {"join", [&] { Caret(1); }, ID_EDITOR_LINHA_JUNTAR, [&] { EXPECT_EQ(Text(), QStringLiteral("abcd")); }},
        {"paragraph after", [&] { Caret(1); }, ID_EDITOR_LINHA_DEPOIS,
         [&] {
             EXPECT_EQ(Text(), QStringLiteral("abcd\n"));
             // The new paragraph is empty and takes the caret, leaving the text of the old one
             // whole even though the caret was inside it.
             EXPECT_EQ(m_view->textCursor().blockNumber(), 1);
         }},
        {"paragraph before", [&] { Caret(1); }, ID_EDITOR_LINHA_ANTES,
         [&] {
             EXPECT_EQ(Text(), QStringLiteral("\nabcd\n"));
             // The new empty paragraph is now block 0 and fills position 0, so position 2 in the
             // next step lies inside "abcd". Deleting that paragraph leaves two empty ones, which
             // read as a single "\n".
             EXPECT_EQ(m_view->textCursor().blockNumber(), 0);
         }},
        {"delete the caret's paragraph", [&] { Caret(2); }, ID_EDITOR_LINHA_EXCLUIR,
         [&] { EXPECT_EQ(Text(), QStringLiteral("\n")); }},
        {"page break before the next paragraph", [&] { SetText(QStringLiteral("um\ndois")); Caret(1); },
         ID_EDITOR_QUEBRA_PAGINA,
         [&] {
             // The policy is a set of flags, so the bit is tested on its own. The caret is in the
             // first paragraph, but the break belongs to the one after it.
             EXPECT_TRUE(Block(1).blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
             EXPECT_FALSE(Block(0).blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
         }},
        {"double spacing on", {}, ID_PARAGRAFO_ESPACO_DUPLO,
         [&] {
             // Double spacing is stored as a proportional height of 200 percent. The same command
             // run again must return the paragraph to single height, as the next step checks.
             EXPECT_EQ(Block(0).blockFormat().lineHeightType(), QTextBlockFormat::ProportionalHeight);
             EXPECT_EQ(Block(0).blockFormat().lineHeight(), 200.0);
             EXPECT_TRUE(Updated(ID_PARAGRAFO_ESPACO_DUPLO)->isChecked());
         }},
        {"double spacing off", {}, ID_PARAGRAFO_ESPACO_DUPLO,
         [&] {
             EXPECT_EQ(Block(0).blockFormat().lineHeightType(), QTextBlockFormat::SingleHeight);
             EXPECT_FALSE(Updated(ID_PARAGRAFO_ESPACO_DUPLO)->isChecked());
         }},
        {"hanging indent", {}, ID_PARAGRAFO_RECUO_DESLOCADO,
         [&] {
             EXPECT_EQ(Twips(Block(0).blockFormat().leftMargin()), 720);
             // The negative indent cancels the margin for the first line only: 720 - 720 = 0,
             // while the following lines start at 720 twips, half an inch.
             EXPECT_EQ(Twips(Block(0).blockFormat().textIndent()), -720);
         }},
        {"reset the paragraph", {}, ID_PARAGRAFO_REDEFINIR,
         [&] {
             EXPECT_EQ(Block(0).blockFormat().leftMargin(), 0.0);
             EXPECT_EQ(Block(0).blockFormat().textIndent(), 0.0);
         }},
        {"row before the caret's",
         [&] { TableWithCaretIn(1, 0); }, ID_TABELA_LINHA_INSERIR,
         [&] {
             QTextTable* table = Tables().front();
             EXPECT_EQ(table->rows(), 4);
             // The new row takes index 1 and is empty, and the caret's old row, with "r1c0", moves
             // down to 2.
             EXPECT_EQ(table->cellAt(1, 0).firstCursorPosition().block().text(), QString());
             EXPECT_EQ(table->cellAt(2, 0).firstCursorPosition().block().text(), QStringLiteral("r1c0"));
         }},
        {"merge two selected cells",
         [&] {
             QTextTable* table = TableWithCaretIn(0, 0);
             QTextCursor cells = table->cellAt(0, 0).firstCursorPosition();
             // The anchor stays in the first cell while the position moves to the second. A
             // selection that crosses a cell border covers whole cells, which is what merging
             // needs.
             cells.setPosition(table->cellAt(0, 1).firstCursorPosition().position(), QTextCursor::KeepAnchor);
             m_view->setTextCursor(cells);
             EXPECT_TRUE(Updated(ID_TABELA_CELULAS_MESCLAR)->isEnabled());
         },
         ID_TABELA_CELULAS_MESCLAR,
         [&] {
             QTextTable* table = Tables().front();
             EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
             // After the merge both grid places lead to the same cell, so asking for column 1
             // returns the cell that starts in column 0.
             EXPECT_EQ(table->cellAt(0, 1).column(), 0);
         }},
        {"delete the caret's row", [&] { TableWithCaretIn(1, 1); }, ID_TABELA_LINHAS_EXCLUIR,
         [&] {
             QTextTable* table = Tables().front();
             EXPECT_EQ(table->rows(), 2);
             // With row 1 gone, the former row 2 moves up into its place.
             EXPECT_EQ(table->cellAt(1, 0).firstCursorPosition().block().text(), QStringLiteral("r2c0"));
         }},
        {"picture from a file",
         [&] {
             SetText(QStringLiteral("x"));
             // The answer is queued before the command runs, because the command asks for the file
             // while it executes.
             prompt->ExpectOpenFile(png);
         },
         ID_EDITOR_IMAGEM_INSERIR,
         [&] {
             QTextCursor at(&m_doc->TextDocument());
             // The picture counts as one character after the "x", at index 1, so its format is
             // read from position 2.
             at.setPosition(2);
             const QTextCharFormat format = at.charFormat();
             // A failure here leaves only this function, and the remaining steps still run.
             ASSERT_TRUE(format.isImageFormat());
             EXPECT_EQ(format.toImageFormat().width(), 7.0);
             EXPECT_EQ(format.toImageFormat().height(), 5.0);
         }},
        {"font dialog",
         [&] {
             SetText(QStringLiteral("abc"));
             Select(0, 3);
             // Bold and italic first, so that the dialog's weight and slant
             // are seen to replace them whatever it offers.
             m_router.Execute(ID_FONTE_NEGRITO);
             m_router.Execute(ID_FONTE_ITALICO);
             // The function is given the open dialog, sets it as a user would, and returns the
             // code the dialog is to end with.
             prompt->ExpectDialog([&chosen](QDialog& dialog) {
                 auto* fonts = qobject_cast<QFontDialog*>(&dialog);
                 // ASSERT cannot be used in a function that returns a value, so a wrong dialog is
                 // noted here and then rejected below.
                 EXPECT_NE(fonts, nullptr);
                 if (!fonts)
                     return int(QDialog::Rejected);
                 QFont font(QStringLiteral("Arial"));
                 font.setPointSize(14);
                 font.setBold(true);
                 fonts->setCurrentFont(font);
                 // The family as the dialog offers it on this machine.
                 // What the dialog offers of it on this machine (the offscreen
                 // platform may lack Arial and its bold style).
                 chosen = fonts->currentFont();
                 return int(QDialog::Accepted);
             });
         },
         ID_FONTE_OPCOES,
         [&] {
             // Family, weight and slant are compared with what the dialog really held, while the
             // size is the fixed 14 set there.
             EXPECT_EQ(FormatAt(1).fontFamilies().toStringList(), QStringList{chosen.family()});
             EXPECT_EQ(FormatAt(1).fontPointSize(), 14.0);
             EXPECT_EQ(FormatAt(1).fontWeight(), chosen.weight());
             EXPECT_EQ(FormatAt(1).fontItalic(), chosen.italic());
         }},
        {"paragraph dialog",
         [&] {
             prompt->ExpectDialog([](QDialog& dialog) {
                 auto* paragraph = qobject_cast<ParagraphDialog*>(&dialog);
                 EXPECT_NE(paragraph, nullptr);
                 if (!paragraph)
                     return int(QDialog::Rejected);
                 paragraph->SetAlignment(Qt::AlignRight);
                 paragraph->SetLeftIndentMm(10);
                 return int(QDialog::Accepted);
             });
         },
         ID_PARAGRAFO_OPCOES,
         [&] {
             // The alignment may carry vertical flags as well, so only the horizontal part is
             // compared.
             EXPECT_EQ(Block(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
             // 10 mm = 10 / 25.4 in x 1440 = 566.9 twips.
             EXPECT_EQ(m_view->LeftIndentTwips(), 567);
         }},
        {"clipboard options",
         [&] { prompt->ExpectMessage(QStringLiteral("Clipboard dialog"), UserPrompt::Answer::Ok); },
         ID_AREA_TRANSFERENCIA_OPCOES, {}},
        {"centre by the editor's id", [&] { m_router.Execute(ID_PARAGRAFO_DIREITA); }, ID_PARAGRAFO_CENTRALIZAR,
         [&] {
             // Two ids stand for the same alignment, and both must show checked whichever one was
             // executed. The paragraph was set to the right first, so centring it is a real
             // change.
             EXPECT_TRUE(Updated(ID_PARAGRAFO_CENTRO)->isChecked());
             EXPECT_TRUE(Updated(ID_PARAGRAFO_CENTRALIZAR)->isChecked());
         }},
        {"left, then centre by the ribbon's id", [&] { m_router.Execute(ID_PARAGRAFO_ESQUERDA); },
         ID_PARAGRAFO_CENTRO,
         [&] {
             EXPECT_EQ(Block(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
             EXPECT_TRUE(Updated(ID_PARAGRAFO_CENTRALIZAR)->isChecked());
         }},
        {"table grid lines", {}, ID_TABELA_GRADE_EXIBIR,
         [&] {
             EXPECT_TRUE(m_view->ShowsTableGrid());
             EXPECT_TRUE(Updated(ID_TABELA_GRADE_EXIBIR)->isChecked());
         }},
    };
    for (const Effect& effect : effects) {
        SCOPED_TRACE(effect.name);
        // Calling an empty std::function throws, so steps without a preparation or a check are
        // skipped here and below.
        if (effect.before)
            effect.before();
        EXPECT_TRUE(m_router.Execute(effect.id));
        if (effect.after)
            effect.after();
    }
    // An answer left over means that a command never opened the dialog or message expected of it.
    // For the clipboard step, which has no check of its own, this is the only proof.
    prompt->VerifyAllConsumed();
}

TEST_F(RemainingCommandsTest, TabsAndFindAgain)
{
    ScopedPrompt prompt;
    SetText(QStringLiteral("a\tb um dois um"));
    // Without tabs or an earlier search the commands are off.
    EXPECT_FALSE(Updated(ID_PARAGRAFO_TAB_LIMPAR)->isEnabled());
    EXPECT_FALSE(Updated(ID_EDITOR_PROCURAR_PROXIMO)->isEnabled());

    QTextBlockFormat tabs;
    tabs.setTabPositions({QTextOption::Tab(96, QTextOption::LeftTab), QTextOption::Tab(480, QTextOption::LeftTab)});
    // A cursor made from the document stands at its start, so the stops go to the first paragraph,
    // the only one here.
    QTextCursor(&m_doc->TextDocument()).mergeBlockFormat(tabs);
    Caret(0);  // nearer the first stop
    EXPECT_TRUE(m_router.Execute(ID_PARAGRAFO_TAB_LIMPAR));
    // The caret at the left edge is closer to 96 than to 480, so the single clear removes the stop
    // at 96 and leaves the other.
    const auto left = Block(0).blockFormat().tabPositions();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].position, 480.0);
    EXPECT_TRUE(m_router.Execute(ID_PARAGRAFO_TABS_LIMPAR));
    EXPECT_TRUE(Block(0).blockFormat().tabPositions().isEmpty());
    EXPECT_FALSE(Updated(ID_PARAGRAFO_TABS_LIMPAR)->isEnabled());

    // Stands in for an earlier search: the view reads the text to look for from this property.
    m_view->setProperty("ameldoLastFindText", QStringLiteral("um"));
    Caret(0);
    EXPECT_TRUE(m_router.Execute(ID_EDITOR_PROCURAR_PROXIMO));
    // In "a\tb um dois um" the tab counts as one character, so the two matches start at 4 and 12.
    // Each search goes on from the current match, forward to 12 and then back to 4.
    EXPECT_EQ(m_view->textCursor().selectionStart(), 4);
    EXPECT_TRUE(m_router.Execute(ID_EDITOR_PROCURAR_PROXIMO));
    EXPECT_EQ(m_view->textCursor().selectionStart(), 12);
    EXPECT_TRUE(m_router.Execute(ID_EDITOR_PROCURAR_ANTERIOR));
    EXPECT_EQ(m_view->textCursor().selectionStart(), 4);
    prompt->VerifyAllConsumed();
}

TEST_F(RemainingCommandsTest, APictureFileThatIsNoPictureIsRefused)
{
    ScopedPrompt prompt;
    const QString fake = m_dir.filePath(QStringLiteral("falsa.png"));
    {
        QFile file(fake);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The name ends in .png but the content is plain text, so the refusal has to come from
        // reading the file and not from its extension.
        file.write("isto nao e uma imagem");
    }
    SetText(QStringLiteral("x"));
    prompt->ExpectOpenFile(fake);
    // The message names the file without its folder, and it is queued after the file choice
    // because the two prompts come in that order.
    prompt->ExpectMessage(QStringLiteral("Não foi possível inserir a imagem \"falsa.png\""), UserPrompt::Answer::Ok);
    // The command counts as executed even though the picture is refused; the failure is told to
    // the user and not through the return value.
    EXPECT_TRUE(m_router.Execute(ID_EDITOR_IMAGEM_INSERIR));
    EXPECT_EQ(Text(), QStringLiteral("x"));
    // A refused picture must not leave the report marked as changed.
    EXPECT_FALSE(m_doc->TextDocument().isModified());
    // Cancelled: nothing asked, nothing changed.
    prompt->ExpectOpenFile(QString());
    // An empty path is how the file prompt reports a cancel. No message is queued for it, and the
    // command still counts as executed.
    EXPECT_TRUE(m_router.Execute(ID_EDITOR_IMAGEM_INSERIR));
    EXPECT_EQ(Text(), QStringLiteral("x"));
    prompt->VerifyAllConsumed();
}
