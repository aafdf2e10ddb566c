// The correlations window on the analysis fixture: its grid under both
// tabs, the colour rule, the charts and their spin, printing, a change of
// the variable count, and the commands it forwards or answers itself.
#include "AnalysisViewFixture.h"

#include "chart/ChartState.h"
#include "kit/PdfTools.h"
#include "kit/grid/GridNumberItems.h"
#include "kit/grid/ResultTabWidget.h"
#include "shell/CmdUi.h"
#include "shell/CommandRouter.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPalette>
#include <QPrinter>
#include <QTableView>

#include <cmath>
#include <limits>

namespace {

// Every test starts with the correlations window open on its first tab and reads the grid through
// the helpers below. Grid column 0 is the colour swatch, 1 to 3 are name, transformation and
// symbol, and the correlations start at column 4, one per variable. The tests then drive the tabs,
// the spin or the document and compare the grid, both charts and the view's counters.
class CorrelacoesViewTest : public AnalysisViewTest {
protected:
    void SetUp() override
    {
        AnalysisViewTest::SetUp();
        view = OpenCorrelacoes();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use view
        // without checking it again.
        ASSERT_NE(view, nullptr);
    }

    ResultGridModel& Model() { return view->GetGridCtrl()->Model(); }
    QString Text(int r, int c)
    {
        return Model().data(Model().index(r, c), Qt::DisplayRole).toString();
    }
    // Leaves out the swatch, which makes positions here one less than grid columns: mid(0, 3) is
    // the fixed text and mid(3) the correlations.
    QStringList Row(int r)
    {
        QStringList out;
        for (int c = 1; c < Model().columnCount(); ++c)
            out << Text(r, c);
        return out;
    }
    QStringList Captions()
    {
        QStringList out;
        for (int c = CCorrelacoesView::kColunasFixas; c < Model().columnCount(); ++c)
            out << Model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return out;
    }
    // Counts grid columns from the swatch at 0, unlike Row, so correlation d of a row is item 4 +
    // d.
    GridRecordItem* Item(int r, int c)
    {
        return view->GetGridCtrl()->GetRecords().GetAt(r)->GetItem(c);
    }
    static QColor Red() { return QColor(255, 0, 0); }
    // Taken from the palette rather than written as black, so the check holds under any colour
    // scheme.
    static QColor Normal() { return QApplication::palette().color(QPalette::Text); }
    static QColor Colour(VexColor c) { return QColor(VexRed(c), VexGreen(c), VexBlue(c)); }

    CCorrelacoesView* view = nullptr;  // owned by its frame
};

TEST_F(CorrelacoesViewTest, IsolatedTabShowsEveryVariableAndItsCorrelations)
{
    ASSERT_EQ(view->GetGridCtrl()->GetRecords().GetCount(), 3);
    // The isolated correlations of x1, x2 and ln y over the eight
    // considered rows (R: cor(cbind(x1, x2, log(y)))): 0.4775, 0.9567,
    // 0.6683; the diagonal is 0 and shown without decimals.
    EXPECT_EQ(Row(0), QStringList({"x1", "x", "x1", "0", "0,48", "0,96"}));
    EXPECT_EQ(Row(1), QStringList({"x2", "x", "x2", "0,48", "0", "0,67"}));
    EXPECT_EQ(Row(2), QStringList({QString::fromUtf8("Preço"), "ln(y)", "y", "0,96", "0,67", "0"}));
    EXPECT_EQ(Captions(), QStringList({"x1", "x2", "y"}));
    for (int r = 0; r < 3; ++r)
        for (int d = 0; d < 3; ++d) {
            // Only x1 with y passes 0.8 (0.96), and the table is symmetric, so exactly two cells
            // are red; 0.67 stays normal.
            const bool red = (r == 0 && d == 2) || (r == 2 && d == 0);
            EXPECT_EQ(Item(r, 4 + d)->GetTextColor(), red ? Red() : Normal()) << r << "," << d;
        }
}

TEST_F(CorrelacoesViewTest, InfluenceTabRefreshesTheRecordsInPlace)
{
    // The record pointers, fixed texts and swatches are kept from before the tab change. Equal
    // pointers afterwards prove that the records were refilled and not rebuilt.
    std::vector<GridRecord*> records;
    std::vector<QStringList> fixed;
    std::vector<QColor> swatches;
    for (int r = 0; r < 3; ++r) {
        records.push_back(view->GetGridCtrl()->GetRecords().GetAt(r));
        fixed.push_back(Row(r).mid(0, 3));
        swatches.push_back(*Item(r, 0)->GetBackgroundColor());
    }
    view->m_pTab->SetCurSel(1);
    EXPECT_FALSE(view->m_bIsoladas);
    EXPECT_EQ(Row(0).mid(3), QStringList({"0", "0,75", "0,98"}));
    EXPECT_EQ(Row(1).mid(3), QStringList({"0,75", "0", "0,83"}));
    EXPECT_EQ(Row(2).mid(3), QStringList({"0,98", "0,83", "0"}));
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(view->GetGridCtrl()->GetRecords().GetAt(r), records[r]);
        EXPECT_EQ(Row(r).mid(0, 3), fixed[r]);
        EXPECT_EQ(*Item(r, 0)->GetBackgroundColor(), swatches[r]);
        for (int d = 0; d < 3; ++d) {
            // With influence, both regressors pass 0.8 against y (0.98 and 0.83) but not against
            // each other (0.75), so the last row and column are red except on the diagonal.
            const bool red = r != d && (r == 2 || d == 2);
            EXPECT_EQ(Item(r, 4 + d)->GetTextColor(), red ? Red() : Normal()) << r << "," << d;
        }
    }
    // The grid moved into the page of the tab shown.
    EXPECT_EQ(view->GetGridCtrl()->parentWidget(), view->m_pTab->GetItemWindow(1));
    view->m_pTab->SetCurSel(0);
    EXPECT_TRUE(view->m_bIsoladas);
    EXPECT_EQ(Row(0).mid(3), QStringList({"0", "0,48", "0,96"}));
}

TEST_F(CorrelacoesViewTest, RedOnlyAboveZeroPointEightInMagnitude)
{
    // The limit itself is not red, for either sign. NaN fails every comparison, so it keeps the
    // normal colour and reads "Erro".
    struct Case {
        double value;
        bool red;
        const char* text;
    } const cases[] = {
        {0.8, false, "0,80"},
        {-0.8, false, "-0,80"},
        {0.81, true, "0,81"},
        {-0.81, true, "-0,81"},
        {std::numeric_limits<double>::quiet_NaN(), false, "Erro"},
    };
    for (bool isoladas : {true, false}) {
        // The flag is set directly, without changing the tab, and picks the table to read. In the
        // second round m_Isoladas still holds the NaN of the last case, so reading the wrong table
        // would show "Erro" in place of "0,80".
        view->m_bIsoladas = isoladas;
        for (const Case& c : cases) {
            (isoladas ? view->m_Isoladas : view->m_Parciais)(0, 1) = c.value;
            int var = 1;
            // Refills record 0 for variable 1 alone, which is grid column 4 + 1 = 5.
            view->PreencherRegistro(0, &var, 2);
            EXPECT_EQ(Item(0, 5)->GetTextColor(), c.red ? Red() : Normal()) << c.value;
            EXPECT_EQ(Text(0, 5), QString(c.text)) << c.value;
        }
    }
}

TEST_F(CorrelacoesViewTest, ChartsOfTheChosenVariableShareTheSwatchColours)
{
    // These references are held across the spin steps below, so refilling a chart has to update
    // the same state object.
    const ChartState& left = view->m_GraficoIsoladas.State();
    const ChartState& right = view->m_GraficoInfluencia.State();
    ASSERT_EQ(left.series.size(), 1u);
    ASSERT_EQ(left.series[0].points.size(), 3u);
    ASSERT_EQ(right.series[0].points.size(), 3u);
    // R: cor(x1, x2), cor(x1, log(y)); the partial correlations of x1 with
    // x2 given ln y and with ln y given x2 (pcor).
    const double isoladas[] = {0, 0.477455260559423, 0.956706365668655};
    const double parciais[] = {0, 0.747923779649100, 0.975527224056879};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(left.series[0].points[k].x, k + 1);
        EXPECT_EQ(right.series[0].points[k].x, k + 1);
        // The charts take the unrounded correlation, 0.477455..., where the grid shows 0,48. The
        // variable's own point is 0, like the diagonal.
        EXPECT_NEAR(left.series[0].points[k].y, isoladas[k], 1e-12);
        EXPECT_NEAR(right.series[0].points[k].y, parciais[k], 1e-12);
        // A variable has one colour in three places: its point in each chart and its swatch in the
        // grid.
        const VexColor colour = view->m_GraficoIsoladas.Series_GetPointColor(0, k);
        EXPECT_EQ(view->m_GraficoInfluencia.Series_GetPointColor(0, k), colour);
        EXPECT_EQ(*Item(k, 0)->GetBackgroundColor(), Colour(colour));
    }
    // Without this, a single colour for all variables would pass the comparisons above.
    EXPECT_NE(view->m_GraficoIsoladas.Series_GetPointColor(0, 0),
              view->m_GraficoIsoladas.Series_GetPointColor(0, 1));
    EXPECT_EQ(left.header.text, QString::fromUtf8("Correlações isoladas p/x1"));
    EXPECT_EQ(right.header.text, QString::fromUtf8("Correlações com influência p/x1"));
    for (const ChartState* s : {&left, &right}) {
        EXPECT_TRUE(s->header.visible);
        EXPECT_EQ(s->header.fontSize, 8);
        EXPECT_TRUE(s->header.bold);
    }

    // The counter shows whether a spin step really refilled the charts. Steps below 0 or beyond
    // the last variable, 2, must change neither the variable nor the count.
    const int fills = view->m_nPreenchimentosGraficos;
    emit view->m_Spin.deltaPos(-1);
    EXPECT_EQ(view->m_nVariavel, 0);
    EXPECT_EQ(view->m_nPreenchimentosGraficos, fills);
    emit view->m_Spin.deltaPos(1);
    emit view->m_Spin.deltaPos(1);
    EXPECT_EQ(view->m_nVariavel, 2);
    EXPECT_EQ(view->m_nPreenchimentosGraficos, fills + 2);
    EXPECT_EQ(left.header.text, QString::fromUtf8("Correlações isoladas p/Preço"));
    EXPECT_EQ(right.header.text, QString::fromUtf8("Correlações com influência p/Preço"));
    emit view->m_Spin.deltaPos(1);
    EXPECT_EQ(view->m_nVariavel, 2);
    EXPECT_EQ(view->m_nPreenchimentosGraficos, fills + 2);
    // The first point of Preço's chart is its correlation with x1, the same figure as the third
    // point of x1's chart.
    EXPECT_NEAR(left.series[0].points[0].y, 0.956706365668655, 1e-12);
}

// Each call gives a new printer owned by the caller. The 150 dpi set here replaces the resolution
// chosen by HighResolution.
std::unique_ptr<QPrinter> CorrelacoesPdfPrinter(const QString& path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setResolution(150);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

TEST_F(CorrelacoesViewTest, PrintsTheGridThenOneChartPagePerVariable)
{
    for (bool isoladas : {true, false}) {
        if (!isoladas)
            view->m_pTab->SetCurSel(1);
        const QString pdf = dir.filePath(isoladas ? "isoladas.pdf" : "influencia.pdf");
        // The path is captured by value because the lambda may outlive this pass of the loop,
        // where pdf is a local.
        view->SetPrinterFactory([pdf] { return CorrelacoesPdfPrinter(pdf); });
        auto printer = CorrelacoesPdfPrinter(pdf);
        ASSERT_TRUE(view->PrintTo(*printer, false));
        // The printer is released before the PDF is opened for reading.
        printer.reset();
        const int grid = view->m_nGridPages;
        ASSERT_GE(grid, 1);
        // The grid may take any number of pages; after it comes one chart page for each of the
        // three variables.
        ASSERT_EQ(PdfPageCount(pdf), grid + 3);
        const QString title = QString::fromUtf8(isoladas ? "Correlações parciais isoladas"
                                                         : "Correlações parciais com influência");
        for (int page = grid + 1; page <= grid + 3; ++page)
            EXPECT_TRUE(PdfPageText(pdf, page).contains(title)) << page;
        // The chart title must not appear on the grid's first page, which shows that the charts
        // start only after the grid.
        EXPECT_FALSE(PdfPageText(pdf, 1).contains(title));
        // Printing steps through the variables and leaves the view on the last one. The second
        // round therefore starts at 2 and must still print all three pages.
        EXPECT_EQ(view->m_nVariavel, 2);
        EXPECT_EQ(view->m_GraficoIsoladas.State().header.text,
                  QString::fromUtf8("Correlações isoladas p/Preço"));
    }
}

TEST_F(CorrelacoesViewTest, VariableColumnsFollowTheCount)
{
    // Moves to the last variable first, so that losing one puts the position out of range: with
    // two variables left, 2 must come down to 1.
    emit view->m_Spin.deltaPos(1);
    emit view->m_Spin.deltaPos(1);
    ASSERT_EQ(view->m_nVariavel, 2);
    DisableX2();
    EXPECT_EQ(Model().columnCount(), CCorrelacoesView::kColunasFixas + 2);
    EXPECT_EQ(Captions(), QStringList({"x1", "y"}));
    ASSERT_EQ(view->GetGridCtrl()->GetRecords().GetCount(), 2);
    // Preço moves up from the third record to the second, and its fixed texts must move with it.
    EXPECT_EQ(Row(1).mid(0, 3), QStringList({QString::fromUtf8("Preço"), "ln(y)", "y"}));
    // cor(x1, log(y)) = 0.9567; both tables have two entries per row.
    EXPECT_EQ(Row(0).mid(3), QStringList({"0", "0,96"}));
    EXPECT_EQ(view->m_nChartPages, 2);
    EXPECT_EQ(view->m_nVariavel, 1);
    EXPECT_EQ(view->m_GraficoIsoladas.State().series[0].points.size(), 2u);
    EXPECT_EQ(view->m_Legendas.size(), 2u);
    view->m_pTab->SetCurSel(1);
    // Three fixed texts and two correlations: the table of the other tab has shrunk as well.
    EXPECT_EQ(Row(0).size(), 5);

    // Back to three: the columns come back.
    h.doc->m_Modelo.m_Variaveis.Habilitada(3) = 1;
    // The test writes to the model directly, so the count of variables must be set along with the
    // flag that enables x2.
    h.doc->m_Modelo.m_RL.NvConsid = 3;
    h.doc->UpdateAllViews(nullptr, 2);
    EXPECT_EQ(Captions(), QStringList({"x1", "x2", "y"}));
    EXPECT_EQ(view->m_nChartPages, 3);
}

TEST_F(CorrelacoesViewTest, UpdateUiFollowsTheRegressionAndTheData)
{
    // Runs with 1 and then 0, so each command is seen both enabled and disabled.
    for (int calculado : {1, 0}) {
        h.doc->m_Modelo.m_RL.Calculado = calculado;
        for (quint16 id : {ID_OUTLIERS, ID_EQUACAO, ID_MODELOS, ID_RESIDUOS}) {
            CmdUi ui(id);
            ASSERT_TRUE(view->OnUpdateCommand(id, ui));
            EXPECT_EQ(ui.IsEnabled(), calculado != 0) << id;
        }
    }
    h.doc->m_Modelo.m_RL.Calculado = 1;
    CmdUi dados(ID_DADOS_EXIBIR);
    ASSERT_TRUE(view->OnUpdateCommand(ID_DADOS_EXIBIR, dados));
    EXPECT_TRUE(dados.IsEnabled());
    // Showing the data depends on there being rows, not on the regression, which is still marked
    // as calculated here.
    h.doc->m_Modelo.m_RL.Nd = 0;
    CmdUi semDados(ID_DADOS_EXIBIR);
    view->OnUpdateCommand(ID_DADOS_EXIBIR, semDados);
    EXPECT_FALSE(semDados.IsEnabled());
    // Puts the row count back, so whatever runs after the test body does not meet a model with
    // zero rows.
    h.doc->m_Modelo.m_RL.Nd = 9;
}

TEST_F(CorrelacoesViewTest, AnotherEquationSavesOnceAndRefreshes)
{
    // The dialog is only accepted by the handler; the equation it returns is set here.
    h.dialogs->modelListChoice = 1;
    h.prompt->ExpectDialog([](QDialog& d) {
        d.accept();
        return QDialog::Accepted;
    });
    view->OnCommand(ID_MODELOS);
    EXPECT_EQ(h.dialogs->lastModelListSelection, 0);
    EXPECT_EQ(h.doc->m_Modelo.m_RL.NeSelec, 1);
    EXPECT_EQ(h.files->writes.size(), 1u);
    // The second equation raises x2 to 1.8, so this cell shows that the grid was refreshed and not
    // only the model.
    EXPECT_EQ(Text(1, 2), QString("x^1,80"));

    h.prompt->ExpectDialog([](QDialog& d) {
        d.accept();
        return QDialog::Accepted;
    });
    view->OnCommand(ID_MODELOS);
    // Choosing the equation already selected must not write the file again, so the count stays at
    // 1.
    EXPECT_EQ(h.files->writes.size(), 1u);
}

TEST_F(CorrelacoesViewTest, CopiesTheFocusedChartOnly)
{
    // A known text lets the test tell a clipboard left alone from one that was emptied.
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    view->GetGridCtrl()->View()->setFocus();
    // Even with a row selected, the copy command must do nothing while the focus is in the grid.
    view->GetGridCtrl()->View()->selectRow(0);
    view->OnCommand(ID_EDIT_COPY);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("antes"));
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasImage());

    view->m_GraficoInfluencia.setFocus();
    view->OnCommand(ID_EDIT_COPY);
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasImage());
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
}

TEST_F(CorrelacoesViewTest, RendersAndKeepsTheSpinSize)
{
    // Two sizes in a row: the layout is applied again and the spin must not be stretched by it.
    view->resize(700, 500);
    view->resize(1000, 720);
    EXPECT_EQ(view->m_Spin.size(), view->m_Spin.sizeHint());
    // The window is halved both ways: 720 / 2 = 360 for the tab above and the charts below, and
    // 1000 / 2 = 500 for each chart.
    EXPECT_EQ(view->m_GraficoIsoladas.geometry(), QRect(0, 360, 500, 360));
    EXPECT_EQ(view->m_GraficoInfluencia.geometry(), QRect(500, 360, 500, 360));
    EXPECT_EQ(view->m_pTab->geometry(), QRect(0, 0, 1000, 360));
    const QImage image = view->grab().toImage();
    EXPECT_FALSE(image.isNull());
    // A grabbed pixmap counts device pixels, so this equality assumes a device pixel ratio of 1.
    EXPECT_EQ(image.size(), QSize(1000, 720));
}

}  // namespace
