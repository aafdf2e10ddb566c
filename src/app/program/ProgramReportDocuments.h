#pragma once

#include "document/ExportServices.h"

#include <functional>
#include <memory>

class DocTemplateRegistry;

// The program's report documents behind the model report command: the report
// file is composed here, and opened through the report template.
class ProgramReportDocuments : public ReportDocuments
{
public:
    // The registry of the running program; null while there is none.
    using RegistryAccess = std::function<DocTemplateRegistry*()>;

    // The running application's registry.
    ProgramReportDocuments();
    explicit ProgramReportDocuments(RegistryAccess registry);
    ~ProgramReportDocuments() override;

    std::optional<QByteArray> ComposeModelReport(CAmeldoDoc& model, const QByteArray& templateBytes) override;
    bool OpenReportDocument(const QString& path) override;
    bool IsReportOpen(const QString& path) override;

private:
    RegistryAccess m_registry;
};
