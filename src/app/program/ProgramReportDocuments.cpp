/*
 * Composes the model report as bytes and opens or finds report documents through the template
 * registry, which is asked for anew at each call. Composing only returns the bytes; opening takes
 * a path, so the caller has to have them in a file by then.
 */
#include "app/program/ProgramReportDocuments.h"

#include "app/startup/CAmeldoApp.h"
#include "app/startup/DocTemplate.h"
#include "app/startup/DocTemplateRegistry.h"
#include "report/model/ModelReportFile.h"
#include "report/view/CTerDoc.h"
#include "report/view/CTerView.h"

#include <QGuiApplication>

ProgramReportDocuments::ProgramReportDocuments()
    : ProgramReportDocuments([]() -> DocTemplateRegistry* {
          CAmeldoApp* app = CAmeldoApp::Current();
          return app ? &app->Templates() : nullptr;
      })
{
}

ProgramReportDocuments::ProgramReportDocuments(RegistryAccess registry) : m_registry(std::move(registry)) {}

ProgramReportDocuments::~ProgramReportDocuments() = default;

std::optional<QByteArray> ProgramReportDocuments::ComposeModelReport(CAmeldoDoc& model, const QByteArray& templateBytes)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<QByteArray> report = ModelReportFile::Compose(model, templateBytes);
    QGuiApplication::restoreOverrideCursor();
    return report;
}

bool ProgramReportDocuments::OpenReportDocument(const QString& path)
{
    DocTemplateRegistry* registry = m_registry ? m_registry() : nullptr;
    DocTemplate* reports = registry ? registry->Find(DocTemplate::Kind::Report) : nullptr;
    if (!reports)
        return false;
    auto* document = qobject_cast<CTerDoc*>(reports->OpenDocumentFile(path, false));
    // True needs both a CTerDoc and its view: a document of another class, or a report left
    // without a view, counts as not opened.
    return document && document->GetView();
}

bool ProgramReportDocuments::IsReportOpen(const QString& path)
{
    DocTemplateRegistry* registry = m_registry ? m_registry() : nullptr;
    // The search is by path alone, so the cast decides: another kind of document open under this
    // path answers false, as does a path that is not open.
    return registry && qobject_cast<CTerDoc*>(registry->FindOpen(path)) != nullptr;
}
