#include "app/program/ProgramReportDocuments.h"

#include "app/startup/CAmeldoApp.h"
#include "app/startup/DocTemplate.h"
#include "app/startup/DocTemplateRegistry.h"
#include "report/view/CTerDoc.h"
#include "report/view/CTerView.h"

#include <QPointer>

// The report document last opened; it may be closed by the user at any time,
// so it is held weakly.
class ProgramReportDocuments::Opened : public ReportDocument
{
public:
    explicit Opened(CTerDoc* document) : m_document(document) {}

    void WriteModelReport(CAmeldoDoc& model) override
    {
        if (m_document && m_document->GetView())
            m_document->GetView()->StartModelReport(&model);
    }

private:
    QPointer<CTerDoc> m_document;
};

ProgramReportDocuments::ProgramReportDocuments()
    : ProgramReportDocuments([]() -> DocTemplateRegistry* {
          CAmeldoApp* app = CAmeldoApp::Current();
          return app ? &app->Templates() : nullptr;
      })
{
}

ProgramReportDocuments::ProgramReportDocuments(RegistryAccess registry) : m_registry(std::move(registry)) {}

ProgramReportDocuments::~ProgramReportDocuments() = default;

ReportDocument* ProgramReportDocuments::OpenReportDocument(const QString& path)
{
    DocTemplateRegistry* registry = m_registry ? m_registry() : nullptr;
    DocTemplate* reports = registry ? registry->Find(DocTemplate::Kind::Report) : nullptr;
    if (!reports)
        return nullptr;
    auto* document = qobject_cast<CTerDoc*>(reports->OpenDocumentFile(path, false));
    if (!document || !document->GetView())
        return nullptr;
    m_opened = std::make_unique<Opened>(document);
    return m_opened.get();
}

bool ProgramReportDocuments::IsReportOpen(const QString& path)
{
    DocTemplateRegistry* registry = m_registry ? m_registry() : nullptr;
    return registry && qobject_cast<CTerDoc*>(registry->FindOpen(path)) != nullptr;
}
