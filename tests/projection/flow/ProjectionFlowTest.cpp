// The projection report and the workbook export take their figures from
// the form's run, never from the text of an item: after a projection,
// items made to say something else change neither.
#include "ProjectionPagesFixture.h"

#include "document/CAmeldoDoc.h"
#include "kit/PropertyGridItem.h"
#include "projection/ProjecaoValores.h"
#include "projection/ProjectionFrameAccess.h"
#include "projection/ProjectionReportSink.h"
#include "sheetioTestSupport.h"
#include "shell/CommandIds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Keeps every report it is sent.
class KeptReports : public ProjectionReportSink
{
public:
    bool WriteProjectionReport(CAmeldoDoc&, const ProjectionReportLines& lines) override
    {
        reports.push_back(lines);
        return true;
    }
    std::vector<ProjectionReportLines> reports;
};

QStringList Flat(const ProjectionReportLines& lines)
{
    QStringList out;
    for (const auto* part : {&lines.numeric, &lines.texts, &lines.disabled})
        for (const ProjectionReportLine& line : *part)
            out << line.caption << line.value;
    for (const ProjectionReportLine& line : lines.results)
        out << line.caption << line.value;
    return out;
}

// The analysis fixture's pages with the program's projection and a sink
// that keeps the reports.
class ProjectionFlow : public ProjectionPages
{
protected:
    void SetUp() override
    {
        ProjectionPages::SetUp();
        h->doc->SetPathName(QString::fromStdString((dir / "Casa.ald").string()));
        h->doc->SetTitle(QStringLiteral("Casa.ald"));
        h->doc->Services().projection = std::make_shared<ProjecaoValores>();
        h->doc->Services().projectionReport = sink;
        OpenPages();
        form->ExportServices().FileOpener = [](const QString&) {};
    }

    // The workbook's sheet and its texts as written by "Exportar".
    std::string Export(const std::string& name)
    {
        const fs::path file = dir / name;
        Script().ExpectSaveFile(QString::fromStdString(file.string()));
        form->OnCommand(ID_PROJECAO_EXPORTAR_XLS);
        return sheetio::test::zipPart(file, "xl/worksheets/sheet1.xml").value_or(std::string()) +
               sheetio::test::zipPart(file, "xl/sharedStrings.xml").value_or(std::string());
    }

    PropertyGridItem* Pane(ProjectionResult key) const { return frame->ResultItem(key); }

    sheetio::test::TempDir dir;
    std::shared_ptr<KeptReports> sink = std::make_shared<KeptReports>();
};

TEST_F(ProjectionFlow, ReportAndWorkbookShowTheRunNotTheItems)
{
    using R = ProjectionResult;
    form->OnCommand(ID_PROJETAR_VALORES);
    // "Preço" is a total value: the estimate is the total's.
    const QString estimativa = Pane(R::TotalMedio)->GetValue();
    ASSERT_FALSE(estimativa.isEmpty());
    ASSERT_FALSE(form->TextItems().empty());
    const QString endereco = form->TextItems().front()->GetValue();

    form->OnCommand(ID_PROJECAO_RELATORIO);
    const std::string antes = Export("antes.xlsx");
    ASSERT_FALSE(antes.empty());
    ASSERT_EQ(sink->reports.size(), 1u);
    // What the report holds is what the panes showed after the projection.
    EXPECT_EQ(sink->reports[0].results[6].value, estimativa);
    EXPECT_EQ(sink->reports[0].texts.at(0).value, endereco);

    // Items made to say something else, without a user's edit or a
    // projection: the pane's estimate and interval, the confidence level's
    // text and a text variable of the form.
    for (R key : {R::TotalMinimo, R::TotalMedio, R::TotalMaximo, R::PredicaoTotalMinimo, R::ArbitrioMinimo})
        Pane(key)->SetValue(QStringLiteral("999"));
    Pane(R::NivelConfianca)->SetValue(QStringLiteral("99%"));
    form->TextItems().front()->SetValue(QStringLiteral("999"));

    form->OnCommand(ID_PROJECAO_RELATORIO);
    ASSERT_EQ(sink->reports.size(), 2u);
    EXPECT_EQ(Flat(sink->reports[1]), Flat(sink->reports[0]));
    EXPECT_FALSE(Flat(sink->reports[1]).contains(QStringLiteral("999")));
    EXPECT_EQ(Export("depois.xlsx"), antes);
}

} // namespace
