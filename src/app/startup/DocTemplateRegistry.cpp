/*
 * Keeps one template per kind and a list of the open documents, and finds documents by file or by
 * active window. Templates are owned; documents are only watched through QPointer, so they may be
 * deleted elsewhere at any time. DocTemplate asks FindOpen before it reads a file and calls Track
 * when a document has its frame.
 */
#include "app/startup/DocTemplateRegistry.h"

#include "app/CChildFrame.h"
#include "app/CDocChildFrame.h"
#include "shell/DocumentFrames.h"
#include "shell/DocumentBase.h"
#include "document/CAmeldoDoc.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace {

// The same file whatever way the path names it; a path not on disk (yet)
// compares as its absolute form.
QString Identity(const QString& path)
{
    // canonicalFilePath resolves links and ".." parts but is empty for a file that does not exist,
    // hence the fallback.
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

DocTemplateRegistry::DocTemplateRegistry(QObject* parent)
    : QObject(parent)
{
}

DocTemplateRegistry::~DocTemplateRegistry() = default;

DocTemplate* DocTemplateRegistry::Add(std::unique_ptr<DocTemplate> docTemplate)
{
    if (!docTemplate)
        return nullptr;
    docTemplate->m_registry = this;
    const DocTemplate::Kind kind = docTemplate->GetKind();
    for (std::unique_ptr<DocTemplate>& existing : m_templates)
        if (existing->GetKind() == kind) {
            // Replacing destroys the former template of that kind, so a pointer obtained earlier
            // from Add or Find must not be used afterwards.
            existing = std::move(docTemplate);
            return existing.get();
        }
    m_templates.push_back(std::move(docTemplate));
    return m_templates.back().get();
}

DocTemplate* DocTemplateRegistry::Find(DocTemplate::Kind kind) const
{
    for (const std::unique_ptr<DocTemplate>& t : m_templates)
        if (t->GetKind() == kind)
            return t.get();
    return nullptr;
}

DocumentBase* DocTemplateRegistry::FindOpen(const QString& path) const
{
    if (path.isEmpty())
        return nullptr;
    const QString wanted = Identity(path);
    // Documents without a path, such as new unsaved ones, never match.
    for (DocumentBase* document : Documents())
        if (!document->GetPathName().isEmpty() && Identity(document->GetPathName()) == wanted)
            return document;
    return nullptr;
}

std::vector<DocumentBase*> DocTemplateRegistry::Documents() const
{
    std::vector<DocumentBase*> alive;
    // Entries of deleted documents read as null and are skipped here; Track removes them for good.
    for (const QPointer<DocumentBase>& d : m_documents)
        if (d)
            alive.push_back(d.data());
    return alive;
}

void DocTemplateRegistry::Activate(DocumentBase& document)
{
    const std::vector<QMdiSubWindow*> frames = DocumentFrames::Of(&document);
    // A document without a frame is left as it is; with several, the first is activated.
    if (frames.empty())
        return;
    QMdiSubWindow* frame = frames.front();
    if (!frame->isVisible())
        frame->show();
    if (QMdiArea* area = frame->mdiArea())
        area->setActiveSubWindow(frame);
}

DocumentBase* DocTemplateRegistry::ActiveDocument(const QMdiArea* area)
{
    QMdiSubWindow* active = area ? area->activeSubWindow() : nullptr;
    if (!active)
        return nullptr;
    // Two unrelated casts are tried because the frames come in two classes; any other window gives
    // null.
    if (auto* model = qobject_cast<CChildFrame*>(active))
        return model->GetDocument();
    if (auto* other = qobject_cast<CDocChildFrame*>(active))
        return other->GetDocument();
    return nullptr;
}

void DocTemplateRegistry::Track(DocumentBase* document)
{
    // Clears out dead entries at each addition, so the list does not grow with every document ever
    // opened.
    m_documents.erase(std::remove_if(m_documents.begin(), m_documents.end(),
                                     [](const QPointer<DocumentBase>& d) { return d.isNull(); }),
                      m_documents.end());
    m_documents.emplace_back(document);
    // Qt clears QPointers before it emits destroyed, so a listener that calls Documents() no
    // longer sees the document that has gone.
    connect(document, &QObject::destroyed, this, &DocTemplateRegistry::DocumentsChanged);
    emit DocumentsChanged();
}
