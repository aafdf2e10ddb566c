// No report file holds the window: a file of hundreds of thousands of
// paragraphs is read and laid out in slices that return to the event loop,
// the size gate weighs paragraphs as well as bytes, and the work on other
// threads creates nothing that belongs to the window's thread.
#include "ReportViewFixture.h"

#include "core/rtf/Builder.h"
#include "document/CAmeldoDoc.h"
#include "report/rtfdoc/Reader.h"
#include "support/ScriptedPrompt.h"
#include "support/report/ReportModelFixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMutex>
#include <QMutexLocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace reportviewtest {
namespace {

// {\rtf1 and paragraphs empty paragraphs, as a damaged or hostile file may
// hold them.
QByteArray EmptyParagraphs(int paragraphs)
{
    return "{\\rtf1\\ansi " + QByteArray("\\par\n").repeated(paragraphs) + "}";
}

// The blocks laid out so far: the layout runs from the start in order, so
// the blocks with lines are a prefix of the text.
int LaidOutBlocks(const QTextDocument& text)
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
    return low;
}

// The user's input while the report comes in: a posted event, handled when
// the window next answers, and posted again until the page count shows.
class Probe : public QObject
{
public:
    Probe(CTerDoc& doc, CTerView*& view) : m_doc(doc), m_view(view) {}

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
        if (m_doc.Reading())
            ++handledWhileReading;
        if (m_view && !m_doc.Reading()) {
            const int now = LaidOutBlocks(*m_view->document());
            if (m_view->LayoutInProgress() && now < m_view->document()->blockCount()) {
                ++handledWhileLayingOut;
                editableWhileLayingOut = editableWhileLayingOut || !m_view->isReadOnly();
            }
            largestStep = std::max(largestStep, now - m_last);
            m_last = now;
        }
        if (!m_view || m_view->LayoutInProgress())
            Post();
        return true;
    }

    int handled = 0;
    int handledWhileReading = 0;
    int handledWhileLayingOut = 0;
    int largestStep = 0;
    bool editableWhileLayingOut = false;

private:
    CTerDoc& m_doc;
    CTerView*& m_view;
    int m_last = 0;
};

class ReportTrustLayout : public ReportViewTest
{
protected:
    void WaitForLayout()
    {
        // A generous limit, so that a fault fails instead of hanging.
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

TEST_F(ReportTrustLayout, TwoHundredThousandEmptyParagraphsComeInSlicesThatAnswerInput)
{
    constexpr int kParagraphs = 200'000;
    const QString path = Path(QStringLiteral("paragrafos.rtf"));
    ASSERT_TRUE(WriteFile(path, EmptyParagraphs(kParagraphs)));

    // The program's way: the window opens at once over the file being read.
    delete m_view.data();
    CTerView* view = nullptr;
    Probe probe(*m_doc, view);
    probe.Post();
    ASSERT_TRUE(m_doc->OpenInBackground(path));
    view = new CTerView(m_doc.get());
    m_view = view;
    int finished = 0;
    int pagesAtFinish = -1;
    QObject::connect(view, &CTerView::LayoutFinished, view, [&](int pages) {
        ++finished;
        pagesAtFinish = pages;
    });
    view->resize(800, 600);
    view->show();

    WaitForLayout();
    ASSERT_FALSE(view->LayoutInProgress());
    ASSERT_GE(view->document()->blockCount(), kParagraphs);
    EXPECT_EQ(LaidOutBlocks(*view->document()), view->document()->blockCount());

    // The input posted before the file was read was handled while it was
    // read, and again and again while it was laid out: no turn of the event
    // loop laid out more than a small share of the paragraphs.
    EXPECT_GE(probe.handledWhileReading, 1);
    EXPECT_GE(probe.handledWhileLayingOut, 20);
    EXPECT_LE(probe.largestStep, kParagraphs / 40);
    // An edit would have Qt lay out all the rest at once: the text takes
    // none until the layout ends.
    EXPECT_FALSE(probe.editableWhileLayingOut);
    EXPECT_FALSE(view->isReadOnly());

    // The page count comes once, at the end, and is the count that prints.
    EXPECT_EQ(finished, 1);
    const int pages = view->PageCount();
    EXPECT_EQ(pagesAtFinish, pages);
    EXPECT_EQ(PagesShown(), pages == 1 ? QStringLiteral("1 página") : QStringLiteral("%1 páginas").arg(pages));
}

// The rtf_io bench's table file, shorter: headings, then a sample table of
// rows of 9 cells.
QByteArray SampleTable(int rows)
{
    rtf::Builder b;
    b.InitSect();
    b.Margin(1134, 850, 567, 567, 567, 567);
    b.BeginSectText();
    for (int h = 1; h <= 5; ++h) {
        b.TextFont("Calibri", 12, rtf::Builder::kBold, 1);
        b.InsertUText(L"TABELA DE DADOS - AMOSTRA:");
        b.ResetTextProp();
        b.InsertText("\r\n");
    }
    for (int r = 0; r < rows; ++r) {
        b.BeginTableRow(0, 0, 1024, 0, 0);
        for (int c = 0; c < 9; ++c)
            b.NextCellInfo(1100, 0, 0, 0xFFFFFFu, 0, 0, 0, 0, 0);
        for (int c = 0; c < 9; ++c) {
            b.BeginCellText();
            b.InsertUText(std::to_wstring(r) + L"," + std::to_wstring(c));
            b.EndCellText();
        }
        b.EndTableRow();
    }
    return QByteArray::fromStdString(b.GetData());
}

// Painting and hovering while the rest is laid out ask for nothing the
// layout has not reached: a paint that asks where a paragraph lies lays the
// text out up to it, and the window waits for all of it.
TEST_F(ReportTrustLayout, PaintingAndHoveringLayNothingOutAheadOfTheLayout)
{
    const QString path = Path(QStringLiteral("tabela.rtf"));
    const QByteArray table = SampleTable(2500);
    ASSERT_GE(table.size(), CTerDoc::kBackgroundBytes);
    ASSERT_TRUE(WriteFile(path, table));
    delete m_view.data();
    ASSERT_TRUE(m_doc->OpenInBackground(path));
    m_view = new CTerView(m_doc.get());
    m_view->resize(800, 600);
    m_view->show();
    QElapsedTimer limit;
    limit.start();
    while (m_doc->Reading() && limit.elapsed() < 600'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    const int blocks = m_view->document()->blockCount();
    ASSERT_TRUE(m_view->LayoutInProgress());
    const int before = LaidOutBlocks(*m_view->document());
    ASSERT_LT(before, blocks / 2);

    // A paint of the whole window and the mouse over the text, in the
    // text's margin and on it.
    m_view->viewport()->repaint();
    for (const QPoint at : {QPoint(1, 300), QPoint(200, 300), QPoint(400, 590)}) {
        QMouseEvent move(QEvent::MouseMove, at, m_view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(m_view->viewport(), &move);
    }
    m_view->viewport()->repaint();
    EXPECT_LT(LaidOutBlocks(*m_view->document()), before + blocks / 10);

    WaitForLayout();
    EXPECT_EQ(LaidOutBlocks(*m_view->document()), blocks);
    // The pages were counted on a copy made a few table pieces at a time:
    // the count is still the count that prints.
    EXPECT_EQ(m_view->LaidOutPageCount(), m_view->PageCount());
}

// A file small on disk can hold millions of paragraphs or table rows, each
// of which costs layout time and memory: above a realistic report's count
// the user is asked, far above it the file is refused, before anything of
// it is read into the text.
TEST_F(ReportTrustLayout, TheGateWeighsParagraphsAndTableRows)
{
    ScopedPrompt prompt;
    const QString path = Path(QStringLiteral("paragrafos.rtf"));

    // 300,000 paragraphs and 300,000 table rows: asked; "Não" opens nothing.
    ASSERT_TRUE(WriteFile(path, "{\\rtf1\\ansi " + QByteArray("\\par\\row\n").repeated(300'000) + "}"));
    prompt->ExpectMessage(QStringLiteral("O relatório \"paragrafos.rtf\" tem 600.000 parágrafos e linhas de tabela, "
                                         "muito mais do que um relatório costuma ter"),
                          UserPrompt::Answer::No);
    {
        CTerDoc doc;
        EXPECT_FALSE(doc.OpenInBackground(path));
        EXPECT_TRUE(doc.GetPathName().isEmpty());
        EXPECT_TRUE(doc.TextDocument().isEmpty());
    }
    prompt->VerifyAllConsumed();

    // Far above: refused, with the count and the limit.
    ASSERT_TRUE(WriteFile(path, EmptyParagraphs(4'000'001)));
    prompt->ExpectMessage(QStringLiteral("Não foi possível abrir o arquivo \"%1\": o arquivo tem 4.000.001 parágrafos "
                                         "e linhas de tabela, e o limite para abrir um relatório é 4.000.000.")
                              .arg(path),
                          UserPrompt::Answer::Ok);
    {
        CTerDoc doc;
        EXPECT_FALSE(doc.OpenInBackground(path));
        EXPECT_TRUE(doc.TextDocument().isEmpty());
    }
    prompt->VerifyAllConsumed();

    // The words that only start like a paragraph's or a row's are not
    // counted: \\pard, \\rowd, an escaped backslash.
    EXPECT_EQ(rtf::Reader::ParagraphCount("{\\rtf1 \\pard a\\par \\trowd\\row \\\\par\\par}"), 3);
    EXPECT_EQ(rtf::Reader::ParagraphCount("linha\r\nlinha\rlinha\nfim"), 4);
}

// Qt's warning when an object is made on one thread as the child of an
// object of another: such an object is later used or deleted on the wrong
// thread.
QMutex g_warningsMutex;
QStringList g_threadWarnings;
QtMessageHandler g_previousHandler = nullptr;

void RecordThreadWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QStringLiteral("Cannot create children for a parent that is in a different thread"))) {
        const QMutexLocker lock(&g_warningsMutex);
        g_threadWarnings << message;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

class ReportTrustThreads : public ReportTrustLayout
{
protected:
    ReportTrustThreads()
    {
        g_threadWarnings.clear();
        g_previousHandler = qInstallMessageHandler(RecordThreadWarnings);
    }
    ~ReportTrustThreads() override { qInstallMessageHandler(g_previousHandler); }

    QStringList Warnings() const
    {
        const QMutexLocker lock(&g_warningsMutex);
        return g_threadWarnings;
    }
};

TEST_F(ReportTrustThreads, AFileReadAndItsPagesCountedOnOtherThreadsMakeNothingAcrossThreads)
{
    // Long enough to be read in the background; its pages are then counted
    // on a thread of their own, and again after an edit.
    const QString path = Path(QStringLiteral("longo.rtf"));
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < 20'000; ++i)
        rtf += "Linha " + QByteArray::number(i) + " do relat\\'f3rio\\par\n";
    rtf += "}";
    ASSERT_GE(rtf.size(), CTerDoc::kBackgroundBytes);
    ASSERT_TRUE(WriteFile(path, rtf));
    delete m_view.data();
    ASSERT_TRUE(m_doc->OpenInBackground(path));
    m_view = new CTerView(m_doc.get());
    m_view->resize(800, 600);
    m_view->show();
    WaitForLayout();
    ASSERT_GT(m_view->LaidOutPageCount(), 100);

    Type(QStringLiteral("x"));
    EXPECT_TRUE(m_doc->IsModified());
    // The edit is counted again once edits settle.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 2'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    WaitForLayout();
    EXPECT_GT(m_view->LaidOutPageCount(), 100);
    EXPECT_TRUE(Warnings().isEmpty()) << Warnings().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ReportTrustThreads, TheModelReportReadOnAnotherThreadMakesNothingAcrossThreads)
{
    CAmeldoDoc model{DocumentServices{}};
    FillGeneratedReportModel(model.m_Modelo, model.m_Dados, GeneratedReport{200, 5, 1, 2});
    m_view->show();
    m_view->StartModelReport(&model);
    WaitForLayout();
    EXPECT_GT(m_view->LaidOutPageCount(), 1);
    EXPECT_TRUE(Warnings().isEmpty()) << Warnings().join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace reportviewtest
