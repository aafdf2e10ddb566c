/*
 * Runs the steps that make, load and show one kind of document, each step being a function handed
 * in through Factories. Opening and creating both end in Finish, which makes the frame and enters
 * the document in the registry. Until then the document belongs to the running method, which
 * deletes it when a step fails.
 */
#include "app/startup/DocTemplate.h"

#include "app/RecentFileList.h"
#include "shell/DocumentBase.h"
#include "shell/TraceLog.h"
#include "app/startup/DocTemplateRegistry.h"

#include <QFileInfo>

DocTemplate::DocTemplate(Kind kind, Factories factories)
    : m_kind(kind)
    , m_factories(std::move(factories))
{
}

bool DocTemplate::CanCreateNew() const
{
    return m_factories.createDocument && m_factories.newDocument && m_factories.createFrame;
}

DocumentBase* DocTemplate::OpenDocumentFile(const QString& path, bool addToRecent)
{
    if (path.isEmpty() || !m_factories.createDocument || !m_factories.openDocument)
        return nullptr;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (m_registry) {
        // A file that is already open is brought to the front instead of being read into a second
        // document. The search covers the registry's documents of every kind.
        if (DocumentBase* open = m_registry->FindOpen(absolute)) {
            DocTemplateRegistry::Activate(*open);
            if (addToRecent && m_registry->RecentFiles())
                m_registry->RecentFiles()->Add(open->GetPathName());
            return open;
        }
    }
    DocumentBase* document = m_factories.createDocument();
    if (!document)
        return nullptr;
    if (!m_factories.openDocument(*document, absolute)) {
        delete document;
        return nullptr;
    }
    // Keeps a path that the reading step has set itself; FindOpen skips documents without one.
    if (document->GetPathName().isEmpty())
        document->SetPathName(absolute);
    DocumentBase* shown = Finish(document);
    if (shown && addToRecent && m_registry && m_registry->RecentFiles())
        m_registry->RecentFiles()->Add(shown->GetPathName());
    return shown;
}

DocumentBase* DocTemplate::OpenNewDocument()
{
    if (!CanCreateNew())
        return nullptr;
    DocumentBase* document = m_factories.createDocument();
    if (!document)
        return nullptr;
    if (!m_factories.newDocument(*document)) {
        delete document;
        return nullptr;
    }
    return Finish(document);
}

QWidget* DocTemplate::CreateFrame(DocumentBase& document)
{
    return m_factories.createFrame ? m_factories.createFrame(document) : nullptr;
}

DocumentBase* DocTemplate::Finish(DocumentBase* document)
{
    QWidget* frame = m_factories.createFrame ? m_factories.createFrame(*document) : nullptr;
    if (!frame) {
        if (g_bTraceLog)
            TraceLog("DocTemplate: a janela do documento não pôde ser criada");
        delete document;
        return nullptr;
    }
    // Registered only once a frame exists, so the registry never lists a document that was dropped
    // here.
    if (m_registry)
        m_registry->Track(document);
    return document;
}
