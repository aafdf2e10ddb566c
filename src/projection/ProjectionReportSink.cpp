#include "projection/ProjectionReportSink.h"

namespace {

std::shared_ptr<ProjectionReportSink>& SinkSlot()
{
    static std::shared_ptr<ProjectionReportSink> installed;
    return installed;
}

} // namespace

ProjectionReportSink* ProjectionReportSink::Installed()
{
    return SinkSlot().get();
}

std::shared_ptr<ProjectionReportSink> ProjectionReportSink::Install(std::shared_ptr<ProjectionReportSink> sink)
{
    std::shared_ptr<ProjectionReportSink> previous = std::move(SinkSlot());
    SinkSlot() = std::move(sink);
    return previous;
}
