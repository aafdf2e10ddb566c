// A long report comes into its window a slice at a time: the window answers
// input while the rest is laid out, a place not yet laid out is laid out
// when the user goes there, and the page count shows when the layout ends.
#include "ReportViewFixture.h"

#include "document/CAmeldoDoc.h"
#include "core/rtf/Builder.h"
#include "support/report/ReportModelFixtures.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace reportviewtest {
namespace {

// 300 pages, each a heading, 40 lines of text, a small table and a page
// break: about 900,000 characters, far more than a screen.
QByteArray LongReport()
{
    rtf::Builder b;
    b.InitSect();
    b.Margin(1134, 850, 567, 567, 567, 567);
    b.BeginSectText();
    for (int page = 1; page <= 300; ++page) {
        b.TextFont("Calibri", 12, rtf::Builder::kBold, 1);
        b.InsertUText(L"RESULTADOS DA REGRESSÃO " + std::to_wstring(page));
        b.ResetTextProp();
        b.InsertText("\r\n");
        b.TextFont("Calibri", 10, 0, 0);
        for (int line = 0; line < 40; ++line) {
            b.InsertUText(L"Coeficiente " + std::to_wstring(line)
                          + L": 1.234,5678  t = 12,34  significância 0,01%  estimativa 98.765,43");
            b.InsertText("\r\n");
        }
        b.InsertBreak(2);
    }
    return QByteArray::fromStdString(b.GetData());
}

// A report whose one table is long: the residuals' listing of a large
// model, a heading and 2,000 rows of 13 numbers in ruled cells (about
// 400,000 characters, the table all but the whole text).
constexpr int kListingRows = 2000;

QByteArray LongTableReport()
{
    rtf::Builder b;
    b.InitSect();
    b.Margin(1134, 850, 567, 567, 567, 567);
    b.BeginSectText();
    b.TextFont("Calibri", 12, rtf::Builder::kBold, 1);
    b.InsertUText(L"LISTAGEM DOS RESÍDUOS");
    b.ResetTextProp();
    b.InsertText("\r\n");
    for (int row = 0; row < kListingRows; ++row) {
        b.BeginTableRow(0, 0, 1024, 0, 0);
        for (int column = 0; column < 13; ++column)
            b.NextCellInfo(780, 0, 0, rtf::Builder::kNoColour, 20, 20, 20, 20, 0);
        for (int column = 0; column < 13; ++column) {
            b.BeginCellText();
            b.TextFont("Calibri", 8, 0, 0);
            b.InsertUText(column == 0 ? std::to_wstring(row + 1) : L"-12.345,678");
            b.EndCellText();
        }
        b.EndTableRow();
    }
    b.TextFont("Calibri", 10, 0, 0);
    b.InsertUText(L"Fim da listagem");
    b.InsertText("\r\n");
    return QByteArray::fromStdString(b.GetData());
}

// The table rows laid out so far: a row is laid out once its last cell has
// lines (asked of the blocks, which lays nothing out).
int LaidOutRows(const QTextDocument& text)
{
    int rows = 0;
    for (QTextFrame* frame : text.rootFrame()->childFrames()) {
        const auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        for (int row = 0; row < table->rows(); ++row) {
            const QTextBlock block = text.findBlock(table->cellAt(row, table->columns() - 1).firstPosition());
            if (block.layout() && block.layout()->lineCount() > 0)
                ++rows;
        }
    }
    return rows;
}

// Where the view's layout has got to: it lays the text out from the start,
// in order, so the blocks with lines are a prefix of the text.
int LaidOutCharacters(const QTextDocument& text)
{
    int low = 0;
    int high = text.blockCount();
    while (low < high) {
        const int mid = (low + high) / 2;
        const QTextBlock block = text.findBlockByNumber(mid);
        if (block.layout() && block.layout()->lineCount() > 0)
            low = mid + 1;
        else
            high = mid;
    }
    if (low == 0)
        return 0;
    const QTextBlock last = text.findBlockByNumber(low - 1);
    return last.position() + last.length();
}

// The user's input while the report is laid out: a posted event, handled
// when the window next answers, and posted again.
class Probe : public QObject
{
public:
    explicit Probe(CTerView& view) : m_view(view) {}

    static QEvent::Type Type()
    {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    void Post() { QCoreApplication::postEvent(this, new QEvent(Type())); }

    bool event(QEvent* event) override
    {
        if (event->type() != Type())
            return QObject::event(event);
        ++handled;
        if (m_view.LayoutInProgress())
            ++handledWhileLayingOut;
        const int now = LaidOutCharacters(*m_view.document());
        const bool moved = now != m_last;
        largestStep = std::max(largestStep, now - m_last);
        m_last = now;
        if (countRows && moved) {
            const int rows = LaidOutRows(*m_view.document());
            largestRowStep = std::max(largestRowStep, rows - m_lastRows);
            m_lastRows = rows;
        }
        if (m_view.LayoutInProgress())
            Post();
        return true;
    }

    int handled = 0;
    int handledWhileLayingOut = 0;
    int largestStep = 0;
    bool countRows = false;
    int largestRowStep = 0;

private:
    CTerView& m_view;
    int m_last = 0;
    int m_lastRows = 0;
};

class ReportLayoutWaitTest : public ReportViewTest
{
protected:
    // The long report opened as its file is, in a shown window.
    void OpenLongReport(const QByteArray& rtf = LongReport())
    {
        const QString path = Path(QStringLiteral("longo.rtf"));
        ASSERT_TRUE(WriteFile(path, rtf));
        delete m_view.data();
        ASSERT_TRUE(m_doc->OnOpenDocument(path));
        m_view = new CTerView(m_doc.get());
        m_view->resize(800, 600);
        m_view->show();
    }

    // The event loop until the layout ends (or a generous limit, so that a
    // fault fails instead of hanging).
    void WaitForLayout()
    {
        QElapsedTimer limit;
        limit.start();
        while (m_view->LayoutInProgress() && limit.elapsed() < 600'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    QString PagesShown() const
    {
        const auto* label = m_view->findChild<QLabel*>(QStringLiteral("reportPages"));
        return label && label->isVisible() ? label->text() : QString();
    }
};

TEST_F(ReportLayoutWaitTest, AnswersInputWhileTheRestIsLaidOutAndShowsThePageCountAtTheEnd)
{
    OpenLongReport();
    const int length = m_view->document()->characterCount();
    ASSERT_GT(length, 700'000);
    ASSERT_TRUE(m_view->LayoutInProgress());

    // A key press and the probe, posted at once: both are handled while
    // most of the report is still to be laid out.
    QCoreApplication::postEvent(m_view, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
    Probe probe(*m_view);
    probe.Post();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_GE(probe.handled, 1);
    EXPECT_GT(m_view->textCursor().blockNumber(), 0) << "the key press waited for the layout";
    EXPECT_TRUE(m_view->LayoutInProgress());
    EXPECT_LT(LaidOutCharacters(*m_view->document()), length / 2);
    EXPECT_EQ(PagesShown(), QStringLiteral("Paginando o relatório…"));

    WaitForLayout();
    ASSERT_FALSE(m_view->LayoutInProgress());
    // No turn of the event loop laid out more than a tenth of the report:
    // input never waited for a long stretch of it.
    EXPECT_LE(probe.largestStep, length / 10);
    EXPECT_GE(probe.handledWhileLayingOut, 10);
    EXPECT_EQ(LaidOutCharacters(*m_view->document()), length);

    // The count shown is the count that prints.
    const int pages = m_view->PageCount();
    EXPECT_GE(pages, 300);
    EXPECT_EQ(m_view->LaidOutPageCount(), pages);
    EXPECT_EQ(PagesShown(), QStringLiteral("%1 páginas").arg(pages));
}

TEST_F(ReportLayoutWaitTest, ALongTableIsLaidOutAFewRowsAtATimeAndSavesAsOneTable)
{
    const QByteArray rtf = LongTableReport();
    OpenLongReport(rtf);
    ASSERT_TRUE(m_view->LayoutInProgress());
    Probe probe(*m_view);
    probe.countRows = true;
    probe.Post();
    WaitForLayout();
    ASSERT_FALSE(m_view->LayoutInProgress());
    ASSERT_EQ(LaidOutRows(*m_view->document()), kListingRows);
    // Input never waited for a long stretch of the table (Qt lays a table
    // out whole: a turn that met the listing as one table laid out all of
    // its rows).
    EXPECT_LE(probe.largestRowStep, kListingRows / 4);
    EXPECT_GE(probe.handledWhileLayingOut, 4);
    EXPECT_EQ(PagesShown(), QStringLiteral("%1 páginas").arg(m_view->PageCount()));

    // It looks as one table: every row one row's height below the one
    // before, give or take a pixel where two pieces meet (Qt gives a table's
    // outer rule its whole width and a rule two rows share half of each, so
    // a joint adds a pixel; joined as two plain tables it added two, and
    // drew a double rule).
    QAbstractTextDocumentLayout* layout = m_view->document()->documentLayout();
    std::vector<double> tops;
    int joints = -1;
    for (QTextFrame* frame : m_view->document()->rootFrame()->childFrames()) {
        if (const auto* table = qobject_cast<QTextTable*>(frame)) {
            ++joints;
            for (int row = 0; row < table->rows(); ++row)
                tops.push_back(layout->blockBoundingRect(m_view->document()->findBlock(table->cellAt(row, 0).firstPosition())).top());
        }
    }
    ASSERT_EQ(tops.size(), std::size_t{kListingRows});
    const double pitch = tops[1] - tops[0];
    double extra = 0;
    for (std::size_t row = 2; row < tops.size(); ++row) {
        ASSERT_GE(tops[row] - tops[row - 1], pitch - 0.01) << "row " << row + 1;
        extra += tops[row] - tops[row - 1] - pitch;
    }
    EXPECT_LE(extra, 1.01 * joints) << "more than a pixel a joint";

    // And saves as one: 2,000 rows one after another, no paragraph between
    // them, the text around them as it was.
    const std::string saved = m_view->FetchRtf().toStdString();
    const std::size_t first = saved.find("\\trowd");
    const std::size_t last = saved.rfind("\\row");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(saved.substr(first, last - first).find("\\par\n"), std::string::npos);
    std::size_t rows = 0;
    for (std::size_t at = saved.find("\\row\n"); at != std::string::npos; at = saved.find("\\row\n", at + 1))
        ++rows;
    EXPECT_EQ(rows, std::size_t{kListingRows});
    // Every cell keeps its four rules, the rows after a joint too.
    for (const char* rule : {"\\clbrdrl", "\\clbrdrr", "\\clbrdrt", "\\clbrdrb"}) {
        std::size_t count = 0;
        for (std::size_t at = saved.find(rule); at != std::string::npos; at = saved.find(rule, at + 1))
            ++count;
        EXPECT_EQ(count, std::size_t{13 * kListingRows}) << rule;
    }
    CTerDoc again;
    const QString copy = Path(QStringLiteral("copia.rtf"));
    ASSERT_TRUE(WriteFile(copy, m_view->FetchRtf()));
    ASSERT_TRUE(again.OnOpenDocument(copy));
    EXPECT_EQ(CTerView(&again).FetchRtf(), m_view->FetchRtf());
    EXPECT_TRUE(PlainText(again).startsWith(QStringLiteral("LISTAGEM DOS RESÍDUOS")));
}

TEST_F(ReportLayoutWaitTest, TheLongTableCopiesAndTakesTheCaretAsOneTable)
{
    OpenLongReport(LongTableReport());
    WaitForLayout();

    // Copied as text: one line per cell, no empty line inside the table.
    m_view->selectAll();
    m_view->copy();
    const QString text = QApplication::clipboard()->text();
    const qsizetype first = text.indexOf(QStringLiteral("\n1\n"));
    const qsizetype last = text.lastIndexOf(QStringLiteral("-12.345,678"));
    ASSERT_GE(first, 0);
    EXPECT_FALSE(text.mid(first + 1, last - first).contains(QStringLiteral("\n\n")));
    EXPECT_EQ(text.count(QStringLiteral("-12.345,678")), 12 * kListingRows);

    // The caret goes from a row to the next and back with the arrow keys,
    // wherever the rows were joined.
    QTextCursor caret(m_view->document());
    caret.movePosition(QTextCursor::Start);
    caret.movePosition(QTextCursor::NextBlock);
    ASSERT_NE(caret.currentTable(), nullptr);
    for (int row = 1; row + caret.currentTable()->rows() <= kListingRows;) {
        QTextTable* table = caret.currentTable();
        row += table->rows();
        caret.setPosition(table->lastPosition());
        m_view->setTextCursor(caret);
        QTest::keyClick(m_view, Qt::Key_Right);
        const QTextCursor below = m_view->textCursor();
        ASSERT_NE(below.currentTable(), nullptr) << "row " << row;
        EXPECT_EQ(below.currentTable()->cellAt(below).column(), 0) << "row " << row;
        QTest::keyClick(m_view, Qt::Key_Left);
        ASSERT_EQ(m_view->textCursor().currentTable(), table) << "row " << row;
        caret.setPosition(below.position());
    }
}

TEST_F(ReportLayoutWaitTest, GoingToTheEndLaysTheRestOutFirst)
{
    OpenLongReport();
    const int length = m_view->document()->characterCount();
    QCoreApplication::processEvents();
    ASSERT_LT(LaidOutCharacters(*m_view->document()), length / 2);

    QCoreApplication::postEvent(m_view, new QKeyEvent(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_view->textCursor().position(), length - 1);
    EXPECT_EQ(LaidOutCharacters(*m_view->document()), length);
    EXPECT_GT(m_view->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(m_view->cursorRect().intersects(m_view->viewport()->rect()));

    WaitForLayout();
    EXPECT_EQ(PagesShown(), QStringLiteral("%1 páginas").arg(m_view->PageCount()));
}

TEST_F(ReportLayoutWaitTest, ALongFileOpensAtOnceAndItsTextArrivesUnchanged)
{
    const QString path = Path(QStringLiteral("longo.rtf"));
    ASSERT_TRUE(WriteFile(path, LongReport()));
    CTerDoc direct;
    ASSERT_TRUE(direct.OnOpenDocument(path));

    delete m_view.data();
    ASSERT_TRUE(m_doc->OpenInBackground(path));
    m_view = new CTerView(m_doc.get());
    m_view->resize(800, 600);
    m_view->show();
    EXPECT_TRUE(m_doc->Reading());
    EXPECT_TRUE(m_view->LayoutInProgress());
    EXPECT_EQ(PagesShown(), QStringLiteral("Lendo o relatório…"));
    EXPECT_EQ(m_doc->GetTitle(), QStringLiteral("longo.rtf"));

    Probe probe(*m_view);
    probe.Post();
    QCoreApplication::processEvents();
    EXPECT_EQ(probe.handled, 1);
    EXPECT_TRUE(m_view->LayoutInProgress());

    WaitForLayout();
    ASSERT_FALSE(m_doc->Reading());
    EXPECT_EQ(m_view->document(), &m_doc->TextDocument());
    EXPECT_FALSE(m_view->isReadOnly());
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(PlainText(*m_doc), PlainText(direct));
    EXPECT_EQ(m_view->FetchRtf(), CTerView(&direct).FetchRtf());
    EXPECT_EQ(PagesShown(), QStringLiteral("%1 páginas").arg(m_view->PageCount()));
}

TEST_F(ReportLayoutWaitTest, TheModelReportReadInTheBackgroundIsTheReportWrittenAtOnce)
{
    CAmeldoDoc model{DocumentServices{}};
    FillGeneratedReportModel(model.m_Modelo, model.m_Dados, GeneratedReport{200, 5, 1, 2});
    CTerDoc direct;
    direct.OnNewDocument();
    CTerView written(&direct);
    written.WriteModelReport(&model);

    m_view->show();
    m_view->StartModelReport(&model);
    EXPECT_TRUE(m_view->LayoutInProgress());
    EXPECT_EQ(PagesShown(), QStringLiteral("Lendo o relatório…"));
    WaitForLayout();
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view->textCursor().position(), 0);
    EXPECT_EQ(m_view->FetchRtf(), written.FetchRtf());
    EXPECT_EQ(m_doc->m_PageSetup.headerText, direct.m_PageSetup.headerText);
    EXPECT_EQ(PagesShown(), QStringLiteral("%1 páginas").arg(m_view->PageCount()));
}

} // namespace
} // namespace reportviewtest
