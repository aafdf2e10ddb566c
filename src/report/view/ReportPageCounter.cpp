#include "report/view/ReportPageCounter.h"

#include "report/view/ReportPagePrinter.h"

#include <QAbstractTextDocumentLayout>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>

#include <algorithm>
#include <utility>

namespace {

// Characters laid out between two looks at the cancel flag.
constexpr int kStep = 16 * 1024;

} // namespace

// What a count's thread owns: its copy of the text until it starts, its
// printer, and its answer.
struct ReportPageCounter::Job {
    std::unique_ptr<QTextDocument> text;
    std::unique_ptr<QPrinter> printer;
    rtf::PageSetup page;
    QString title;
    int pages = 0;
};

ReportPageCounter::ReportPageCounter(QObject* parent) : QObject(parent) {}

ReportPageCounter::~ReportPageCounter()
{
    Cancel();
    for (QThread* thread : m_retired) {
        thread->wait();
        delete thread;
    }
}

void ReportPageCounter::Start(const QTextDocument& text, const rtf::PageSetup& page, const QString& title,
                              const QPrinter& like)
{
    Cancel();
    auto job = std::make_shared<Job>();
    job->text.reset(text.clone());
    job->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    job->printer->setOutputFormat(like.outputFormat());
    if (like.outputFormat() == QPrinter::NativeFormat)
        job->printer->setPrinterName(like.printerName());
    job->printer->setPageLayout(like.pageLayout());
    job->printer->setResolution(like.resolution());
    job->page = page;
    job->title = title;
    auto cancel = std::make_shared<std::atomic_bool>(false);

    QThread* thread = QThread::create([job, cancel] {
        // Everything the layout makes is made and deleted on this thread.
        ReportPagePrinter pages(std::move(job->text), job->page, job->title, *job->printer);
        QTextDocument& laid = pages.LayoutDocument();
        QAbstractTextDocumentLayout* layout = laid.documentLayout();
        const int end = laid.characterCount();
        for (int at = 0; at < end && !*cancel; at += kStep)
            layout->blockBoundingRect(laid.findBlock(std::min(end - 1, at)));
        if (!*cancel)
            job->pages = pages.PageCount();
    });
    // The copy is laid out on the counting thread, so it belongs there.
    job->text->moveToThread(thread);
    connect(thread, &QThread::finished, this, [this, thread, job, cancel] {
        if (thread == m_current) {
            m_current = nullptr;
            m_cancel.reset();
        }
        std::erase(m_retired, thread);
        thread->deleteLater();
        if (!*cancel)
            emit Counted(job->pages);
    });
    m_current = thread;
    m_cancel = cancel;
    thread->start();
}

void ReportPageCounter::Cancel()
{
    if (!m_current)
        return;
    *m_cancel = true;
    Retire(m_current);
    m_current = nullptr;
    m_cancel.reset();
}

void ReportPageCounter::Retire(QThread* thread)
{
    m_retired.push_back(thread);
}
