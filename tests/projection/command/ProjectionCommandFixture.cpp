#include "ProjectionCommandFixture.h"

#include "app/program/ProgramServices.h"
#include "document/CAmeldoDoc.h"
#include "kit/PropertyGridItem.h"
#include "kit/grid/GridRecord.h"
#include "kit/grid/ResultGrid.h"
#include "projection/CProjetarFrame.h"
#include "projection/CProjetarGrafView.h"
#include "projection/CProjetarTabView.h"

ProjectionRun CountingProjecao::Project(const ProjectionRunInputs& inputs, const ProjectionChoices& choices)
{
    ++calls;
    return ProjecaoValores::Project(inputs, choices);
}

bool RecordingReportSink::WriteProjectionReport(CAmeldoDoc& doc, const ProjectionReportLines& lines)
{
    ++calls;
    document = &doc;
    numericCount = lines.numeric.size();
    // Cleared on each call, so the captions are those of the latest report only.
    captions.clear();
    for (const ProjectionReportLine& line : lines.results)
        captions << line.caption;
    last = lines;
    return answer;
}

void ProjectionCommand::SetUp()
{
    ProjectionWindow::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be checked
    // here before the document is used.
    if (HasFatalFailure())
        return;
    projection.reset();
    // These are kept only so that a test can check their types; the document itself gets the
    // counting and recording ones.
    const DocumentServices programa = ProgramServices::MakeDocumentServices(*m_shell);
    m_computacaoDoPrograma = programa.projection;
    m_sinkDoPrograma = programa.projectionReport;
    doc->Services().projection = m_projecao;
    doc->Services().projectionReport = m_sink;
}

void ProjectionCommand::TearDown()
{
    ProjectionWindow::TearDown();
}

CProjetarGrafView* ProjectionCommand::Graf() const
{
    CProjetarTabView* tab = Tab();
    return tab ? qobject_cast<CProjetarGrafView*>(tab->m_pGrafView.data()) : nullptr;
}

int ProjectionCommand::LinhasGrade() const
{
    CProjetarGrafView* graf = Graf();
    return graf ? graf->GetGridCtrl()->GetRecords().GetCount() : -1;
}

QStringList ProjectionCommand::LinhaGrade(int k) const
{
    QStringList textos;
    CProjetarGrafView* graf = Graf();
    // k must not be negative. Past the last row the list is empty, and its value(i) then gives an
    // empty string.
    if (!graf || k >= LinhasGrade())
        return textos;
    ResultGrid* grid = graf->GetGridCtrl();
    GridRecord* registro = grid->GetRecords().GetAt(k);
    for (int i = 0; i < registro->GetItemCount(); ++i)
        textos << registro->GetItem(i)->GetCaption(grid->GetColumns().GetAt(i));
    return textos;
}

QString ProjectionCommand::Valor(ProjectionResult key) const
{
    PropertyGridItem* item = Frame() ? Frame()->ResultItem(key) : nullptr;
    return item ? item->GetValue() : QStringLiteral("<none>");
}

QString ProjectionCommand::Titulo(ProjectionResult key) const
{
    PropertyGridItem* item = Frame() ? Frame()->ResultItem(key) : nullptr;
    return item ? item->GetCaption() : QStringLiteral("<none>");
}
