#pragma once

#include "document/ExportServices.h"

#include <functional>
#include <memory>

class DocTemplateRegistry;

// The program's report documents behind the model report command: a file is
// opened through the report template, and the report is written by the view
// of the document opened.
class ProgramReportDocuments : public ReportDocuments
{
public:
    // The registry of the running program; null while there is none.
    using RegistryAccess = std::function<DocTemplateRegistry*()>;

    // The running application's registry.
    ProgramReportDocuments();
    explicit ProgramReportDocuments(RegistryAccess registry);
    ~ProgramReportDocuments() override;

    ReportDocument* OpenReportDocument(const QString& path) override;
    bool IsReportOpen(const QString& path) override;

private:
    class Opened;
    RegistryAccess m_registry;
    std::unique_ptr<Opened> m_opened;
};
