/*
 * Connects a search to its progress dialog. Progress, score and end are queued to the dialog's
 * thread, since widgets may be touched only there, while run blocks in the dialog's own event loop
 * until Finish closes it.
 */
#include "qdlCalcular/ui/QtSearchUi.h"

#include "qdlCalcular/ui/CRelatorio.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>

QtSearchUi::QtSearchUi() : m_Dialog(std::make_unique<CRelatorio>()) {}

QtSearchUi::~QtSearchUi() = default;

void QtSearchUi::start(std::int64_t)
{
    CRelatorio* d = m_Dialog.get();
    QMetaObject::invokeMethod(d, [d] { d->SetPosition(0); }, Qt::QueuedConnection);
}

void QtSearchUi::position(int perMille)
{
    CRelatorio* d = m_Dialog.get();
    QMetaObject::invokeMethod(d, [d, perMille] { d->SetPosition(perMille); },
                              Qt::QueuedConnection);
}

void QtSearchUi::bestScore(double score)
{
    CRelatorio* d = m_Dialog.get();
    QMetaObject::invokeMethod(d, [d, score] { d->SetBestScore(score); }, Qt::QueuedConnection);
}

bool QtSearchUi::cancelled()
{
    // Read directly, without the event queue, because the flag is atomic.
    return m_Dialog->CancelRequested();
}

void QtSearchUi::run()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor however exec is left.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    m_Dialog->exec();
}

void QtSearchUi::finished()
{
    CRelatorio* d = m_Dialog.get();
    // Queued like the updates, so those posted earlier by the same thread are shown before the
    // dialog closes.
    QMetaObject::invokeMethod(d, [d] { d->Finish(); }, Qt::QueuedConnection);
}

void QtSearchUi::failure(const std::string& text)
{
    // Not queued, so this must be called on the GUI thread.
    QMessageBox::critical(nullptr, QStringLiteral("Ameldo Windows"),
                          QString::fromStdString(text));
}
