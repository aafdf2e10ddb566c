// The report editor's command table through the command router, with the
// view active in its report frame inside a main window.

#include "ReportViewFixture.h"

#include "../../core/rtf/SampleDocument.h"
#include "../rtfdoc/RtfDocFixtures.h"
#include "app/CDocChildFrame.h"
#include "report/view/InsertTableDialog.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "support/FakeShell.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <functional>
#include <vector>

using namespace reportviewtest;

namespace {

// The enabled and checked state that one router action must show once a step has run and UpdateAll
// has been called.
struct State
{
    quint16 id;
    bool enabled;
    bool checked;
};

// One row of the command table. The rows run in order on the same document, so a row with an empty
// `before` starts from what the row above it left: "bold again" switches off the bold that "bold"
// set. An empty `after` leaves only the return value and the states to check.
struct Step
{
    const char* name;
    std::function<void()> before;  // the start state
    quint16 id;
    bool runs;                      // what Execute returns
    std::function<void()> after;    // checks of the document
    std::vector<State> states;      // after UpdateAll
};

// Writes two consecutive rows of two cells with the RTF builder; the paste step expects them to
// arrive as a single 2 x 2 table.
QByteArray TwoByTwoTableRtf()
{
    rtf::Builder b;
    b.InitSect();
    b.BeginSectText();
    b.ResetTextProp();
    rtftest::SampleRow(b, {L"A1", L"B1"}, 0, {});
    rtftest::SampleRow(b, {L"A2", L"B2"}, 0, {});
    const std::string rtf = b.GetData();
    // The size is passed explicitly and the bytes are copied, so the result outlives the local
    // string.
    return QByteArray(rtf.data(), static_cast<qsizetype>(rtf.size()));
}

// Puts data of one format on the clipboard, with plain text beside it only when `text` is not
// empty. The table step gives no text, so its paste has nothing but the RTF to work from.
void SetClipboard(const QString& mime, const QByteArray& data, const QString& text = {})
{
    auto* mimeData = new QMimeData;
    mimeData->setData(mime, data);
    if (!text.isEmpty())
        mimeData->setText(text);
    // The clipboard takes ownership of the object, so it must not be deleted here.
    QApplication::clipboard()->setMimeData(mimeData);
}

class ReportCommandsTest : public ReportViewTest
{
protected:
    // Both fakes are given the address of the same log, which is declared ahead of them and so is
    // destroyed after them.
    ReportCommandsTest() : m_app("app", &m_log), m_main("main", &m_log)
    {
        m_router.SetApplication(&m_app);
        m_router.SetMainFrame(&m_main);
        m_frame = new CDocChildFrame(m_doc.get());
        m_frame->SetView(m_view);
        // The area takes ownership of the frame, which is why m_frame is a plain pointer that
        // nothing here deletes.
        m_main.Area()->addSubWindow(m_frame);
        m_main.show();
        m_frame->show();
        m_main.Area()->setActiveSubWindow(m_frame);
    }

    // QTextCursor::charFormat() gives the format of the character before the cursor, hence the +
    // 1. For "abc", Format(1) puts the cursor at 2 and reads the "b".
    QTextCharFormat Format(int position) const
    {
        QTextCursor cursor(&m_doc->TextDocument());
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }

    CallLog m_log;
    CommandRouter m_router;
    FakeApplication m_app;
    FakeMainFrame m_main;
    CDocChildFrame* m_frame = nullptr;
};

} // namespace

// Each row prepares the document, runs one command by its id, then checks the return value, the
// document and the states of the actions. Rows lean on earlier ones, so moving or removing one can
// break those after it.
TEST_F(ReportCommandsTest, CommandTableThroughTheRouter)
{
    ScopedPrompt prompt;
    QTextDocument& doc = m_doc->TextDocument();
    auto abcSelected = [this] {
        SetText(QStringLiteral("abc"));
        Select(0, 3);
    };
    auto text = [&doc] { return doc.toPlainText(); };
    // The application gets a handler for this id so that the empty log in the print setup row
    // means something: Execute returns true there without the application having logged anything.
    m_app.handlers.Handle(ID_FILE_PRINT_SETUP);
    // Filled by the paste special step and compared by the undo step that follows it.
    QString beforePaste;

    const std::vector<Step> steps = {
        {"bold", abcSelected, ID_FONTE_NEGRITO, true,
         [&] { EXPECT_EQ(Format(1).fontWeight(), QFont::Bold); }, {{ID_FONTE_NEGRITO, true, true}}},
        {"bold again", {}, ID_FONTE_NEGRITO, true,
         [&] { EXPECT_EQ(Format(1).fontWeight(), QFont::Normal); }, {{ID_FONTE_NEGRITO, true, false}}},
        {"italic", {}, ID_FONTE_ITALICO, true, [&] { EXPECT_TRUE(Format(1).fontItalic()); },
         {{ID_FONTE_ITALICO, true, true}, {ID_FONTE_SUBLINHADO, true, false}}},
        {"superscript excludes subscript", [this] { m_router.Execute(ID_FONTE_SUBSCRITO); }, ID_FONTE_SOBRESCRITO,
         true, [&] { EXPECT_EQ(Format(1).verticalAlignment(), QTextCharFormat::AlignSuperScript); },
         {{ID_FONTE_SOBRESCRITO, true, true}, {ID_FONTE_SUBSCRITO, true, false}}},
        {"centre", {}, ID_PARAGRAFO_CENTRO, true,
         [&] { EXPECT_EQ(doc.firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter); },
         {{ID_PARAGRAFO_CENTRO, true, true}, {ID_PARAGRAFO_CENTRALIZAR, true, true}, {ID_PARAGRAFO_ESQUERDA, true, false}}},
        {"centre by its second id", [this] { m_router.Execute(ID_PARAGRAFO_DIREITA); }, ID_PARAGRAFO_CENTRALIZAR,
         true, {}, {{ID_PARAGRAFO_CENTRO, true, true}, {ID_PARAGRAFO_CENTRALIZAR, true, true},
                    {ID_PARAGRAFO_DIREITA, true, false}}},
        {"bullets on", {}, ID_PARAGRAFO_MARCADORES, true,
         [&] {
             // ASSERT leaves only this lambda, which is enough to keep the next line from using a
             // null list; the states of the row are still checked.
             ASSERT_NE(doc.firstBlock().textList(), nullptr);
             EXPECT_EQ(doc.firstBlock().textList()->format().style(), QTextListFormat::ListDisc);
         },
         {{ID_PARAGRAFO_MARCADORES, true, true}}},
        {"bullets off", {}, ID_PARAGRAFO_MARCADORES, true,
         [&] { EXPECT_EQ(doc.firstBlock().textList(), nullptr); }, {{ID_PARAGRAFO_MARCADORES, true, false}}},
        {"cut", abcSelected, ID_EDIT_CUT, true,
         [&] {
             // The cut must offer plain text and RTF together. The "paste" row then relies on this
             // clipboard content to bring "abc" back.
             EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("abc"));
             EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("text/rtf")));
             EXPECT_EQ(text(), QString());
         },
         {{ID_EDIT_CUT, false, false}, {ID_EDIT_COPY, false, false}, {ID_EDIT_PASTE, true, false}}},
        {"paste", {}, ID_EDIT_PASTE, true, [&] { EXPECT_EQ(text(), QStringLiteral("abc")); }, {}},
        {"paste of an RTF table", [] { SetClipboard(QStringLiteral("text/rtf"), TwoByTwoTableRtf()); },
         ID_EDIT_PASTE, true,
         [&] {
             const auto tables = rtfdoctest::Tables(doc);
             ASSERT_EQ(tables.size(), 1u);
             EXPECT_EQ(tables[0]->rows(), 2);
             EXPECT_EQ(tables[0]->columns(), 2);
             // Cells count from zero, so (1, 1) is the second row and second column.
             EXPECT_EQ(rtfdoctest::CellText(tables[0], 1, 1), QStringLiteral("B2"));
         },
         {}},
        {"paste special of bold HTML",
         [&] {
             SetText(QStringLiteral("x "));
             beforePaste = text();
             auto* mime = new QMimeData;
             // The clipboard offers the word both as bold HTML and as plain text, so the result
             // shows which formatting was kept.
             mime->setHtml(QStringLiteral("<b>negrito</b>"));
             mime->setText(QStringLiteral("negrito"));
             QApplication::clipboard()->setMimeData(mime);
         },
         ID_EDIT_PASTE_SPECIAL, true,
         [&] {
             EXPECT_EQ(text(), QStringLiteral("x negrito"));
             // In "x negrito" position 4 is the "g", well inside the pasted word; it must not be
             // bold although the HTML was.
             EXPECT_EQ(Format(4).fontWeight(), QFont::Normal);
         },
         {{ID_EDIT_UNDO, true, false}, {ID_TABELA_NOVA, true, false}}},
        {"undo", {}, ID_EDIT_UNDO, true, [&] { EXPECT_EQ(text(), beforePaste); }, {}},
        {"text colour",
         [&] {
             abcSelected();
             m_view->m_crTextColor = Rgb(192, 0, 0);
         },
         ID_COR_FONTE, true, [&] { EXPECT_EQ(Format(1).foreground().color(), QColor(192, 0, 0)); },
         {{ID_COR_FONTE, true, false}, {ID_COR_BOTAO_1, true, true}}},
        {"background removed",
         [&] {
             // A yellow background is applied first, so that the step, run with kNoBackColor, has
             // something to remove.
             m_view->m_crBackColor = Rgb(255, 255, 0);
             m_view->SendControlCommand(ID_COR_FUNDO);
             EXPECT_EQ(Format(1).background().color(), QColor(255, 255, 0));
             m_view->m_crBackColor = kNoBackColor;
         },
         ID_COR_FUNDO, true,
         [&] {
             // The property itself must be gone, not merely set to another colour. The text colour
             // from the row before must survive.
             EXPECT_FALSE(Format(1).hasProperty(QTextFormat::BackgroundBrush));
             EXPECT_EQ(Format(1).foreground().color(), QColor(192, 0, 0));
         },
         {{ID_COR_FUNDO, true, false}}},
        {"indent twice", [this] { m_router.Execute(ID_PARAGRAFO_RECUO_MAIS); }, ID_PARAGRAFO_RECUO_MAIS, true,
         [&] { EXPECT_EQ(m_view->LeftIndentTwips(), 1440); }, {{ID_PARAGRAFO_RECUO_MENOS, true, false}}},
        {"outdent three times",
         [this] {
             // Two outdents use up the 1440 twips left by "indent twice". The third, run by the
             // step itself, finds the indent at 0, so Execute returns false.
             m_router.Execute(ID_PARAGRAFO_RECUO_MENOS);
             m_router.Execute(ID_PARAGRAFO_RECUO_MENOS);
         },
         ID_PARAGRAFO_RECUO_MENOS, false, [&] { EXPECT_EQ(m_view->LeftIndentTwips(), 0); },
         {{ID_PARAGRAFO_RECUO_MENOS, false, false}, {ID_PARAGRAFO_RECUO_MAIS, true, false}}},
        {"insert table dialog",
         [&] {
             SetText(QString());
             // The answer is queued before the command runs, because the dialog is handled while
             // Execute is still in progress. The returned value stands as the dialog's result.
             prompt->ExpectDialog([](QDialog& dialog) {
                 auto* table = qobject_cast<InsertTableDialog*>(&dialog);
                 // ASSERT needs a function returning void, and this lambda returns int; hence
                 // EXPECT followed by a test for null.
                 EXPECT_NE(table, nullptr);
                 if (table) {
                     EXPECT_EQ(table->Rows(), 3);
                     EXPECT_EQ(table->Columns(), 2);
                     // The starting 3 x 2 becomes 2 x 3, so a table made from the unchanged
                     // values, or with rows and columns swapped, would fail the checks.
                     table->SetSize(2, 3);
                 }
                 return int(QDialog::Accepted);
             });
         },
         ID_TABELA_INSERIR_DIALOGO, true,
         [&] {
             const auto tables = rtfdoctest::Tables(doc);
             ASSERT_EQ(tables.size(), 1u);
             EXPECT_EQ(tables[0]->rows(), 2);
             EXPECT_EQ(tables[0]->columns(), 3);
         },
         {{ID_TABELA_NOVA, false, false}}},
        {"normal",
         [&] {
             abcSelected();
             m_router.Execute(ID_FONTE_NEGRITO);
             m_router.Execute(ID_FONTE_SUBLINHADO);
         },
         ID_FONTE_LIMPAR, true,
         [&] {
             EXPECT_EQ(Format(1).fontWeight(), QFont::Normal);
             EXPECT_FALSE(Format(1).fontUnderline());
         },
         {{ID_FONTE_NEGRITO, true, false}, {ID_FONTE_SUBLINHADO, true, false}}},
        {"select all", [&] { SetText(QStringLiteral("um dois")); }, ID_EDITOR_SELECIONAR_TUDO, true,
         [&] { EXPECT_EQ(m_view->textCursor().selectedText(), QStringLiteral("um dois")); },
         {{ID_EDIT_COPY, true, false}}},
        {"print setup does nothing in a report", {}, ID_FILE_PRINT_SETUP, true,
         [&] { EXPECT_TRUE(m_log.empty()); }, {{ID_FILE_PRINT_SETUP, true, false}, {ID_IR_PARA, true, false}}},
        {"an id without an action", {}, 53680, false, {}, {{53680, false, false}}},
    };

    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Calling an empty std::function throws, so both optional functions are tested first.
        if (step.before)
            step.before();
        EXPECT_EQ(m_router.Execute(step.id), step.runs);
        if (step.after)
            step.after();
        // The actions are requested before UpdateAll, so that they exist when it sets the states
        // read below.
        for (const State& state : step.states)
            m_router.Action(state.id);  // as the ribbon's controls hold them
        m_router.UpdateAll();
        for (const State& state : step.states) {
            QAction* action = m_router.Action(state.id);
            EXPECT_EQ(action->isEnabled(), state.enabled) << state.id;
            EXPECT_EQ(action->isChecked(), state.checked) << state.id;
        }
    }
    // Fails if the insert table command never opened its dialog.
    prompt->VerifyAllConsumed();
}

// The ribbon follows the caret without a command being run.
TEST_F(ReportCommandsTest, StatesFollowTheCaret)
{
    // The actions are fetched once and then only read, with no call to UpdateAll anywhere in the
    // test.
    QAction* copy = m_router.Action(ID_EDIT_COPY);
    QAction* bold = m_router.Action(ID_FONTE_NEGRITO);
    SetText(QStringLiteral("abc def"));
    Select(0, 3);
    m_router.Execute(ID_FONTE_NEGRITO);
    // An empty selection before the "d": there is nothing to copy, and the character before the
    // caret is the space, which is not bold.
    Select(4, 4);
    // Pending events are processed before the states are read, so an update that waits for the
    // event loop still counts.
    QCoreApplication::processEvents();
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_FALSE(bold->isChecked());
    // "ab" lies wholly inside the bold word, so both states must come back on.
    Select(0, 2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_TRUE(bold->isChecked());
}
