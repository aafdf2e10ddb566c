// The chart of variables on the analysis fixture: x = x1, z = Esquina,
// y = Preço at the start; data row 4 left out.

#include "VariableViewsFixture.h"

#include "kit/PdfTools.h"
#include "kit/grid/ResultGrid.h"
#include "shell/CommandIds.h"

#include <QPrinter>
#include <QTemporaryDir>

namespace variable_views {

// Each test opens the chart through the document's command, then reads the grid as displayed text
// and the chart as its state. Record and Captions turn one grid row and the column headings into
// string lists, so the tests can hold the grid against the chart's points and axis titles.
// OpenChart's result is checked for null before use.
class ChartOfVariables : public VariableViewsTest
{
protected:
    CGraficoVariaveis* OpenChart()
    {
        h.doc->OnCommand(ID_GRAFICO_VARIAVEIS);
        return ViewOf<CGraficoVariaveis>(LastFrame());
    }
    // Returns the text as shown, so expectations carry the decimal comma and each variable's own
    // decimals. Column 0 is the row number; 1 to 3 hold x, y and z.
    static QStringList Record(CGraficoVariaveis& view, int r)
    {
        ResultGridModel& model = view.m_Grid->Model();
        QStringList out;
        for (int c = 0; c < model.columnCount(); ++c)
            out << model.data(model.index(r, c), Qt::DisplayRole).toString();
        return out;
    }
    static QStringList Captions(CGraficoVariaveis& view)
    {
        QStringList out;
        GridColumns columns = view.m_Grid->GetColumns();
        for (int c = 0; c < columns.GetCount(); ++c)
            out << columns.GetAt(c)->GetCaption();
        return out;
    }
};

// Two numeric variables, three rows, calculated.
void FillTwoVariableModel(dadoModelo& modelo, CDados_Ameldo& dados)
{
    // The first three arguments are variables, numeric variables and rows; the rows indexed below
    // must match the last of these.
    modelo.Initialize(2, 2, 3, 0, 1);
    modelo.m_Variaveis.Nome = {L"Área", L"Valor"};
    modelo.m_RL.NvConsid = 2;
    modelo.m_RL.VarDep = 1;
    dados.SetModelo(&modelo, true, false);
    // Gives (1, 10), (2, 20) and (3, 30). Both variables are numeric, so each row holds two
    // values.
    for (int r = 0; r < 3; ++r)
        dados.m_Linhas[static_cast<std::size_t>(r)]->m_Valores = Eigen::Vector2d(r + 1.0, 10.0 * (r + 1));
    // The chart window stays open only while this flag is set; an update that finds it 0 closes
    // the window.
    modelo.m_RL.Calculado = 1;
}

// One text and one numeric variable, calculated.
void FillOneNumericModel(dadoModelo& modelo, CDados_Ameldo& dados)
{
    modelo.Initialize(2, 1, 2, 0, 1);
    modelo.m_Variaveis.Nome = {L"Rua", L"Valor"};
    // Type 2 marks "Rua" as text and 0 marks "Valor" as numeric.
    modelo.m_Variaveis.Tipo << 2, 0;
    modelo.m_RL.NvConsid = 1;
    modelo.m_RL.VarDep = 1;
    dados.SetModelo(&modelo, true, false);
    // The text variable takes no place in m_Valores, so each vector has length 1. The values are 5
    // and 6.
    for (int r = 0; r < 2; ++r)
        dados.m_Linhas[static_cast<std::size_t>(r)]->m_Valores = Eigen::VectorXd::Constant(1, 5.0 + r);
    modelo.m_RL.Calculado = 1;
}

TEST_F(ChartOfVariables, ShowsThreeVariablesAsPointsBesideTheirGrid)
{
    CGraficoVariaveis* view = OpenChart();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(h.doc->m_pFrameGraficoVariaveis.data(), LastFrame());
    EXPECT_EQ(Captions(*view), (QStringList{"Dados", "x1", QString::fromUtf8("Preço"), "Esquina"}));
    ASSERT_EQ(view->m_Grid->GetRecords().GetCount(), 8);
    // The grid numbers its rows 1..8; the chart labels are the data rows'.
    const double x[] = {1, 2, 3, 4, 5, 6, 7, 8};
    const double y[] = {10, 12, 15, 16, 21, 27, 22, 28};
    const double z[] = {0, 1, 0, 1, 1, 0, 0, 1};
    // Data row 4 is left out, so the labels jump from 3 to 5 while the grid numbers its rows
    // without a gap.
    const char* labels[] = {"1", "2", "3", "5", "6", "7", "8", "9"};
    EXPECT_EQ(Record(*view, 0), (QStringList{"1", "1,0", "10,00", "0"}));
    EXPECT_EQ(Record(*view, 7), (QStringList{"8", "8,0", "28,00", "1"}));
    const ChartState& chart = view->m_Grafico.State();
    ASSERT_EQ(chart.series.size(), 1u);
    EXPECT_EQ(chart.series[0].kind, kVexKindPoint3D);
    EXPECT_EQ(chart.series[0].colour, VexRgb(255, 0, 0));
    const std::vector<ChartPoint>& points = chart.series[0].points;
    ASSERT_EQ(points.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(Record(*view, static_cast<int>(i))[0], QString::number(i + 1));
        // Exact comparison is sound here because the values are small whole numbers, which a
        // double holds exactly.
        EXPECT_EQ(points[i].x, x[i]);
        EXPECT_EQ(points[i].y, y[i]);
        EXPECT_EQ(points[i].z, z[i]);
        EXPECT_EQ(points[i].label, QString::fromLatin1(labels[i]));
        EXPECT_EQ(view->m_Grafico.Series_GetPointColor(0, static_cast<long>(i)), VexRgb(255, 0, 0));
    }
    EXPECT_EQ(chart.depth.title, QStringLiteral("Esquina"));
    EXPECT_EQ(chart.left.title, QString::fromUtf8("Preço"));
    EXPECT_EQ(chart.bottom.title, QStringLiteral("x1"));
    EXPECT_TRUE(chart.aspect.on);
    EXPECT_FALSE(view->grab().isNull());

    // Marks off at the start; the command twice comes back to off.
    EXPECT_FALSE(view->m_bNumerar);
    EXPECT_FALSE(chart.series[0].marks.visible);
    view->OnCommand(ID_GRAFICO_NUMERAR);
    EXPECT_TRUE(view->m_Grafico.State().series[0].marks.visible);
    view->OnCommand(ID_GRAFICO_NUMERAR);
    EXPECT_FALSE(view->m_bNumerar);
    EXPECT_FALSE(view->m_Grafico.State().series[0].marks.visible);

    // Depth down to x1 refreshes; below 0 nothing happens.
    const int refreshes = view->m_nRefreshes;
    emit view->m_SpinZ.deltaPos(-1);
    EXPECT_EQ(view->m_nVarZ, 0);
    EXPECT_EQ(view->m_nRefreshes, refreshes + 1);
    EXPECT_EQ(view->m_Grafico.State().depth.title, QStringLiteral("x1"));
    EXPECT_EQ(Captions(*view)[3], QStringLiteral("x1"));
    // x1 brings its own format into the z column: "2,0" with one decimal, where Esquina showed
    // none.
    EXPECT_EQ(Record(*view, 1)[3], QStringLiteral("2,0"));
    emit view->m_SpinZ.deltaPos(-1);
    EXPECT_EQ(view->m_nVarZ, 0);
    EXPECT_EQ(view->m_nRefreshes, refreshes + 1);
}

TEST_F(ChartOfVariables, FollowsRowsAndVariablesTheModelLoses)
{
    CGraficoVariaveis* view = OpenChart();
    ASSERT_NE(view, nullptr);
    // One more row left out, with a hint that would rewrite in place.
    h.doc->m_Dados.DisableRow(0);
    // The number of records drops from eight to seven, so rewriting in place would not be enough.
    // The grid numbers start again at 1, while the first chart label becomes data row 2.
    h.doc->UpdateAllViews(nullptr, 2);
    ASSERT_EQ(view->m_Grid->GetRecords().GetCount(), 7);
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(Record(*view, r)[0], QString::number(r + 1));
    EXPECT_EQ(Record(*view, 0)[1], QStringLiteral("2,0"));
    EXPECT_EQ(view->m_Grafico.State().series[0].points.front().label, QStringLiteral("2"));

    // Down to one numeric variable: every position on it.
    FillOneNumericModel(Model(), h.doc->m_Dados);
    // The positions still point into the larger model and must fall back to 0. All three columns
    // then show the second row's single value, 5 + 1 = 6.
    h.doc->UpdateAllViews(nullptr, 2);
    EXPECT_EQ(view->m_nVarX, 0);
    EXPECT_EQ(view->m_nVarY, 0);
    EXPECT_EQ(view->m_nVarZ, 0);
    EXPECT_EQ(Record(*view, 1), (QStringList{"2", "6", "6", "6"}));

    // No regression any more: the window closes.
    Model().m_RL.Calculado = 0;
    h.doc->UpdateAllViews(nullptr, 0);
    // The closing completes through posted events, so these must run before the document's frame
    // pointer is read.
    DocumentTestHarness::RunPosted();
    EXPECT_EQ(h.doc->m_pFrameGraficoVariaveis.data(), nullptr);
}

TEST_F(ChartOfVariables, StartsOnTheVariablesThereAre)
{
    // The model is replaced before the window opens, because the starting variables are chosen on
    // opening. With only two variables, z shares position 1 with y.
    FillTwoVariableModel(Model(), h.doc->m_Dados);
    CGraficoVariaveis* two = OpenChart();
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->m_nVarX, 0);
    EXPECT_EQ(two->m_nVarY, 1);
    EXPECT_EQ(two->m_nVarZ, 1);
    EXPECT_EQ(Record(*two, 2), (QStringList{"3", "3", "30", "30"}));
    LastFrame()->close();
    // The first window must be gone before the model changes, so that the second OpenChart chooses
    // its variables afresh. The pointer two must not be used after this.
    DocumentTestHarness::RunPosted();

    FillOneNumericModel(Model(), h.doc->m_Dados);
    CGraficoVariaveis* one = OpenChart();
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->m_nVarZ, 0);
    EXPECT_EQ(one->m_Grafico.State().series[0].points.size(), 2u);
}

TEST_F(ChartOfVariables, PrintsItsGridWithTheModelsPageSetUp)
{
    CGraficoVariaveis* view = OpenChart();
    ASSERT_NE(view, nullptr);
    const TablePrintOptions options = view->PrintOptions();
    // QMarginsF takes left, top, right, bottom.
    EXPECT_EQ(options.marginsMm, QMarginsF(20, 10, 15, 10));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("grafico.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The PDF is read while the printer still exists, so PrintTo must have finished the document
    // by the time it returns.
    ASSERT_TRUE(view->PrintTo(printer));
    const QString text = PdfPageText(pdf, 1);
    // The heading of the z column and the price in the last row together show that the table
    // reached the page from its head to its end.
    EXPECT_TRUE(text.contains(QStringLiteral("Esquina")));
    EXPECT_TRUE(text.contains(QStringLiteral("28,00")));
}

}  // namespace variable_views
