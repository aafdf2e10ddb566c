#pragma once

#include <QString>

#include <functional>

class DocTemplateRegistry;
class DocumentBase;
class QWidget;

// How one kind of document is made, opened and shown: the document, the
// frame and the view of a model, a report or a spreadsheet.
class DocTemplate
{
public:
    enum class Kind { Model, Report, Spreadsheet };

    struct Factories
    {
        // A new, empty document owned by nobody yet.
        std::function<DocumentBase*()> createDocument;
        // Runs the document's new-document procedure; false discards it.
        // Left empty when the kind cannot be made from nothing.
        std::function<bool(DocumentBase&)> newDocument;
        // Reads the file into the document; false (after the document's own
        // message) discards it.
        std::function<bool(DocumentBase&, const QString&)> openDocument;
        // Makes and shows the document's first frame with its view; null
        // when it could not be made. Also used for another window on an
        // open document.
        std::function<QWidget*(DocumentBase&)> createFrame;
    };

    DocTemplate(Kind kind, Factories factories);

    Kind GetKind() const { return m_kind; }
    bool CanCreateNew() const;
    bool CanCreateFrame() const { return static_cast<bool>(m_factories.createFrame); }

    // Opens the file as a document of this kind, or activates it when it is
    // open already; the model's path enters the recent list when asked.
    // Null when it could not be opened (nothing is left behind).
    DocumentBase* OpenDocumentFile(const QString& path, bool addToRecent);
    // A new document through its new-document procedure; null when refused.
    DocumentBase* OpenNewDocument();
    // Another frame on an open document; null when none could be made.
    QWidget* CreateFrame(DocumentBase& document);

private:
    friend class DocTemplateRegistry;
    // The first frame of an opened or new document; without one the
    // document is deleted and null returned.
    DocumentBase* Finish(DocumentBase* document);

    Kind m_kind;
    Factories m_factories;
    DocTemplateRegistry* m_registry = nullptr;
};
