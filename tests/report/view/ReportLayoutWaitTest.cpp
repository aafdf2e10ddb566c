// A long report comes into its window a slice at a time: the window answers
// input while the rest is laid out, a place not yet laid out is laid out
// when the user goes there, and the page count shows when the layout ends.
#include "ReportViewFixture.h"

#include "document/CAmeldoDoc.h"
#include "core/rtf/Builder.h"
#include "support/report/ReportModelFixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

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
        largestStep = std::max(largestStep, now - m_last);
        m_last = now;
        if (m_view.LayoutInProgress())
            Post();
        return true;
    }

    int handled = 0;
    int handledWhileLayingOut = 0;
    int largestStep = 0;

private:
    CTerView& m_view;
    int m_last = 0;
};

class ReportLayoutWaitTest : public ReportViewTest
{
protected:
    // The long report opened as its file is, in a shown window.
    void OpenLongReport()
    {
        const QString path = Path(QStringLiteral("longo.rtf"));
        ASSERT_TRUE(WriteFile(path, LongReport()));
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
