#include "shell/DocumentFrames.h"

#include "shell/DocumentBase.h"

#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>

namespace {

// The document is watched: a document deleted while a frame still names it
// must not be confused with a later one at the same address.
struct Entry
{
    QPointer<const DocumentBase> document;
    QMdiSubWindow* frame;
};

std::vector<Entry>& Entries()
{
    static std::vector<Entry> entries;
    return entries;
}

constexpr const char* kClosing = "ameldoDocumentClosing";

} // namespace

void DocumentFrames::Add(DocumentBase* document, QMdiSubWindow* frame)
{
    if (!document || !frame)
        return;
    Remove(frame);
    Entries().push_back(Entry{document, frame});
}

void DocumentFrames::Remove(QMdiSubWindow* frame)
{
    auto& entries = Entries();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [frame](const Entry& e) { return e.frame == frame; }),
                  entries.end());
}

std::vector<QMdiSubWindow*> DocumentFrames::Of(const DocumentBase* document)
{
    std::vector<QMdiSubWindow*> frames;
    for (const Entry& e : Entries())
        if (e.document && e.document.data() == document)
            frames.push_back(e.frame);
    return frames;
}

int DocumentFrames::Count(const DocumentBase* document)
{
    return static_cast<int>(Of(document).size());
}

const DocumentBase* DocumentFrames::DocumentOf(const QMdiSubWindow* frame)
{
    for (const Entry& e : Entries())
        if (e.frame == frame)
            return e.document.data();
    return nullptr;
}

void DocumentFrames::Retitle(const DocumentBase* document)
{
    if (!document)
        return;
    QString title = document->GetTitle();
    if (title.isEmpty())
        title = QFileInfo(document->GetPathName()).fileName();
    if (title.isEmpty())
        return;
    std::vector<QMdiSubWindow*> frames;
    for (QMdiSubWindow* frame : Of(document)) {
        const QString caption = frame->property(kTitleCaption).toString();
        if (caption.isEmpty())
            frames.push_back(frame);
        else
            frame->setWindowTitle(title + QStringLiteral(" - ") + caption);
    }
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames[i]->setWindowTitle(frames.size() == 1 ? title : title + QStringLiteral(":%1").arg(i + 1));
}

void DocumentFrames::CloseDocumentLater(DocumentBase* document)
{
    // Windows taken off the list when they closed may be deleted after the
    // last one, each finding none left: the document closes once.
    if (!document || document->property(kClosing).toBool())
        return;
    document->setProperty(kClosing, true);
    document->OnCloseDocument();
    document->deleteLater();
}
