#pragma once

#include "report/rtfdoc/PageSetup.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

class QPrinter;
class QTextDocument;
class QThread;

// Counts a report's printed pages on a thread of its own: the printer's
// layout of a long report takes longer than the view's, and the window does
// not wait for it. The count is the one printing makes (ReportPagePrinter
// over a copy of the text, on a printer set up like the report's).
//
// The copy is made here, on the text's thread, a slice at a time from the
// event loop, and handed whole to the counting thread: nothing of the
// text's is read there, and nothing made there belongs to this thread.
class ReportPageCounter : public QObject
{
    Q_OBJECT

public:
    explicit ReportPageCounter(QObject* parent = nullptr);
    // Waits for the counts still running, each at most one step of layout.
    ~ReportPageCounter() override;

    // Copies the text (from the event loop, a slice at a time, again from
    // its start when the text changes meanwhile) and counts on another
    // thread; a count still running is dropped.
    void Start(const QTextDocument& text, const rtf::PageSetup& page, const QString& title, const QPrinter& like);
    // Drops the count running, if any: Counted is not sent for it.
    void Cancel();
    bool Running() const { return m_current != nullptr || m_job != nullptr; }

    // The most blocks and characters copied in one slice.
    static constexpr int kCopyBlocks = 2048;
    static constexpr int kCopyCharacters = 64 * 1024;

signals:
    void Counted(int pages);

private:
    struct Job;
    void CopyStep();
    void StartCounting();
    void Retire(QThread* thread);

    // The copy being made, before its thread starts.
    std::shared_ptr<Job> m_job;
    QPointer<const QTextDocument> m_source;
    QMetaObject::Connection m_sourceChanged;
    QTimer m_copying;
    int m_nextBlock = 0;

    QThread* m_current = nullptr;
    std::shared_ptr<std::atomic_bool> m_cancel;
    // Dropped counts still ending their step.
    std::vector<QThread*> m_retired;
};
