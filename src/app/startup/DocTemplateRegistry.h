#pragma once

#include "app/RecentFileList.h"
#include "app/startup/DocTemplate.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class DocumentBase;
class QMdiArea;

// The document templates of the program and the documents they opened.
class DocTemplateRegistry : public QObject
{
    Q_OBJECT

public:
    explicit DocTemplateRegistry(QObject* parent = nullptr);
    ~DocTemplateRegistry() override;

    // Registers a template; a later one of the same kind replaces it.
    DocTemplate* Add(std::unique_ptr<DocTemplate> docTemplate);
    DocTemplate* Find(DocTemplate::Kind kind) const;

    // Where opened models are listed; none: nothing is listed.
    void SetRecentFiles(RecentFileList* recent) { m_recent = recent; }
    RecentFileList* RecentFiles() const { return m_recent; }

    // The open document of that file (same file after resolving links and
    // relative parts), or null.
    DocumentBase* FindOpen(const QString& path) const;
    std::vector<DocumentBase*> Documents() const;

    // Brings the document's first window to the front.
    static void Activate(DocumentBase& document);
    // The document of the MDI area's active window, or null.
    static DocumentBase* ActiveDocument(const QMdiArea* area);

signals:
    // A document was opened or has gone.
    void DocumentsChanged();

private:
    friend class DocTemplate;
    void Track(DocumentBase* document);

    std::vector<std::unique_ptr<DocTemplate>> m_templates;
    std::vector<QPointer<DocumentBase>> m_documents;
    QPointer<RecentFileList> m_recent;
};
