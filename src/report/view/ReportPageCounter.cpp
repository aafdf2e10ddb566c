#include "report/view/ReportPageCounter.h"

#include "report/rtfdoc/FormatProperties.h"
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
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <utility>

namespace {

// Characters laid out between two looks at the cancel flag.
constexpr int kStep = 16 * 1024;

// The empty paragraph between two pieces of one long table: a slice may end
// after the piece before it, and the next start with the piece after it.
bool Joint(const QTextDocument& text, const QTextBlock& block)
{
    return block.blockFormat().boolProperty(rtf::kTableJoint) && QTextCursor(block).currentFrame() == text.rootFrame();
}

// Where a slice of the copy may end, just before block: between two
// paragraphs of the text itself (a table is copied whole), so that the
// next slice starts with the plain paragraph break before block and gives
// block its own format.
bool SliceBoundary(const QTextDocument& text, const QTextBlock& block)
{
    if (!block.isValid() || block.position() == 0)
        return false;
    if (Joint(text, block))
        return true;
    if (text.characterAt(block.position() - 1) != QChar(QChar::ParagraphSeparator))
        return false;
    const QTextCursor at(block);
    const QTextCursor before(block.previous());
    return at.currentFrame() == text.rootFrame() && before.currentFrame() == text.rootFrame();
}

} // namespace

// What a count's thread owns: the copy of the text, its printer, and its
// answer. The copy is made on the text's thread and moved to the counting
// thread before it starts; it is deleted there.
struct ReportPageCounter::Job {
    std::unique_ptr<QTextDocument> copy;
    QTextFrameFormat root;
    QString titleInfo;
    QString url;
    QSizeF pageSize;
    std::unique_ptr<QPrinter> printer;
    rtf::PageSetup page;
    QString title;
    int pages = 0;
};

ReportPageCounter::ReportPageCounter(QObject* parent) : QObject(parent)
{
    m_copying.setInterval(0);
    connect(&m_copying, &QTimer::timeout, this, &ReportPageCounter::CopyStep);
}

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
    // The settings QTextDocument::clone copies.
    job->copy = std::make_unique<QTextDocument>();
    QTextDocument& copy = *job->copy;
    copy.setUndoRedoEnabled(false);
    for (const QTextFormat& format : text.allFormats()) {
        if (format.isImageFormat()) {
            const QUrl name(format.toImageFormat().name());
            const QVariant image = text.resource(QTextDocument::ImageResource, name);
            if (image.isValid())
                copy.addResource(QTextDocument::ImageResource, name, image);
        }
    }
    copy.setDefaultStyleSheet(text.defaultStyleSheet());
    copy.setDefaultFont(text.defaultFont());
    copy.setDefaultTextOption(text.defaultTextOption());
    copy.setIndentWidth(text.indentWidth());
    job->root = text.rootFrame()->frameFormat();
    job->titleInfo = text.metaInformation(QTextDocument::DocumentTitle);
    job->url = text.metaInformation(QTextDocument::DocumentUrl);
    job->pageSize = text.pageSize();
    job->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    job->printer->setOutputFormat(like.outputFormat());
    if (like.outputFormat() == QPrinter::NativeFormat)
        job->printer->setPrinterName(like.printerName());
    job->printer->setPageLayout(like.pageLayout());
    job->printer->setResolution(like.resolution());
    job->page = page;
    job->title = title;

    m_job = std::move(job);
    m_source = &text;
    m_nextBlock = 0;
    // A change to the text while it is copied: the copy starts again.
    m_sourceChanged = connect(&text, &QTextDocument::contentsChanged, this, [this] {
        if (!m_job)
            return;
        m_job->copy->clear();
        m_nextBlock = 0;
    });
    m_copying.start();
}

void ReportPageCounter::CopyStep()
{
    if (!m_job || !m_source) {
        Cancel();
        return;
    }
    const QTextDocument& text = *m_source;
    const int blocks = text.blockCount();
    const QTextBlock from = text.findBlockByNumber(m_nextBlock);
    QTextBlock to = text.findBlockByNumber(std::min(blocks, m_nextBlock + kCopyBlocks));
    if (to.isValid() && to.position() - from.position() > kCopyCharacters)
        to = text.findBlock(from.position() + kCopyCharacters);
    if (to.isValid() && to.blockNumber() <= m_nextBlock)
        to = from.next();
    while (to.isValid() && !SliceBoundary(text, to))
        to = to.next();

    QTextDocument& copy = *m_job->copy;
    QTextCursor source(const_cast<QTextDocument*>(&text));
    if (m_nextBlock == 0) {
        // The first paragraph's formats, which an insertion into the
        // copy's first paragraph does not carry.
        if (QTextCursor(text.begin()).currentFrame() == text.rootFrame()) {
            QTextCursor first(&copy);
            first.setBlockFormat(text.begin().blockFormat());
            first.setBlockCharFormat(text.begin().charFormat());
        }
        source.setPosition(0);
    } else if (Joint(text, from)) {
        // From the next piece of the table, after the joint the copy
        // already ends with.
        source.setPosition(from.position());
    } else {
        // From the paragraph break before the slice's first block, which
        // brings that block's format along.
        source.setPosition(from.position() - 1);
    }
    const bool toJoint = to.isValid() && Joint(text, to);
    source.setPosition(!to.isValid() ? text.characterCount() - 1 : toJoint ? to.position() : to.position() - 1,
                       QTextCursor::KeepAnchor);
    QTextCursor end(&copy);
    end.movePosition(QTextCursor::End);
    if (source.hasSelection())
        end.insertFragment(QTextDocumentFragment(source));
    if (toJoint) {
        // After a table the copy ends with an empty paragraph: the joint's.
        end.movePosition(QTextCursor::End);
        end.setBlockFormat(to.blockFormat());
        end.setBlockCharFormat(to.charFormat());
    }
    m_nextBlock = to.isValid() ? to.blockNumber() : blocks;
    if (m_nextBlock >= blocks)
        StartCounting();
}

void ReportPageCounter::StartCounting()
{
    m_copying.stop();
    disconnect(m_sourceChanged);
    std::shared_ptr<Job> job = std::move(m_job);
    m_job.reset();
    QTextDocument& copy = *job->copy;
    copy.rootFrame()->setFrameFormat(job->root);
    copy.setMetaInformation(QTextDocument::DocumentTitle, job->titleInfo);
    copy.setMetaInformation(QTextDocument::DocumentUrl, job->url);
    copy.setPageSize(job->pageSize);
    auto cancel = std::make_shared<std::atomic_bool>(false);

    QThread* thread = QThread::create([job, cancel] {
        // Everything the layout makes is made and deleted on this thread,
        // the copy's own thread from now on.
        ReportPagePrinter pages(std::move(job->copy), job->page, job->title, *job->printer);
        QTextDocument& laid = pages.LayoutDocument();
        QAbstractTextDocumentLayout* layout = laid.documentLayout();
        const int end = laid.characterCount();
        for (int at = 0; at < end && !*cancel; at += kStep)
            layout->blockBoundingRect(laid.findBlock(std::min(end - 1, at)));
        if (!*cancel)
            job->pages = pages.PageCount();
    });
    copy.moveToThread(thread);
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
    if (m_job) {
        m_copying.stop();
        disconnect(m_sourceChanged);
        m_job.reset();
    }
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
