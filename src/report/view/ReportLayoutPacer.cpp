#include "report/view/ReportLayoutPacer.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>

namespace {

// A request this fast may grow; one slower than a slice shrinks.
constexpr qint64 kFastCallNanoseconds = 2'000'000;
constexpr int kMinStride = 256;
// While the document has no page to lay out on (a view not sized yet),
// the pacer only looks again now and then.
constexpr int kWaitMilliseconds = 20;

} // namespace

ReportLayoutPacer::ReportLayoutPacer(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ReportLayoutPacer::Step);
}

ReportLayoutPacer::~ReportLayoutPacer()
{
    Release();
}

void ReportLayoutPacer::Start(QTextDocument& document)
{
    Release();
    m_document = &document;
    m_layout = document.documentLayout();
    m_pageSize = document.pageSize();
    m_position = 0;
    m_stride = kMinStride * 4;
    m_layout->installEventFilter(this);
    m_timer.start(0);
}

void ReportLayoutPacer::Stop()
{
    Release();
}

void ReportLayoutPacer::Release()
{
    m_timer.stop();
    if (m_layout)
        m_layout->removeEventFilter(this);
    m_layout = nullptr;
}

bool ReportLayoutPacer::eventFilter(QObject* watched, QEvent* event)
{
    // The layout's own lazy steps (and its size notices, sent below
    // instead) wait while the pacer runs.
    if (watched == m_layout && event->type() == QEvent::Timer)
        return true;
    return QObject::eventFilter(watched, event);
}

const QTextFrame* ReportLayoutPacer::NextTable(int position) const
{
    // The root's frames in order of position: the first that ends at or
    // after position.
    const QList<QTextFrame*> frames = m_document->rootFrame()->childFrames();
    const auto it = std::lower_bound(frames.begin(), frames.end(), position,
                                     [](const QTextFrame* frame, int at) { return frame->lastPosition() < at; });
    return it == frames.end() ? nullptr : *it;
}

void ReportLayoutPacer::Step()
{
    if (!m_document || !m_layout || m_document->documentLayout() != m_layout) {
        Release();
        return;
    }
    const QSizeF page = m_document->pageSize();
    if (page != m_pageSize) {
        // A new width (the window resized) lays the text out again from
        // its start.
        m_pageSize = page;
        m_position = 0;
    }
    if (page.isNull()) {
        m_timer.setInterval(kWaitMilliseconds);
        return;
    }
    m_timer.setInterval(0);

    QElapsedTimer slice;
    slice.start();
    const int end = m_document->characterCount();
    double bottom = -1;
    const int sliceStart = m_position;
    int sliceBlock = -1;
    while (m_position < end && slice.elapsed() < kSliceMilliseconds
           && m_position - sliceStart < kMaxSliceCharacters
           && (sliceBlock < 0 || m_document->findBlock(m_position).blockNumber() - sliceBlock < kMaxSliceBlocks)) {
        const int stride = std::min(m_stride, kMaxSliceCharacters - (m_position - sliceStart));
        int target = std::min(end - 1, m_position + stride);
        // Paragraphs cost layout time however short they are: a call goes
        // no more than so many blocks on, nor a slice.
        const int block = m_document->findBlock(m_position).blockNumber();
        if (sliceBlock < 0)
            sliceBlock = block;
        const QTextBlock blockLimit = m_document->findBlockByNumber(
            std::min(block + kMaxStrideBlocks, sliceBlock + kMaxSliceBlocks));
        if (blockLimit.isValid())
            target = std::min(target, std::max(m_position, blockLimit.position()));
        // Qt lays a table out whole, whatever its characters cost: a call
        // goes up to the next table, or lays out that one table alone.
        const QTextFrame* table = NextTable(m_position);
        if (table && table->firstPosition() <= target)
            target = table->firstPosition() > m_position + 1 ? table->firstPosition() - 2 : table->lastPosition();
        const QTextBlock reached = m_document->findBlock(std::max(target, 0));
        if (!reached.isValid())
            break;
        QElapsedTimer call;
        call.start();
        // Asking where a block lies lays the text out up to it, and no
        // further than the layout's own (small) step beyond.
        bottom = m_layout->blockBoundingRect(reached).bottom();
        const qint64 spent = call.nsecsElapsed();
        m_position = std::max(m_position + 1, reached.position() + reached.length());
        if (spent < kFastCallNanoseconds)
            m_stride = std::min(kMaxStride, m_stride * 2);
        else if (spent > qint64{kSliceMilliseconds} * 1'000'000)
            m_stride = std::max(kMinStride, m_stride / 2);
    }
    if (m_position < end) {
        // Views read the size laid out so far themselves; this is their cue
        // to grow the scroll bar.
        if (bottom >= 0)
            emit m_layout->documentSizeChanged(QSizeF(page.width(), bottom));
        return;
    }
    const QSizeF size = m_layout->documentSize();
    QPointer<QAbstractTextDocumentLayout> layout = m_layout;
    Release();
    emit layout->documentSizeChanged(size);
    emit Finished();
}
