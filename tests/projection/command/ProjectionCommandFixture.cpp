#include "ProjectionCommandFixture.h"

#include "kit/PropertyGridItem.h"
#include "kit/grid/GridRecord.h"
#include "kit/grid/ResultGrid.h"
#include "projection/CProjetarFrame.h"
#include "projection/CProjetarGrafView.h"
#include "projection/CProjetarTabView.h"

void CountingProjecao::Project(CProjetarFormView& form)
{
    ++calls;
    ProjecaoValores::Project(form);
}

bool RecordingReportSink::WriteProjectionReport(CAmeldoDoc& doc, const std::vector<PropertyGridItem*>& numeric,
                                                const std::vector<PropertyGridItem*>&,
                                                const std::vector<PropertyGridItem*>&,
                                                const std::vector<PropertyGridItem*>& results)
{
    ++calls;
    document = &doc;
    numericCount = numeric.size();
    captions.clear();
    for (const PropertyGridItem* item : results)
        captions << (item ? item->GetCaption() : QStringLiteral("<null>"));
    return answer;
}

void ProjectionCommand::SetUp()
{
    ProjectionWindow::SetUp();
    if (HasFatalFailure())
        return;
    projection.reset();
    m_computacaoAnterior = ProjectionComputation::Install(m_projecao);
    m_sinkAnterior = ProjectionReportSink::Install(m_sink);
}

void ProjectionCommand::TearDown()
{
    ProjectionWindow::TearDown();
    ProjectionComputation::Install(m_computacaoAnterior);
    ProjectionReportSink::Install(m_sinkAnterior);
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
