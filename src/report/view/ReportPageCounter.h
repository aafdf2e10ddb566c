#pragma once

#include "report/rtfdoc/PageSetup.h"

#include <QObject>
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
class ReportPageCounter : public QObject
{
    Q_OBJECT

public:
    explicit ReportPageCounter(QObject* parent = nullptr);
    // Waits for the counts still running, each at most one step of layout.
    ~ReportPageCounter() override;

    // Takes the text out (here, on the text's thread), copies it and counts
    // on another; a count still running is dropped.
    void Start(const QTextDocument& text, const rtf::PageSetup& page, const QString& title, const QPrinter& like);
    // Drops the count running, if any: Counted is not sent for it.
    void Cancel();
    bool Running() const { return m_current != nullptr; }

signals:
    void Counted(int pages);

private:
    struct Job;
    void Retire(QThread* thread);

    QThread* m_current = nullptr;
    std::shared_ptr<std::atomic_bool> m_cancel;
    // Dropped counts still ending their step.
    std::vector<QThread*> m_retired;
};
