#pragma once

#include <QWidget>

class ModelReportBuilder;

// The hidden parent of the report's chart window. The chart library asks a
// chart's parent widget for the values of a calculated series; this widget
// passes each request to the report builder and answers it before the send
// returns. It is never shown: the charts are drawn into images only.
class ReportChartHost : public QWidget
{
public:
    ReportChartHost(ModelReportBuilder& builder, QWidget* parent);

    bool event(QEvent* event) override;

private:
    ModelReportBuilder& m_builder;
};
