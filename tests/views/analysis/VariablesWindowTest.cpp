// The variables window: its pages "Direta", "Transformada" and
// "Normalizada" on the analysis fixture (x1 = 1..8, Esquina disabled,
// x2 = 3 1 4 1 5 9 2 6, Preço = 10 12 15 16 21 27 22 28 over the considered
// rows, data row 4 left out; equation 0: x1, x2, ln y).

#include "VariableViewsFixture.h"

#include "kit/PdfTools.h"
#include "kit/grid/ResultTabWidget.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "views/analysis/CExibirVariaveis.h"
#include "views/analysis/CExibirVariaveisN.h"
#include "views/analysis/CExibirVariaveisT.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace variable_views {

using Cells = QStringList;

// Opens the window through the document and turns the contents of a page into string lists, so
// that a whole row or column is compared in one check.
class VariablesWindow : public VariableViewsTest
{
protected:
    // Null if no frame is left. While the window is open the command raises it and makes no new
    // one, so the last frame is still the right one.
    CExibirVariaveisTab* Open()
    {
        h.doc->OnCommand(ID_VARIAVEIS_EXIBIR);
        return ViewOf<CExibirVariaveisTab>(LastFrame());
    }
    // Row 0 is the heading, so the first considered data row is row 1; column 0 holds the data
    // row's number.
    static Cells GridRow(const CExibirVariaveis& page, int row)
    {
        return {page.m_Grid->GetItemText(row, 0), page.m_Grid->GetItemText(row, 1), page.m_Grid->GetItemText(row, 2)};
    }
    // A row that does not exist gives an empty list, so the comparison fails instead of reading
    // through a null item.
    static Cells ListRow(const CExibirVariaveis& page, int row)
    {
        Cells out;
        const QTreeWidgetItem* item = page.m_Lista->topLevelItem(row);
        for (int c = 0; item && c < page.m_Lista->columnCount(); ++c)
            out << item->text(c);
        return out;
    }
    // Blue text marks the variables now chosen as x and y; with x = 0 and y = 3 this returns {0,
    // 3}.
    static std::vector<int> BlueRows(const CExibirVariaveis& page)
    {
        std::vector<int> rows;
        for (int i = 0; i < page.m_Lista->topLevelItemCount(); ++i)
            if (page.m_Lista->topLevelItem(i)->foreground(0).color() == QColor(0, 0, 255))
                rows.push_back(i);
        return rows;
    }
    // Starts at 1 to leave out the heading.
    static QStringList Column(const CExibirVariaveis& page, int column)
    {
        QStringList out;
        for (int r = 1; r < page.m_Grid->GetRowCount(); ++r)
            out << page.m_Grid->GetItemText(r, column);
        return out;
    }
};

// A new window starts with the first variable as x and the last one, Preço, as y. Grid, list and
// chart must agree on that choice and on the rows left out.
TEST_F(VariablesWindow, DirectPageShowsTheConsideredRowsTheListAndTheScatter)
{
    CExibirVariaveisTab* tab = Open();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(h.doc->m_pFrameVariaveis.data(), LastFrame());
    const CExibirVariaveis& page = *tab->m_pVistaDireta;
    EXPECT_EQ(page.m_Grid->GetItemText(0, 1), QStringLiteral("x = x1"));
    EXPECT_EQ(page.m_Grid->GetItemText(0, 2), QString::fromUtf8("y = Preço"));
    ASSERT_EQ(page.m_Grid->GetRowCount(), 9);  // the heading and 8 rows: none for data row 4
    const std::vector<Cells> rows = {
        {"   1", "1,0", "10,00"}, {"   2", "2,0", "12,00"}, {"   3", "3,0", "15,00"}, {"   5", "4,0", "16,00"},
        {"   6", "5,0", "21,00"}, {"   7", "6,0", "27,00"}, {"   8", "7,0", "22,00"}, {"   9", "8,0", "28,00"}};
    // Grid row 4 holds data row 5: the first column keeps the data's own numbering across the gap.
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(GridRow(page, r + 1), rows[static_cast<std::size_t>(r)]) << r;

    // Means over the 8 rows: 36/8, 4/8 (0 decimals: "1"), 31/8, 151/8.
    ASSERT_EQ(page.m_Lista->topLevelItemCount(), 4);
    // After the name come mean, minimum, maximum and range: 4.5, 1, 8 and 8 - 1 = 7.
    EXPECT_EQ(ListRow(page, 0), (Cells{"x1", "4,5", "1,0", "8,0", "7,0"}));
    // The mean 0.5 appears as 1, so a half is rounded up here and not to the even digit. The
    // asterisk marks a disabled variable, which is listed all the same.
    EXPECT_EQ(ListRow(page, 1), (Cells{"* Esquina", "1", "0", "1", "1"}));
    EXPECT_EQ(ListRow(page, 2), (Cells{"x2", "3,9", "1,0", "9,0", "8,0"}));
    EXPECT_EQ(ListRow(page, 3), (Cells{QString::fromUtf8("Preço"), "18,88", "10,00", "28,00", "18,00"}));
    EXPECT_EQ(BlueRows(page), (std::vector<int>{0, 3}));

    // Series 1 holds the observations and series 0 the fitted line. The point labels are data row
    // numbers, so they go from 3 to 5.
    const ChartState& chart = page.m_Grafico.State();
    ASSERT_EQ(chart.series.size(), 2u);
    const std::vector<ChartPoint>& points = chart.series[1].points;
    ASSERT_EQ(points.size(), 8u);
    const char* labels[] = {"1", "2", "3", "5", "6", "7", "8", "9"};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(points[i].label, QString::fromLatin1(labels[i]));
        EXPECT_EQ(points[i].colour, VexRgb(0, 128, 255));
    }
    // Least squares by hand: Sxx = 42, Sxy = 788 - 8 × 4.5 × 18.875 = 108.5,
    // b = 108.5 / 42, a = 18.875 - 4.5 b = 7.25: 9.8333… at 1, 27.9166… at 8.
    const std::vector<ChartPoint>& line = chart.series[0].points;
    // Two points are enough for a straight line; they sit at the smallest and largest x, 1 and 8.
    ASSERT_EQ(line.size(), 2u);
    EXPECT_DOUBLE_EQ(line[0].x, 1.0);
    EXPECT_NEAR(line[0].y, 7.25 + 108.5 / 42.0, 1e-12);
    EXPECT_DOUBLE_EQ(line[1].x, 8.0);
    EXPECT_NEAR(line[1].y, 7.25 + 8.0 * 108.5 / 42.0, 1e-12);
    EXPECT_EQ(chart.left.title, QString::fromUtf8("Preço"));
    EXPECT_EQ(chart.bottom.title, QStringLiteral("x1"));
    EXPECT_TRUE(chart.header.text.isEmpty());
    EXPECT_FALSE(chart.header.visible);

    // Paints each page once while it is the current one, which catches a page that cannot be drawn
    // even though its contents are right.
    for (QWidget* w : {static_cast<QWidget*>(tab->m_pVistaDireta.data()),
                       static_cast<QWidget*>(tab->m_pVistaTransformada.data()),
                       static_cast<QWidget*>(tab->m_pVistaNormalizada.data())}) {
        tab->m_pTab->setCurrentWidget(w);
        EXPECT_FALSE(w->grab().isNull());
    }
}

// A step changes the choice of x or y and what depends on it, while the list keeps its items and
// merely moves the blue colour.
TEST_F(VariablesWindow, SpinsStepXAndYWithinTheNumericVariables)
{
    CExibirVariaveis& page = *Open()->m_pVistaDireta;
    // The page counts its list rebuilds here; comparing with this start value tells recolouring
    // from rebuilding.
    const int rebuilds = page.m_nListaReconstruida;
    const Cells listBefore = ListRow(page, 1);

    // Emitting the signal stands in for a click on the spin button.
    emit page.m_SpinX->deltaPos(+1);
    EXPECT_EQ(page.m_nVarX, 1);
    EXPECT_EQ(page.m_Grid->GetItemText(0, 1), QStringLiteral("x = * Esquina"));
    // Disabled variables can be chosen too. The eight values are those of the considered rows,
    // four of them 1, which gives the mean 4/8 seen in the list.
    EXPECT_EQ(Column(page, 1), (QStringList{"0", "1", "0", "1", "1", "0", "0", "1"}));
    // Blue moves from row 0 to row 1 with x; row 3 keeps it because y has not changed.
    EXPECT_EQ(BlueRows(page), (std::vector<int>{1, 3}));
    EXPECT_EQ(ListRow(page, 1), listBefore);
    EXPECT_EQ(page.m_nListaReconstruida, rebuilds);
    EXPECT_EQ(page.m_Grafico.State().bottom.title, QStringLiteral("Esquina"));

    // At the ends nothing moves.
    emit page.m_SpinY->deltaPos(+1);
    // Preço, index 3, is the last variable, so y was at its upper end from the start.
    EXPECT_EQ(page.m_nVarY, 3);
    // The first step goes from 1 to 0 and the second finds x already at its lower end.
    emit page.m_SpinX->deltaPos(-1);
    emit page.m_SpinX->deltaPos(-1);
    EXPECT_EQ(page.m_nVarX, 0);

    // Hint 0 refills nothing; hint 2 starts again and rebuilds the list.
    emit page.m_SpinX->deltaPos(+1);
    // The update must leave a choice made by the user alone, so x stays on variable 1.
    h.doc->UpdateAllViews(nullptr, 0);
    EXPECT_EQ(page.m_nVarX, 1);
    h.doc->UpdateAllViews(nullptr, 2);
    EXPECT_EQ(page.m_nVarX, 0);
    EXPECT_EQ(page.m_nVarY, 3);
    // One update means one rebuild. The unchanged five columns and four rows show that the old
    // contents were cleared before refilling.
    EXPECT_EQ(page.m_nListaReconstruida, rebuilds + 1);
    EXPECT_EQ(page.m_Lista->columnCount(), 5);
    EXPECT_EQ(page.m_Lista->topLevelItemCount(), 4);
    EXPECT_EQ(page.m_Grid->GetItemText(0, 1), QStringLiteral("x = x1"));
}

// The page applies the transformations of the selected equation to the values, and falls back to
// the raw values when the regression is not calculated.
TEST_F(VariablesWindow, TransformedPageFollowsTheSelectedEquation)
{
    CExibirVariaveisTab* tab = Open();
    CExibirVariaveisT& page = *tab->m_pVistaTransformada;
    // ln(Preço) with 8 decimals; the means are (ln 10 + … + ln 28) / 8.
    EXPECT_EQ(ListRow(page, 0), (Cells{"x1", "x", "4,5", "1,0", "8,0"}));
    // The transformation takes the second column. Unlike on the direct page, the disabled variable
    // carries no asterisk here.
    EXPECT_EQ(ListRow(page, 1), (Cells{"Esquina", "x", "1", "0", "1"}));
    EXPECT_EQ(ListRow(page, 2), (Cells{"x2", "x", "3,9", "1,0", "9,0"}));
    EXPECT_EQ(ListRow(page, 3), (Cells{QString::fromUtf8("Preço"), "ln(x)", "2,87896712", "2,30258509", "3,33220451"}));
    EXPECT_EQ(Column(page, 2).front(), QStringLiteral("2,30258509"));  // ln 10
    // The line is fitted to ln(Preço). Its ends average (2.367579 + 3.390355) / 2 = 2.878967, the
    // mean in the list, because the mean x of 4.5 lies halfway between 1 and 8.
    const std::vector<ChartPoint>& line = page.m_Grafico.State().series[0].points;
    ASSERT_EQ(line.size(), 2u);
    EXPECT_NEAR(line[0].y, 2.367579256326927, 1e-12);
    EXPECT_NEAR(line[1].y, 3.3903549770194004, 1e-12);

    // The first index counts enabled variables, so x2 is 1 here but row 2 in the list, where
    // Esquina also has a place. The second index is the equation.
    Model().m_RL.EQ(1, 0) = 0;  // x2 (enabled position 1) as a power
    Model().m_RL.grau(1, 0) = 0.5;
    h.doc->UpdateAllViews(nullptr, 2);
    // Code 0 takes its exponent from grau, shown with two decimals.
    EXPECT_EQ(ListRow(page, 2)[1], QStringLiteral("x^0,50"));

    // Before a regression the page shows the raw values.
    Model().m_RL.Calculado = 0;
    // Clearing Calculado leaves the equation's codes in place, so the page has to test the flag
    // and not rely on the codes being reset.
    h.doc->UpdateAllViews(nullptr, 2);
    const CExibirVariaveis& direct = *tab->m_pVistaDireta;
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(Column(page, c), Column(direct, c)) << c;
    // Preço loses its ln(x) as well, although its transformation is still stored.
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(ListRow(page, j)[1], QStringLiteral("x")) << j;
    const ChartState& t = page.m_Grafico.State();
    const ChartState& d = direct.m_Grafico.State();
    EXPECT_EQ(t.series[1].points, d.series[1].points);
}

// The smallest value of an enabled variable becomes 0.2 and the largest 0.8. Preço's mean, for
// instance, is 0.2 + 0.6 × 8.875 / 18 = 0.495833.
TEST_F(VariablesWindow, NormalisedPageScalesOntoTheNetworksRange)
{
    CExibirVariaveisTab* tab = Open();
    CExibirVariaveisN& page = *tab->m_pVistaNormalizada;
    // 0.2 + 0.6 (mean - min) / (max - min): x1 3.5/7, x2 2.875/8, Preço 8.875/18.
    EXPECT_EQ(ListRow(page, 0), (Cells{"x1", "0,500000", "0,200000", "0,800000", "0,600000"}));
    // The disabled variable is not moved to 0.2 and 0.8: its extremes stay 0 and 1 and its mean
    // 4/8.
    EXPECT_EQ(ListRow(page, 1), (Cells{"* Esquina", "0,500000", "0,000000", "1,000000", "1,000000"}));
    EXPECT_EQ(ListRow(page, 2), (Cells{"x2", "0,415625", "0,200000", "0,800000", "0,600000"}));
    EXPECT_EQ(ListRow(page, 3), (Cells{QString::fromUtf8("Preço"), "0,495833", "0,200000", "0,800000", "0,600000"}));
    EXPECT_EQ(page.m_Lista->headerItem()->text(4), QStringLiteral("Amplitude"));
    // The last column is aligned to the left, unlike the figures before it.
    EXPECT_TRUE(page.m_Lista->topLevelItem(0)->textAlignment(4) & Qt::AlignLeft);
    EXPECT_TRUE(page.m_Lista->topLevelItem(0)->textAlignment(3) & Qt::AlignRight);
    // x = x1 (1 → 0.2, 8 → 0.8), y = Preço (10 → 0.2).
    EXPECT_EQ(GridRow(page, 1), (Cells{"   1", "0,200000", "0,200000"}));
    // Grid row 8 is data row 9, which holds the largest x and the largest y, so both scale to 0.8.
    EXPECT_EQ(GridRow(page, 8), (Cells{"   9", "0,800000", "0,800000"}));

    // A constant enabled variable has no range to scale.
    for (auto& row : h.doc->m_Dados.m_Linhas)
        row->m_Valores[2] = 5.0;
    // With x2 equal to 5 in each row, max - min is 0 and the scaling would divide by zero; the
    // four figures show Erro instead.
    h.doc->UpdateAllViews(nullptr, 2);
    EXPECT_EQ(ListRow(page, 2), (Cells{"x2", "Erro", "Erro", "Erro", "Erro"}));
    EXPECT_EQ(page.m_Lista->columnCount(), 5);
}

// Two conditions close the window: a data count of zero, and no enabled row left. The page posts
// the close instead of destroying its frame in the middle of the document's update.
TEST_F(VariablesWindow, ClosesWhenTheModelHasNoDataLeft)
{
    // Opens a window, spoils the model and updates. The frame must outlive the update call and be
    // gone once the posted events have run.
    const auto closeWith = [this](const std::function<void(CAmeldoDoc&)>& change) {
        ASSERT_NE(Open(), nullptr);
        change(*h.doc);
        h.doc->UpdateAllViews(nullptr, 0);
        EXPECT_NE(h.doc->m_pFrameVariaveis.data(), nullptr);  // not before the event loop
        DocumentTestHarness::RunPosted();
        EXPECT_EQ(h.doc->m_pFrameVariaveis.data(), nullptr);
    };
    closeWith([](CAmeldoDoc& doc) { doc.m_Modelo.m_RL.Nd = 0; });
    // The count is set back above zero so that the second case closes because of the disabled rows
    // alone.
    Model().m_RL.Nd = 9;
    // The test for an enabled row passes over those that are already off.
    closeWith([](CAmeldoDoc& doc) {
        for (unsigned r = 0; r < doc.m_Dados.m_Linhas.size(); ++r)
            if (doc.m_Dados.IsRowEnabled(r))
                doc.m_Dados.DisableRow(r);
    });
    // The first window was really gone, so the second Open had to create another.
    EXPECT_EQ(factory->created, 2);

    // A page made on such a model writes nothing and closes its frame.
    QPointer<FakeChildFrame> frame = new FakeChildFrame("vazia", &h.log);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    auto* page = new CExibirVariaveis(h.doc.get(), frame);
    // The first fill finds no data and must leave grid, list and chart empty. The chart still has
    // its series, so reading series[1] is valid.
    page->OnInitialUpdate();
    EXPECT_TRUE(page->m_Grid->GetItemText(0, 1).isEmpty());
    EXPECT_EQ(page->m_Lista->topLevelItemCount(), 0);
    EXPECT_TRUE(page->m_Grafico.State().series[1].points.empty());
    // The close was posted from the first fill, so the frame is deleted here, and the page with it
    // as its child.
    DocumentTestHarness::RunPosted();
    EXPECT_TRUE(frame.isNull());
}

// Menu commands travel from the router to the frame's active view, so the active view must follow
// the tab that is shown.
TEST_F(VariablesWindow, CommandsReachThePageShown)
{
    CExibirVariaveisTab* tab = Open();
    FakeChildFrame* frame = LastFrame();
    CommandRouter router;
    EXPECT_EQ(frame->GetActiveView(), tab->m_pVistaDireta.data());
    // Changing the tab must also change the frame's active view, or the commands below would still
    // reach the direct page.
    tab->m_pTab->SetCurSel(1);
    CExibirVariaveisT& page = *tab->m_pVistaTransformada;
    ASSERT_EQ(frame->GetActiveView(), &page);

    // Numbering starts switched on, so the first execution turns it off, on the page shown and not
    // on the two others.
    ASSERT_TRUE(router.Execute(ID_GRAFICO_NUMERAR, frame));
    EXPECT_FALSE(page.m_bNumerar);
    EXPECT_FALSE(page.m_Grafico.State().series[1].marks.visible);
    EXPECT_TRUE(tab->m_pVistaDireta->m_bNumerar);
    EXPECT_TRUE(tab->m_pVistaNormalizada->m_bNumerar);
    // UpdateAll asks the view reached through the main frame for the command's state, which
    // becomes the check mark of the action.
    router.SetMainFrame(frame);
    router.UpdateAll();
    EXPECT_FALSE(router.Action(ID_GRAFICO_NUMERAR)->isChecked());
    ASSERT_TRUE(router.Execute(ID_GRAFICO_NUMERAR, frame));
    router.UpdateAll();
    EXPECT_TRUE(router.Action(ID_GRAFICO_NUMERAR)->isChecked());
    EXPECT_TRUE(page.m_Grafico.State().series[1].marks.visible);

    // The grid's first row is selected after each fill: x1 and ln(Preço).
    page.m_Grid->setFocus();
    // Emptying the clipboard first means that the text found below must come from this command.
    QApplication::clipboard()->clear();
    ASSERT_TRUE(router.Execute(ID_EDIT_COPY, frame));
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("1,0\t2,30258509")));
    page.m_Grafico.setFocus();
    QApplication::processEvents();
    QApplication::clipboard()->clear();
    ASSERT_TRUE(router.Execute(ID_EDIT_COPY, frame));
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasImage());

    // A second command raises the window; once it is closed a new one opens.
    h.doc->OnCommand(ID_VARIAVEIS_EXIBIR);
    // The count of created windows stays at 1, so the open window was reused.
    EXPECT_EQ(factory->created, 1);
    EXPECT_EQ(factory->raised, 1);
    // Closing deletes the frame when the posted events run. That clears the document's pointer,
    // and the next command then finds no window to raise.
    frame->close();
    DocumentTestHarness::RunPosted();
    EXPECT_EQ(h.doc->m_pFrameVariaveis.data(), nullptr);
    h.doc->OnCommand(ID_VARIAVEIS_EXIBIR);
    EXPECT_EQ(factory->created, 2);
    EXPECT_NE(h.doc->m_pFrameVariaveis.data(), nullptr);
}

// The model keeps its margins in millimetres and the grid takes them in twips, 1440 to the inch.
TEST_F(VariablesWindow, PrintsTheGridWithTheModelsMarginsInTwips)
{
    CExibirVariaveis& page = *Open()->m_pVistaDireta;
    dadoPagina& margins = Model().m_Pagina;
    margins.m_Esq = 20;
    margins.m_Dir = 15;
    margins.m_Sup = 10;
    margins.m_Inf = 10;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("variaveis.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(page.PrintTo(printer));

    // mm × 1440 / 25.4: 20 → 1134, 15 → 850, 10 → 567; the left and top
    // margins lose the printer's unprintable border.
    const GridPrintLayout& layout = page.m_Grid->GetPrintLayout();
    // 15 × 1440 / 25.4 = 850.4 and 10 × 1440 / 25.4 = 566.9, rounded to the nearest whole twip.
    EXPECT_EQ(page.m_Grid->m_nRightMargin, 850);
    EXPECT_EQ(page.m_Grid->m_nBottomMargin, 567);
    // A border wider than the margin would give a negative value, so the result stops at 0.
    EXPECT_EQ(page.m_Grid->m_nLeftMargin, std::max(0, 1134 - layout.offsetTwips.width()));
    EXPECT_EQ(page.m_Grid->m_nTopMargin, std::max(0, 567 - layout.offsetTwips.height()));
    // The file has as many pages as the grid's own layout, so nothing besides the grid adds a
    // page. Its last page must hold the price of the last row, 28,00.
    EXPECT_EQ(PdfPageCount(pdf), layout.pageCount);
    const QString text = PdfPageText(pdf, layout.pageCount);
    EXPECT_TRUE(text.contains(QStringLiteral("28,00")));
    EXPECT_FALSE(text.contains(QString::fromUtf8("Valor Médio")));
}

}  // namespace variable_views
