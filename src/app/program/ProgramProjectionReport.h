#pragma once

#include "projection/ProjectionReportSink.h"

#include <functional>

class DocTemplateRegistry;

// The program's projection report: a new untitled report document from the
// report template, written by its view.
class ProgramProjectionReport : public ProjectionReportSink
{
public:
    // The registry of the running program; null while there is none.
    using RegistryAccess = std::function<DocTemplateRegistry*()>;

    // The running application's registry.
    ProgramProjectionReport();
    explicit ProgramProjectionReport(RegistryAccess registry);

    bool WriteProjectionReport(CAmeldoDoc& document, const ProjectionReportLines& lines) override;

private:
    RegistryAccess m_registry;
};
