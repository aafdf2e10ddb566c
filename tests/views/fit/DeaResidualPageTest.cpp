// The DEA residual page on five data rows with row 3 not considered.
// Hand-worked (see compute/DeaResidualsTest.cpp): estimates 140, 250, 86,
// 145; residuals -40, 0, -6, -25; DP Estimativa 20 so z = -2, 0, -0.3,
// -1.25; mean 137.5, SST 17675, SSE 2261, SST - SSE 15414. Row 1's shares:
// 1406.25/17675 = 7.96 %, 1600/2261 = 70.77 %, -193.75/15414 = -1.26 %.
#include "ResidualViewFixture.h"
#include "../../core/fit/ResidualPageModels.h"

#include "kit/PdfTools.h"
#include "kit/PropertyGridDoubleItem.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "views/fit/CResiduosViewDEA.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QToolBar>

#include <functional>
#include <tuple>

namespace {

// Decodes the literals as UTF-8, so accented captions compare correctly with the page's text.
QStringList Utf8List(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// Fills the document with the DEA model and gathers what the tests read more than once: the pane's
// figures, the scale button, the empty state and a PDF printer.
class DeaPage : public ResidualPageTest<CResiduosViewDEA>
{
protected:
    void FillModel(dadoModelo& modelo, CDados_Ameldo& dados) override { FillDeaModel(modelo, dados); }

public:
    // In this order: the standard deviation of the estimate, the residual sum of squares and the
    // mean of the observed values, (100 + 250 + 80 + 120) / 4 = 137.5.
    QStringList Pane()
    {
        return {view->m_pItemDPEstimativa->GetValue(), view->m_pItemVarTotalEstimativa->GetValue(),
                view->m_pItemMediaEstimativa->GetValue()};
    }
    // Toolbar actions carry their command id as data, so the button is found by id and not by its
    // text or position. Null if the toolbar has none.
    QAction* ScaleButton()
    {
        for (QAction* a : view->m_PropertyGrid.ToolBar()->actions())
            if (a->data().toInt() == ID_REGRESSAO_ESTIMATIVA)
                return a;
        return nullptr;
    }
    // Empty means more than no records: the grid model, each chart series and the three pane
    // values must be cleared too, or old figures would remain beside an empty grid.
    void ExpectEmptyPage()
    {
        EXPECT_EQ(RecordCount(), 0);
        EXPECT_EQ(Grid().Model().rowCount(), 0);
        for (const SeriesState& s : view->m_Chart.State().series)
            EXPECT_TRUE(s.points.empty());
        EXPECT_EQ(Pane(), QStringList({QString(), QString(), QString()}));
    }
    // The caller owns the printer. Paper and resolution are fixed to keep the page count the same
    // on different machines.
    std::unique_ptr<QPrinter> PdfPrinter(const QString& file)
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        printer->setResolution(300);
        printer->setPageSize(QPageSize(QPageSize::A4));
        return printer;
    }
};

// The estimate averages the observed value divided by the first efficiency and multiplied by the
// second: (100 / 0.50 + 100 × 0.80) / 2 = 140. The residual is 100 - 140 = -40, and its relative
// value is taken on the observed 100.
const QStringList kRow1 = Utf8List(
    {"1", "100,00", "0,50", "0,80", "140,00", "-40,00", "-40,00%", "-2,00", "7,96%", "70,77%", "-1,26%"});
const QStringList kRow2 =
    Utf8List({"2", "250,00", "1,00", "1,00", "250,00", "0,00", "0,00%", "0,00", "71,61%", "0,00%", "82,11%"});
// The same steps give (80 / 0.80 + 80 × 0.90) / 2 = 86, a residual of -6, -6 / 80 = -7.50 % and -6
// / 20 = -0.30.
const QStringList kRow4 =
    Utf8List({"4", "80,00", "0,80", "0,90", "86,00", "-6,00", "-7,50%", "-0,30", "18,71%", "1,59%", "21,22%"});

TEST_F(DeaPage, ColumnsAndRowsInDisplayOrder)
{
    QStringList headers;
    for (int c = 0; c < Grid().Model().columnCount(); ++c)
        headers << Grid().Model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(headers, Utf8List({"Dados", "Observado", "% V (Eficiência)", "% C (Eficiência)", "Estimado",
                                 "Resíduo", "Resíduo Relativo", "Residuo/DP Estimativa", "Variação Inicial",
                                 "Variação Residual", "Variação Explicada"}));
    // Five data rows less the one not considered. Positions and row numbers part from there on:
    // position 2 is data row 4.
    ASSERT_EQ(RecordCount(), 4);
    EXPECT_EQ(Captions(0), kRow1);
    EXPECT_EQ(Captions(1), kRow2);
    EXPECT_EQ(Captions(2), kRow4);
    EXPECT_EQ(Captions(3).front(), QStringLiteral("5"));
    EXPECT_EQ(Pane(), Utf8List({"20,000000", "2261,000000", "137,500000"}));
    // The pointer stays null on this page, so code that uses it has to test it first.
    EXPECT_EQ(view->m_pItemDPRegressao, nullptr);

    // In place: the same records, "% V" still the first model's efficiency.
    GridRecord* first = Grid().GetRecords().GetAt(0);
    view->OnUpdate(nullptr, 2);
    EXPECT_EQ(Grid().GetRecords().GetAt(0), first);
    EXPECT_EQ(Captions(0), kRow1);
    EXPECT_EQ(Captions(2), kRow4);
}

TEST_F(DeaPage, Chart)
{
    const ChartState& s = view->m_Chart.State();
    // The observations are in series 3 here, not in series 1 as on the Cook's distance page.
    ASSERT_EQ(s.series.size(), 4u);
    // 86 - 0.02 * 86 = 84.28 and 250 + 0.02 * 250 = 255; max |z| = 2.
    EXPECT_NEAR(s.bottom.min, 84.28, 1e-12);
    EXPECT_NEAR(s.bottom.max, 255.0, 1e-12);
    // The vertical axis is symmetric about zero although no residual here is positive.
    EXPECT_DOUBLE_EQ(s.left.min, -2.5);
    EXPECT_DOUBLE_EQ(s.left.max, 2.5);
    EXPECT_EQ(s.header.text, QString::fromUtf8("Resíduos DEA"));
    EXPECT_TRUE(s.header.visible);
    EXPECT_TRUE(s.header.bold);
    EXPECT_EQ(s.header.fontSize, 8);
    const PointerState& marker = s.series[3].pointer;
    EXPECT_EQ(std::tie(marker.style, marker.width, marker.height, marker.fillStyle), std::make_tuple(1L, 3L, 3L, 2L));
    EXPECT_EQ(marker.colour, VexRgb(0, 0, 255));
    const auto& points = s.series[3].points;
    ASSERT_EQ(points.size(), 4u);
    const char* labels[] = {"1", "2", "4", "5"};
    const double z[] = {-2.0, 0.0, -0.3, -1.25};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(points[i].label, QString::fromUtf8(labels[i]));
        EXPECT_NEAR(points[i].y, z[i], 1e-12);
        // |z| exactly 2 is red.
        EXPECT_EQ(points[i].colour, i == 0 ? VexRgb(255, 0, 0) : VexRgb(255, 255, 0)) << labels[i];
    }
    view->OnCommand(ID_GRAFICO_NUMERAR);
    EXPECT_TRUE(view->m_Chart.State().series[3].marks.visible);
}

// With a deviation of 0 the page divides by 1, so the standardised column repeats the residuals,
// -40 and -6. The pane shows the divisor used and not the stored 0.
TEST_F(DeaPage, ZeroStandardDeviationDividesByOne)
{
    h.doc->m_Modelo.m_RL.DPEst(0) = 0.0;
    view->OnUpdate(nullptr, 2);
    EXPECT_EQ(Captions(0)[7], QStringLiteral("-40,00"));
    EXPECT_EQ(Captions(2)[7], QStringLiteral("-6,00"));
    EXPECT_EQ(view->m_pItemDPEstimativa->GetValue(), QStringLiteral("1,000000"));
}

// Four considered rows need four efficiencies in a single row from each model. Other shapes, or
// DEA results marked as not calculated, must empty the page without an exception and without
// closing it.
TEST_F(DeaPage, ResultsThatDoNotFitGiveAnEmptyPage)
{
    const std::pair<const char*, std::function<void(CAmeldoDoc&)>> cases[] = {
        {"E1 1 x 3", [](CAmeldoDoc& d) { d.m_Dados.m_EficienciaDEA.ReSize(1, 3); }},
        {"E2 2 x 4", [](CAmeldoDoc& d) { d.m_Dados.m_EficienciaDEA2.ReSize(2, 4); }},
        {"no DEA", [](CAmeldoDoc& d) { d.m_Modelo.m_DEA.Calculado = 0; }},
    };
    // The cases share one page, so each must leave the model restored for the next.
    for (const auto& [name, spoil] : cases) {
        SCOPED_TRACE(name);
        spoil(*h.doc);
        // The first update meets a page full of records, so this also covers clearing old
        // contents.
        ASSERT_NO_THROW(view->OnUpdate(nullptr, 2));
        ExpectEmptyPage();
        // The page is still open and fills itself from sound results.
        DocumentTestHarness::RunPosted();
        // Had the update posted a close, running the events would have deleted the frame.
        EXPECT_TRUE(frame);
        // Refilling the model undoes the damage, and the update must then build the records again
        // from nothing.
        FillDeaModel(h.doc->m_Modelo, h.doc->m_Dados);
        view->OnUpdate(nullptr, 2);
        EXPECT_EQ(Captions(0), kRow1);
    }
}

TEST_F(DeaPage, ZeroEfficiencyRowShowsErro)
{
    // Indices start at 1 and count considered rows, so column 3 is data row 4. Its estimate would
    // need 80 / 0.
    h.doc->m_Dados.m_EficienciaDEA(1, 3) = 0.0;  // row 4
    view->OnUpdate(nullptr, 2);
    const QStringList row4 = Captions(2);
    // The error passes from the estimate to the residual and to the standardised residual, which
    // are both derived from it; the other rows keep their figures.
    EXPECT_EQ(row4[4], QStringLiteral("Erro"));
    EXPECT_EQ(row4[5], QStringLiteral("Erro"));
    EXPECT_EQ(row4[7], QStringLiteral("Erro"));
    EXPECT_EQ(Captions(0)[4], QStringLiteral("140,00"));
    const ChartState& s = view->m_Chart.State();
    // A point without an estimate has no place on the chart, so it is left out and does not affect
    // the axis limits.
    ASSERT_EQ(s.series[3].points.size(), 3u);
    for (const ChartPoint& p : s.series[3].points)
        EXPECT_NE(p.label, QStringLiteral("4"));
    // From rows 1, 2, 5: 140 - 2.8 = 137.2 to 255.
    EXPECT_NEAR(s.bottom.min, 137.2, 1e-12);
    EXPECT_NEAR(s.bottom.max, 255.0, 1e-12);
    // Row 1 still has the largest standardised residual, 2 in size, so this axis stays as it was.
    EXPECT_DOUBLE_EQ(s.left.max, 2.5);
}

// The view claims the command in order to disable it, while the Cook's distance page declines to
// handle it. The command is tried by each route: router, button and direct call.
TEST_F(DeaPage, ScaleCommandIsDisabledHere)
{
    CommandRouter router;
    frame->SetActiveView(view);
    // The router refuses a command whose state is disabled, so the view never receives it.
    EXPECT_FALSE(router.Execute(ID_REGRESSAO_ESTIMATIVA, frame));
    CmdUi ui(ID_REGRESSAO_ESTIMATIVA);
    ASSERT_TRUE(view->OnUpdateCommand(ID_REGRESSAO_ESTIMATIVA, ui));
    EXPECT_FALSE(ui.IsEnabled());

    QAction* button = ScaleButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    // Qt ignores trigger() on a disabled action. The direct call on the next line skips both the
    // router and the button, so there the view itself must do nothing.
    button->trigger();
    view->OnCommand(ID_REGRESSAO_ESTIMATIVA);
    EXPECT_EQ(Captions(0), kRow1);
    EXPECT_EQ(view->m_Chart.Get_Title_Header(), QString::fromUtf8("Resíduos DEA"));

    // On the regression page of the same model the router runs it.
    auto* regression = new CResiduosView(h.doc.get(), frame);
    regression->OnInitialUpdate();
    frame->SetActiveView(regression);
    EXPECT_TRUE(router.Execute(ID_REGRESSAO_ESTIMATIVA, frame));
    // The page starts on the regression scale, so one execution clears the flag.
    EXPECT_FALSE(regression->m_bRegressao);
}

TEST_F(DeaPage, PrintsGridPagesThenTheChartPage)
{
    const QString pdf = dir.filePath(QStringLiteral("dea.pdf"));
    // The factory gives the view a printer that writes to a file. The lambda copies the path
    // because it is called later, from within the print command.
    view->SetPrinterFactory([this, pdf] { return PdfPrinter(pdf); });
    view->OnCommand(ID_FILE_PRINT_DIRECT);
    const int pages = PdfPageCount(pdf);
    // At least one grid page and the chart page. The grid comes first, so the estimates are on
    // page 1 and the chart's titles on the last page.
    ASSERT_GE(pages, 2);
    EXPECT_EQ(pages, view->m_nGridPages + 1);
    EXPECT_TRUE(PdfPageText(pdf, 1).contains(QStringLiteral("140,00")));
    const QString last = PdfPageText(pdf, pages);
    EXPECT_TRUE(last.contains(QString::fromUtf8("Gráfico de Residuos padronizados x Valores estimados")));
    EXPECT_TRUE(last.contains(QString::fromUtf8("Resíduos DEA")));

    bool asked = false;
    // The callback receives the dialog, notes whether it is the page setup and rejects it, so no
    // setting changes.
    h.prompt->ExpectDialog([&asked](QDialog& dialog) {
        asked = qobject_cast<QPageSetupDialog*>(&dialog) != nullptr;
        return int(QDialog::Rejected);
    });
    view->OnCommand(ID_FILE_PAGE_SETUP);
    // Fails if the command showed no dialog; the flag below then tells that it was the right kind.
    h.prompt->VerifyAllConsumed();
    EXPECT_TRUE(asked);
}

TEST_F(DeaPage, CopiesTheSelectedRows)
{
    SelectDataRows({"4"});
    QApplication::clipboard()->clear();
    view->OnCommand(ID_EDIT_COPY);
    // The copy holds the captions exactly as displayed, including the percent signs and the
    // decimal comma.
    EXPECT_EQ(QApplication::clipboard()->text(), kRow4.join('\t') + '\n');
}

TEST_F(DeaPage, DisablesTheSelectedDataRow)
{
    // The grid numbers data rows from 1 and the data from 0, so row 4 here is index 3 in the check
    // below.
    SelectDataRows({"4"});
    // The view asks before it disables anything; the answer Yes lets it go on.
    h.prompt->ExpectMessage(QString::fromUtf8("Deseja desabilitar os dados selecionados?"), UserPrompt::Answer::Yes);
    view->OnCommand(ID_DADOS_DESABILITAR);
    EXPECT_FALSE(h.doc->m_Dados.IsRowEnabled(3));
    // Disabling a row makes the DEA results outdated, so they are marked as not calculated. The
    // frame is gone once the posted events have run.
    EXPECT_EQ(h.doc->m_Modelo.m_DEA.Calculado, 0);
    DocumentTestHarness::RunPosted();
    EXPECT_FALSE(frame);
}

// Losing the linear regression closes the page even though the DEA results are still marked as
// calculated; losing the DEA results alone merely empties it.
TEST_F(DeaPage, ClosesWithTheLinearRegression)
{
    h.doc->m_Modelo.m_RL.Calculado = 0;
    view->OnUpdate(nullptr, 2);
    // The close is posted, so the frame outlives the update that asked for it.
    EXPECT_TRUE(frame);
    DocumentTestHarness::RunPosted();
    EXPECT_FALSE(frame);
    // The document's own pointer must be cleared as well, or it would still refer to the deleted
    // frame.
    EXPECT_FALSE(h.doc->m_pFrameResiduos);
}

}  // namespace
