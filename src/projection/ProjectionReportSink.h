#pragma once

#include <memory>
#include <vector>

class CAmeldoDoc;
class PropertyGridItem;

// Where the projection window's report command sends one projection: the
// form's numeric, text and disabled items and the 19 items of the result
// grid. The program writes them into a new report document; false when no
// report document could be created.
class ProjectionReportSink
{
public:
    virtual ~ProjectionReportSink() = default;

    virtual bool WriteProjectionReport(CAmeldoDoc& document, const std::vector<PropertyGridItem*>& numeric,
                                       const std::vector<PropertyGridItem*>& texts,
                                       const std::vector<PropertyGridItem*>& disabled,
                                       const std::vector<PropertyGridItem*>& results) = 0;

    // The sink the program installed, or null: the report command then
    // says that no report could be created.
    static ProjectionReportSink* Installed();
    // Installs sink (null: none) and returns the one it replaces.
    static std::shared_ptr<ProjectionReportSink> Install(std::shared_ptr<ProjectionReportSink> sink);
};
