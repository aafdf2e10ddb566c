#include "report/view/ReportPageCounter.h"

#include "report/view/ReportPagePrinter.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextOption>
#include <QThread>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <utility>

namespace {

// Characters laid out between two looks at the cancel flag.
constexpr int kStep = 16 * 1024;

} // namespace

// What a count's thread owns: the text to copy, its printer, and its answer.
//
// The copy is made in two halves, as QTextDocument::clone makes it: the text
// taken out as a fragment here, on the text's thread, and put into a new
// document on the counting thread, with the settings clone copies. Each half
// of a long report takes a fifth of a second; the window waits for one.
struct ReportPageCounter::Job {
    QTextDocumentFragment fragment;
    QTextFrameFormat root;
    QFont font;
    QTextOption option;
    qreal indent = 0;
    QString styleSheet;
    QString titleInfo;
    QString url;
    QSizeF pageSize;
    std::vector<std::pair<QUrl, QVariant>> images;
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
    job->fragment = QTextDocumentFragment(&text);
    job->root = text.rootFrame()->frameFormat();
    job->font = text.defaultFont();
    job->option = text.defaultTextOption();
    job->indent = text.indentWidth();
    job->styleSheet = text.defaultStyleSheet();
    job->titleInfo = text.metaInformation(QTextDocument::DocumentTitle);
    job->url = text.metaInformation(QTextDocument::DocumentUrl);
    job->pageSize = text.pageSize();
    for (const QTextFormat& format : text.allFormats()) {
        if (format.isImageFormat()) {
            const QUrl name(format.toImageFormat().name());
            const QVariant image = text.resource(QTextDocument::ImageResource, name);
            if (image.isValid())
                job->images.emplace_back(name, image);
        }
    }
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
        // Everything the layout makes is made and deleted on this thread;
        // the fragment is only read here, and freed on the text's thread.
        auto copy = std::make_unique<QTextDocument>();
        for (const auto& [name, image] : job->images)
            copy->addResource(QTextDocument::ImageResource, name, image);
        copy->setDefaultStyleSheet(job->styleSheet);
        copy->setDefaultFont(job->font);
        copy->setDefaultTextOption(job->option);
        copy->setIndentWidth(job->indent);
        QTextCursor(copy.get()).insertFragment(job->fragment);
        copy->rootFrame()->setFrameFormat(job->root);
        copy->setMetaInformation(QTextDocument::DocumentTitle, job->titleInfo);
        copy->setMetaInformation(QTextDocument::DocumentUrl, job->url);
        copy->setPageSize(job->pageSize);
        ReportPagePrinter pages(std::move(copy), job->page, job->title, *job->printer);
        QTextDocument& laid = pages.LayoutDocument();
        QAbstractTextDocumentLayout* layout = laid.documentLayout();
        const int end = laid.characterCount();
        for (int at = 0; at < end && !*cancel; at += kStep)
            layout->blockBoundingRect(laid.findBlock(std::min(end - 1, at)));
        if (!*cancel)
            job->pages = pages.PageCount();
    });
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
