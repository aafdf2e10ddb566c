#pragma once

#include "../window/ProjectionWindowFixture.h"

#include "projection/ProjecaoValores.h"
#include "projection/ProjectionFrameAccess.h"
#include "projection/ProjectionReportSink.h"

#include <QStringList>

#include <memory>
#include <vector>

class CProjetarGrafView;
class CVexChart;
class PropertyGridItem;

// The program's projection, counting its runs.
class CountingProjecao : public ProjecaoValores
{
public:
    ProjectionRun Project(const ProjectionRunInputs& inputs, const ProjectionChoices& choices) override;
    int calls = 0;
};

// A report sink that keeps what it was given.
class RecordingReportSink : public ProjectionReportSink
{
public:
    bool WriteProjectionReport(CAmeldoDoc& document, const ProjectionReportLines& lines) override;

    bool answer = true;
    int calls = 0;
    CAmeldoDoc* document = nullptr;
    std::size_t numericCount = 0;
    QStringList captions;  // of the results, in order
    ProjectionReportLines last;
};

// The projection window of ProjectionWindow with the program's projection
// and the recording sink as the document's services instead of the doubles.
class ProjectionCommand : public ProjectionWindow
{
protected:
    void SetUp() override;
    void TearDown() override;

    CProjetarGrafView* Graf() const;
    // The captions of grid row k of the chart page.
    QStringList LinhaGrade(int k) const;
    int LinhasGrade() const;
    QString Valor(ProjectionResult key) const;
    QString Titulo(ProjectionResult key) const;

    // The projection and the report sink the program's services give a
    // document.
    const std::shared_ptr<ProjectionComputation>& ComputacaoDoPrograma() const { return m_computacaoDoPrograma; }
    const std::shared_ptr<ProjectionReportSink>& RelatorioDoPrograma() const { return m_sinkDoPrograma; }

    std::shared_ptr<CountingProjecao> m_projecao = std::make_shared<CountingProjecao>();
    std::shared_ptr<RecordingReportSink> m_sink = std::make_shared<RecordingReportSink>();

private:
    std::shared_ptr<ProjectionComputation> m_computacaoDoPrograma;
    std::shared_ptr<ProjectionReportSink> m_sinkDoPrograma;
};
