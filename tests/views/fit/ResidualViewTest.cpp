// The residual page on the stack-loss model: grid captions of both scales,
// the statistics pane, the chart, the scale button, disabling rows, lay-out,
// refresh, printing and copy. References: R 4.2 on
// lm(log(stack.loss) ~ log(Air.Flow) + Water.Temp + I(1/Acid.Conc.)).
#include "ResidualViewFixture.h"

#include "kit/PdfTools.h"
#include "kit/PropertyGridDoubleItem.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "views/fit/CResiduosView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPrinter>
#include <QToolBar>

#include <cmath>
#include <functional>

namespace {

using Answer = UserPrompt::Answer;

// Expected word for word by the disabling tests that get as far as asking; the locked and the
// cancelled cases end before it.
const QString kQuestion = QString::fromUtf8("Deseja desabilitar os dados selecionados?");

// Counts the computations, to tell a swallowed update from a real one.
class CountingResiduosView : public CResiduosView
{
public:
    using CResiduosView::CResiduosView;
    // Counts on entry, before the real work, so a computation that ends early still counts. The
    // fixture calls OnInitialUpdate on a finished object, so the first computation already comes
    // through here.
    void ComputeResiduals() override
    {
        ++computations;
        CResiduosView::ComputeResiduals();
    }
    int computations = 0;
};

using ResidualView = ResidualPageTest<CountingResiduosView>;

// Keeps the order of the texts, so one comparison with a grid row checks the number of cells,
// their order and their rounding together.
QStringList Utf8List(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// Alternates regression and estimate items, three pairs in all. The values are taken as displayed
// text, so six decimals and the decimal comma are part of what is compared.
QStringList PaneValues(CResiduosView& v)
{
    QStringList out;
    for (PropertyGridDoubleItem* item : {v.m_pItemDPRegressao, v.m_pItemDPEstimativa, v.m_pItemVarTotalRegressao,
                                         v.m_pItemVarTotalEstimativa, v.m_pItemMediaRegressao,
                                         v.m_pItemMediaEstimativa})
        out << item->GetValue();
    return out;
}

// Looks for the command id in the action's data, so caption and position on the tool bar do not
// matter. Gives nullptr when no action carries the id, hence the assertion before the first
// trigger.
QAction* ScaleButton(CResiduosView& v)
{
    for (QAction* a : v.m_PropertyGrid.ToolBar()->actions())
        if (a->data().toInt() == ID_REGRESSAO_ESTIMATIVA)
            return a;
    return nullptr;
}

// The cells of a row depend on each other. In row 1, 3,73766962 - 3,75954182 = -0,02187220, which
// is -0,59% of the first value and, divided by the pane's 0,163312, gives -0,13. On the estimate
// scale 42,00 - 42,93 = -0,93, and -0,93 / 3,246891 gives -0,29. Both quotients stay in their
// columns on either scale, while the value, residual and percentage columns change.
TEST_F(ResidualView, GridRowsOfBothScales)
{
    ASSERT_EQ(RecordCount(), 21);
    EXPECT_EQ(Grid().Model().headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(),
              QString::fromUtf8("Residuo/DP Regressão"));
    EXPECT_EQ(Captions(0), Utf8List({"1", "3,73766962", "3,75954182", "-0,02187220", "-0,59%", "-0,29", "-0,13",
                                     "18,67%", "0,11%", "20,35%"}));
    EXPECT_EQ(Captions(3), Utf8List({"4", "3,33220451", "2,98869919", "0,34350532", "10,31%", "2,51", "2,10",
                                     "6,71%", "26,02%", "4,96%"}));
    // The last percentage can be negative: here the residual's share of 21,64% far outweighs the
    // 0,01% before it.
    EXPECT_EQ(Captions(20), Utf8List({"21", "2,70805020", "3,02131887", "-0,31326867", "-11,57%", "-1,70", "-1,92",
                                      "0,01%", "21,64%", "-1,95%"}));
    // The third pair of quotients checks out against these totals: row 4 has 0,34350532² /
    // 0,453406 = 26,02%, and on the other scale 8,14² / 179,219098 = 36,97%.
    EXPECT_EQ(PaneValues(*view),
              Utf8List({"0,163312", "3,246891", "0,453406", "179,219098", "2,725910", "17,523810"}));

    QAction* button = ScaleButton(*view);
    ASSERT_NE(button, nullptr);
    // Record addresses from before the switch; switching the scale must refill these objects, not
    // replace them.
    std::vector<GridRecord*> before;
    for (int r = 0; r < RecordCount(); ++r)
        before.push_back(Grid().GetRecords().GetAt(r));
    const QStringList firstRow1 = Captions(0);
    const QStringList firstPane = PaneValues(*view);

    button->trigger();
    EXPECT_FALSE(view->m_bRegressao);
    EXPECT_EQ(Captions(0), Utf8List({"1", "42,00", "42,93", "-0,93", "-2,21%", "-0,29", "-0,13", "28,95%", "0,48%",
                                     "31,65%"}));
    EXPECT_EQ(Captions(3), Utf8List({"4", "28,00", "19,86", "8,14", "29,07%", "2,51", "2,10", "5,30%", "36,97%",
                                     "2,30%"}));
    EXPECT_EQ(Captions(20), Utf8List({"21", "15,00", "20,52", "-5,52", "-36,79%", "-1,70", "-1,92", "0,31%",
                                      "16,99%", "-1,27%"}));
    EXPECT_EQ(view->m_Chart.Get_Title_Header(), QStringLiteral("Residuos Estimativa"));

    button->trigger();
    EXPECT_TRUE(view->m_bRegressao);
    // Equal captions would also come out of a rebuilt grid; equal addresses show that the records
    // lived through both switches.
    for (int r = 0; r < RecordCount(); ++r)
        EXPECT_EQ(Grid().GetRecords().GetAt(r), before[static_cast<std::size_t>(r)]) << "record " << r;
    EXPECT_EQ(Captions(0), firstRow1);
    EXPECT_EQ(PaneValues(*view), firstPane);
    EXPECT_EQ(view->m_Chart.Get_Title_Header(), QString::fromUtf8("Resíduos Regressão"));
}

// Checks the chart on the regression scale, switches, and checks it again on the estimate scale.
// The limits follow from the data: the bottom axis runs from 2% below the smallest fitted value to
// 2% above the largest (3,75954182 * 1.02 = 3.83473266), and the left axis reaches 0.5 beyond the
// largest standardized residual (2.10336 + 0.5 = 2.60336).
TEST_F(ResidualView, ChartOfBothScales)
{
    struct Expected {
        // One number serves for the left axis, which lies symmetrically around zero.
        double bottomMin, bottomMax, left;
        const char* header;
    };
    // The order must follow the switching at the end of the loop: the page starts on the
    // regression scale.
    const Expected scales[] = {
        {2.081415012999879, 3.834732658028348, 2.60336344028029, "Resíduos Regressão"},
        {8.196360080432477, 43.787327493747, 3.00706559343449, "Residuos Estimativa"},
    };
    for (const Expected& e : scales) {
        SCOPED_TRACE(e.header);
        const ChartState& s = view->m_Chart.State();
        // Asserted, not expected, because the code below indexes series 0 to 3.
        ASSERT_EQ(s.series.size(), 4u);
        EXPECT_NEAR(s.bottom.min, e.bottomMin, 1e-11);
        EXPECT_NEAR(s.bottom.max, e.bottomMax, 1e-11);
        EXPECT_NEAR(s.left.max, e.left, 1e-11);
        EXPECT_NEAR(s.left.min, -e.left, 1e-11);
        EXPECT_FALSE(s.left.automatic);
        EXPECT_EQ(s.header.text, QString::fromUtf8(e.header));
        EXPECT_TRUE(s.header.visible);
        // Series 3 holds the data points, in data order; series 0 to 2 are the horizontal lines.
        const auto& points = s.series[3].points;
        ASSERT_EQ(points.size(), 21u);
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i].label, QString::number(i + 1));
            // Index 3 is data row 4, whose standardized residual lies beyond 2 on both scales
            // (2,10 and 2,51). Row 21 with -1,92 and -1,70 stays inside the lines and keeps the
            // ordinary colour.
            EXPECT_EQ(points[i].colour, i == 3 ? VexRgb(255, 0, 255) : VexRgb(0, 0, 255)) << "row " << i + 1;
        }
        const double levels[] = {-2.0, 0.0, 2.0};
        for (int k = 0; k < 3; ++k) {
            const auto& line = s.series[static_cast<std::size_t>(k)].points;
            ASSERT_EQ(line.size(), 2u);
            EXPECT_EQ(line[0].y, levels[k]);
            EXPECT_EQ(line[1].y, levels[k]);
            // The ends are compared exactly: the lines must take their x values from the axis
            // limits themselves, so that they span the plot on either scale.
            EXPECT_EQ(line[0].x, s.bottom.min);
            EXPECT_EQ(line[1].x, s.bottom.max);
        }
        EXPECT_EQ(s.series[0].colour, VexRgb(255, 0, 0));
        EXPECT_EQ(s.series[1].colour, VexRgb(0, 0, 255));
        EXPECT_EQ(s.series[2].penWidth, 2);
        // Moves on to the next expected scale. The second pass brings the page back to the
        // regression scale before the label checks.
        view->OnCommand(ID_REGRESSAO_ESTIMATIVA);
    }
    // Point labels on and off.
    view->OnCommand(ID_GRAFICO_NUMERAR);
    EXPECT_TRUE(view->m_Chart.State().series[3].marks.visible);
    view->OnCommand(ID_GRAFICO_NUMERAR);
    EXPECT_FALSE(view->m_Chart.State().series[3].marks.visible);
}

// The grid takes the upper half of 800 x 600. The lower half is split into two columns of 400, and
// the chart gives the top 30 of its 300 pixels to its commander, which leaves 270.
TEST_F(ResidualView, LayOutOfTheFourParts)
{
    view->resize(800, 600);
    EXPECT_EQ(Grid().geometry(), QRect(0, 0, 800, 300));
    ASSERT_TRUE(view->m_Chart.m_Commander);
    // The commander is a child of the view, not of the chart, so its geometry below is in view
    // coordinates.
    EXPECT_EQ(view->m_Chart.m_Commander->parentWidget(), view);
    EXPECT_EQ(view->m_Chart.m_Commander->geometry(), QRect(0, 300, 400, 30));
    EXPECT_EQ(view->m_Chart.geometry(), QRect(0, 330, 400, 270));
    EXPECT_EQ(view->m_PropertyGrid.geometry(), QRect(400, 300, 400, 300));
}

// Hint 2 recomputes into the existing records as long as their number fits the data; hint 1 makes
// new ones.
TEST_F(ResidualView, RefreshSequence)
{
    // The update the base's initial update sent computed nothing.
    EXPECT_EQ(view->computations, 1);
    GridRecord* first = Grid().GetRecords().GetAt(0);
    view->OnUpdate(nullptr, 2);
    EXPECT_EQ(view->computations, 2);
    EXPECT_EQ(Grid().GetRecords().GetAt(0), first);
    // A grid short of one record is rebuilt.
    Grid().GetRecords().RemoveAt(5);
    view->OnUpdate(nullptr, 2);
    ASSERT_EQ(RecordCount(), 21);
    // The missing row is back at its own place, not added at the end.
    EXPECT_EQ(Captions(5).front(), QStringLiteral("6"));
    // Hint 1 rebuilds.
    view->OnUpdate(nullptr, 1);
    EXPECT_NE(Grid().GetRecords().GetAt(0), first);
    EXPECT_EQ(RecordCount(), 21);
}

// Breaks one size or count at a time in an otherwise sound model. The page must notice before it
// indexes the data, and show nothing at all instead of a part.
TEST_F(ResidualView, InconsistentRecordsGiveAnEmptyPage)
{
    const std::pair<const char*, std::function<void(CAmeldoDoc&)>> cases[] = {
        {"NeSelec = Ne", [](CAmeldoDoc& d) { d.m_Modelo.m_RL.NeSelec = d.m_Modelo.m_RL.Ne; }},
        {"b one row short", [](CAmeldoDoc& d) { d.m_Modelo.m_RL.b.conservativeResize(3, 1); }},
        {"EQ short", [](CAmeldoDoc& d) { d.m_Modelo.m_RL.EQ.conservativeResize(3, 1); }},
        {"DPReg empty", [](CAmeldoDoc& d) { d.m_Modelo.m_RL.DPReg.resize(0, 1); }},
        {"rows fewer than Nd", [](CAmeldoDoc& d) { d.m_Dados.m_Linhas.pop_back(); }},
    };
    for (const auto& [name, spoil] : cases) {
        SCOPED_TRACE(name);
        spoil(*h.doc);
        ASSERT_NO_THROW(view->OnUpdate(nullptr, 2));
        EXPECT_EQ(RecordCount(), 0);
        EXPECT_EQ(Grid().Model().rowCount(), 0);
        // The horizontal lines must go too, not just the data points.
        for (const SeriesState& s : view->m_Chart.State().series)
            EXPECT_TRUE(s.points.empty());
        // An empty text, not a formatted zero.
        EXPECT_EQ(view->m_pItemDPRegressao->GetValue(), QString());
        // The same page fills itself again from a sound record.
        FillStacklossModel(h.doc->m_Modelo, h.doc->m_Dados);
        // With no records left to reuse, hint 2 has to build all 21 again. The refill also keeps
        // one case's damage out of the next.
        view->OnUpdate(nullptr, 2);
        EXPECT_EQ(RecordCount(), 21);
        EXPECT_EQ(view->m_pItemDPRegressao->GetValue(), QStringLiteral("0,163312"));
    }
}

// The view lives inside the frame, so deleting the frame during OnUpdate would destroy the object
// still running. The close waits for the event loop, and the guarded pointers turn null once the
// frame is gone.
TEST_F(ResidualView, NoLinearRegressionClosesTheFrame)
{
    h.doc->m_Modelo.m_RL.Calculado = 0;
    view->OnUpdate(nullptr, 2);
    EXPECT_TRUE(frame);  // closed from the event loop, not inside the update
    DocumentTestHarness::RunPosted();
    EXPECT_FALSE(frame);
    EXPECT_FALSE(h.doc->m_pFrameResiduos);
}

TEST_F(ResidualView, DisableCommandNeedsASelection)
{
    CmdUi ui(ID_DADOS_DESABILITAR);
    ASSERT_TRUE(view->OnUpdateCommand(ID_DADOS_DESABILITAR, ui));
    EXPECT_FALSE(ui.IsEnabled());
    SelectDataRows({"4"});
    // A fresh object, so that the state left by the first query cannot pass for the answer to the
    // second. The return value says that the command is handled, not that it is enabled.
    CmdUi again(ID_DADOS_DESABILITAR);
    ASSERT_TRUE(view->OnUpdateCommand(ID_DADOS_DESABILITAR, again));
    EXPECT_TRUE(again.IsEnabled());
}

// Every way the command stops before anything changes.
TEST_F(ResidualView, DisableStopsWithoutChanges)
{
    struct Case {
        const char* name;
        // Runs after the page is set up and its rows are selected, just before the command.
        std::function<void(ResidualView&)> arrange;
    };
    const Case cases[] = {
        {"locked model",
         [](ResidualView& t) {
             t.h.doc->m_Modelo.m_Senha.m_bProtegido = true;
             t.h.prompt->ExpectMessage(QString::fromUtf8("Modelo protegido por senha"), Answer::Ok);
         }},
        {"unsaved model, Cancelar",
         [](ResidualView& t) {
             t.h.doc->SetModifiedFlag(true);
             t.h.prompt->ExpectMessage(QString::fromUtf8("Salvar alterações"), Answer::Cancel);
         }},
        {"Não", [](ResidualView& t) { t.h.prompt->ExpectMessage(kQuestion, Answer::No); }},
        {"rows outside 1 .. Nd",
         [](ResidualView& t) {
             // Puts 0 and 22 into the number cells of the first two records: the nearest values on
             // either side of the valid 1 to 21. Even after a Yes nothing may change.
             for (int r = 0; r < 2; ++r)
                 dynamic_cast<CXTPGridRecordItemInt*>(t.Grid().GetRecords().GetAt(r)->GetItem(0))->m_nValue =
                     r == 0 ? 0 : 22;
             t.h.prompt->ExpectMessage(kQuestion, Answer::Yes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a new page on the same document. TearDown must come first, since it
        // restores the number format that SetUp then saves again; what a case left on the document
        // itself is reset by hand in between.
        TearDown();
        h.files->writes.clear();
        h.doc->SetModifiedFlag(false);
        h.doc->m_Modelo.m_Senha.m_bProtegido = false;
        SetUp();
        // Set so that a wrongly cleared network result would show; a flag already at 0 would prove
        // nothing.
        h.doc->m_Modelo.m_RNA.Calculado = 1;
        Grid().View()->selectAll();
        c.arrange(*this);
        // Replaces the selection of everything by the two altered rows; valid rows among them
        // would be disabled rightly.
        if (std::string(c.name) == "rows outside 1 .. Nd") {
            Grid().View()->clearSelection();
            SelectDataRows({"0", "22"});
        }
        view->OnCommand(ID_DADOS_DESABILITAR);
        h.prompt->VerifyAllConsumed();
        EXPECT_EQ(h.doc->m_Modelo.m_RL.NdConsid, 21);
        EXPECT_EQ(h.doc->m_Modelo.m_RL.Calculado, 1);
        EXPECT_EQ(h.doc->m_Modelo.m_RNA.Calculado, 1);
        EXPECT_TRUE(h.files->writes.empty());
        // A wrongly posted close would take effect here, before the frame is checked.
        DocumentTestHarness::RunPosted();
        EXPECT_TRUE(frame);
    }
}

TEST_F(ResidualView, DisableSortedSelectionSavesAndCloses)
{
    // Raises the other result flags first, so that their clearing can be seen below.
    h.doc->m_Modelo.m_RNA.Calculado = 1;
    h.doc->m_Modelo.m_RNA.bagging = 1;
    h.doc->m_Modelo.m_DEA.Calculado = 1;
    h.doc->m_Modelo.m_RNL.Calculado = 1;
    // Sorted by "Resíduo", descending: the shown order is not the data order.
    Grid().View()->sortByColumn(3, Qt::DescendingOrder);
    // Guards the test itself: if sorting left row 1 on top, mixing up shown and data positions
    // could go unnoticed.
    ASSERT_NE(Grid().View()->model()->index(0, 0).data().toString(), QStringLiteral("1"));
    SelectDataRows({"4", "21"});
    ASSERT_EQ(Grid().GetSelectedRows().size(), 2u);
    h.prompt->ExpectMessage(kQuestion, Answer::Yes);

    view->OnCommand(ID_DADOS_DESABILITAR);

    // Row numbers in the grid start at 1, the document's index at 0: "4" is index 3 and "21" is
    // index 20.
    EXPECT_FALSE(h.doc->m_Dados.IsRowEnabled(3));
    EXPECT_FALSE(h.doc->m_Dados.IsRowEnabled(20));
    EXPECT_TRUE(h.doc->m_Dados.IsRowEnabled(0));
    EXPECT_EQ(h.doc->m_Modelo.m_RL.NdConsid, 19);
    const dadoModelo& m = h.doc->m_Modelo;
    EXPECT_EQ(m.m_RL.Calculado, 0);
    EXPECT_EQ(m.m_DEA.Calculado, 0);
    EXPECT_EQ(m.m_RNA.Calculado, 0);
    EXPECT_EQ(m.m_RNA.bagging, 0);
    EXPECT_EQ(m.m_RNL.Calculado, 0);
    // One save for the whole selection, not one per row.
    EXPECT_EQ(h.files->writes.size(), 1u);
    EXPECT_FALSE(h.doc->IsModified());
    DocumentTestHarness::RunPosted();
    EXPECT_FALSE(frame);
    EXPECT_FALSE(h.doc->m_pFrameResiduos);
}

// The writer reports a failed save itself; the rows stay left out, the
// document stays modified for another save, and the pages close all the
// same: the fit they show is gone.
TEST_F(ResidualView, FailedSaveKeepsTheDocumentModified)
{
    // Makes the in-memory store refuse the write, so two messages come in turn: the question, then
    // the failure text naming the document's path.
    h.files->failWrites = true;
    SelectDataRows({"4"});
    h.prompt->ExpectMessage(kQuestion, Answer::Yes);
    h.prompt->ExpectMessage(InMemoryModelFileStore::WriteFailureText(path), Answer::Ok);
    view->OnCommand(ID_DADOS_DESABILITAR);
    EXPECT_FALSE(h.doc->m_Dados.IsRowEnabled(3));
    EXPECT_EQ(h.doc->m_Modelo.m_RL.Calculado, 0);
    EXPECT_TRUE(h.doc->IsModified());
    DocumentTestHarness::RunPosted();
    EXPECT_FALSE(frame);
}

TEST_F(ResidualView, PrintsGridPagesThenTheChartPage)
{
    const QString pdf = dir.filePath(QStringLiteral("residuos.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(300);
    printer.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_TRUE(view->PrintTo(printer, false));
    const int pages = PdfPageCount(pdf);
    // Below two pages, the last page would also be the first and the text checks would not tell
    // grid from chart.
    ASSERT_GE(pages, 2);
    EXPECT_EQ(pages, view->m_nGridPages + 1);
    EXPECT_TRUE(PdfPageText(pdf, 1).contains(QStringLiteral("3,73766962")));
    const QString last = PdfPageText(pdf, pages);
    EXPECT_TRUE(last.contains(QString::fromUtf8("Gráfico de Residuos padronizados x Valores estimados")));
    EXPECT_TRUE(last.contains(QString::fromUtf8("Resíduos Regressão")));
}

// The same command copies the chart while it has the focus, and otherwise the selected rows as
// tab-separated captions ending in a line break.
TEST_F(ResidualView, CopiesTheChartOrTheSelectedRows)
{
    // A widget can take the keyboard focus only in a visible window, which the second half needs.
    frame->show();
    QApplication::clipboard()->clear();
    SelectDataRows({"4"});
    view->OnCommand(ID_EDIT_COPY);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("4\t3,33220451\t2,98869919\t0,34350532\t10,31%\t2,51\t2,10\t6,71%\t26,02%\t4,96%\n"));

    view->m_Chart.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(view->m_Chart.hasFocus());
    // Drops the row text, so that what is found next can come only from the second copy. Row 4 is
    // still selected, yet the focused chart wins.
    QApplication::clipboard()->clear();
    view->OnCommand(ID_EDIT_COPY);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasImage());
    EXPECT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
}

}  // namespace
