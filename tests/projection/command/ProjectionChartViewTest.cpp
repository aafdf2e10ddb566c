// The "Pontos Máx/Mín - RL" page on tables given to it directly: scaling
// and conversion of the curves, the rule for tables without points, the
// grid's rebuild and in-place refresh, lay-out and printing.

#include "ProjectionCommandFixture.h"

#include "../../kit/PdfTools.h"

#include "document/Atualizacao.h"
#include "document/CAmeldoDoc.h"
#include "kit/grid/GridRecord.h"
#include "kit/grid/ResultGrid.h"
#include "projection/CProjetarGrafView.h"
#include "projection/CProjetarTabView.h"
#include "shell/CommandIds.h"

#include <QChart>
#include <QPrinter>
#include <QXYSeries>

#include <gtest/gtest.h>

#include <limits>

namespace chart_view_test {

// 21 points, linked value from `from` in steps of `step`, every curve 10.
Eigen::MatrixXd Tabela(double from, double step)
{
    // Row k differs from its neighbours only in column 5, the linked value. Tabela(100, 10) runs
    // from 100 to 300 and Tabela(-100, 10) passes through exactly 0 at row 10.
    Eigen::MatrixXd p = Eigen::MatrixXd::Constant(21, 6, 10.0);
    for (int k = 0; k < 21; ++k)
        p(k, 5) = from + step * k;
    return p;
}

// Counts the points kept in the chart's state, which can be read without the chart having been
// rendered.
std::size_t Pontos(const CVexChart& c, int s)
{
    return c.State().series[static_cast<std::size_t>(s)].points.size();
}

// The page reads its table through a pointer to m_tabela, so a test can change single cells after
// opening and call the page again without reopening the window.
class ChartPage : public ProjectionCommand
{
protected:
    // The window opened, its chart page reading `tabela`.
    CProjetarGrafView* Abrir(Eigen::MatrixXd tabela)
    {
        // Stored before the page is pointed at it, since the page keeps the address and not the
        // argument. Opening draws the form's own table first; the caller must run AtualizarPontos,
        // OnUpdate or a command to see this one.
        m_tabela = std::move(tabela);
        // The qualified name is needed because the Abrir above hides the one of the base fixture.
        if (!ProjectionCommand::Abrir())
            return nullptr;
        CProjetarGrafView* graf = Graf();
        if (graf)
            graf->m_pPontos = &m_tabela;
        return graf;
    }

    // Index 2 is y, the dependent variable: 1 makes it a unit value, 0 a total. A test that passes
    // false sets it back to true before it ends.
    void Unitario(bool unitario) { doc->m_Modelo.m_Variaveis.Unitario(2) = unitario ? 1 : 0; }

    Eigen::MatrixXd m_tabela;
};

} // namespace chart_view_test

using namespace chart_view_test;

// With a unit dependent the left chart shows each value times its linked value, and the right
// chart shows the table as it stands. The vertical axes run from zero to ten percent above the
// highest value: 10 gives 11, and 10 * 300 = 3000 gives 3300.
TEST_F(ChartPage, AUnitDependentIsConvertedToTotalsAndEveryAxisTakesInZero)
{
    CProjetarGrafView* graf = Abrir(Tabela(100, 10));
    ASSERT_NE(graf, nullptr);
    ASSERT_TRUE(graf->AtualizarPontos(1));
    const ChartState& direita = graf->m_wndGraficoEstimado.State();
    const ChartState& esquerda = graf->m_wndGraficoConvertido.State();
    EXPECT_DOUBLE_EQ(direita.left.min, 0.0);
    EXPECT_DOUBLE_EQ(direita.left.max, 11.0);
    EXPECT_DOUBLE_EQ(esquerda.left.min, 0.0);
    EXPECT_DOUBLE_EQ(esquerda.left.max, 3300.0);
    // The horizontal axis is the linked value in both charts. It gets neither the zero nor the
    // margin, so it spans exactly 100 to 300.
    for (const ChartState* c : {&direita, &esquerda}) {
        EXPECT_DOUBLE_EQ(c->bottom.min, 100.0);
        EXPECT_DOUBLE_EQ(c->bottom.max, 300.0);
    }
    for (const SeriesState& s : esquerda.series) {
        ASSERT_EQ(s.points.size(), 21u);
        // The points keep the order of the rows: 10 * 100 first, 10 * 300 last.
        EXPECT_DOUBLE_EQ(s.points.front().y, 1000.0);
        EXPECT_DOUBLE_EQ(s.points.back().y, 3000.0);
    }
    EXPECT_EQ(esquerda.series[0].penWidth, 4);
    EXPECT_EQ(esquerda.series[1].colour, VexRgb(51, 102, 255));
    EXPECT_EQ(esquerda.series[4].colour, VexRgb(255, 102, 0));
}

// With a total dependent the left chart divides by the linked value, so the row where that is zero
// has no converted point and each curve keeps 20 of its 21.
TEST_F(ChartPage, ATotalDependentSkipsThePointWhoseLinkedValueIsZero)
{
    Unitario(false);
    Eigen::MatrixXd p = Tabela(-100, 10);
    // The zero must be exact, or no row would be skipped and the count below would test nothing.
    ASSERT_EQ(p(10, 5), 0.0);
    CProjetarGrafView* graf = Abrir(p);
    ASSERT_NE(graf, nullptr);
    ASSERT_TRUE(graf->AtualizarPontos(1));
    const ChartState& esquerda = graf->m_wndGraficoConvertido.State();
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(Pontos(graf->m_wndGraficoConvertido, s), 20u);
    // 10 / -10 = -1 and 10 / 10 = 1 are the extremes, on both sides of 10.
    EXPECT_DOUBLE_EQ(esquerda.left.min, -1.1);
    EXPECT_DOUBLE_EQ(esquerda.left.max, 1.1);
    EXPECT_EQ(esquerda.header.text, QString::fromUtf8("Unitário"));
    EXPECT_EQ(graf->m_wndGraficoEstimado.State().header.text, QStringLiteral("Total"));
    Unitario(true);
}

// A table of the right size that holds only zeros counts as having no points: the call returns
// false and leaves the charts as they were.
TEST_F(ChartPage, ATableWithoutPointsIsNotDrawn)
{
    CProjetarGrafView* graf = Abrir(Eigen::MatrixXd::Zero(21, 6));
    ASSERT_NE(graf, nullptr);
    EXPECT_FALSE(graf->AtualizarPontos(1));
    // The window's own projection drew the form's table first.
    const ChartState antes = graf->m_wndGraficoEstimado.State();
    // antes is a copy of the state, not a reference, so the comparison after the next call can
    // show a change.
    EXPECT_EQ(antes.series[0].points.size(), 21u);
    EXPECT_FALSE(graf->AtualizarPontos(2));
    EXPECT_TRUE(graf->m_wndGraficoEstimado.State() == antes);

    // A fresh page given the zero table stays empty.
    CProjetarGrafView nova(*doc);
    EXPECT_FALSE(nova.AtualizarPontos(1));  // before its initial update
    // Set before the initial update, so that the update already finds the zero table and has
    // nothing to draw.
    nova.m_pPontos = &m_tabela;
    nova.OnInitialUpdate();
    EXPECT_FALSE(nova.AtualizarPontos(1));
    EXPECT_EQ(nova.GetGridCtrl()->GetRecords().GetCount(), 0);
    EXPECT_EQ(Pontos(nova.m_wndGraficoEstimado, 0), 0u);
    EXPECT_EQ(nova.m_nChartPages, 2);
    // Before any drawing a chart page is titled with the hidden header.
    CVexChart* grafico = nullptr;
    // The subtitle starts with a text so that finding it empty proves the call cleared it.
    QString titulo, subtitulo = QStringLiteral("x");
    nova.GetChartPage(1, &grafico, &titulo, &subtitulo);
    EXPECT_EQ(grafico, &nova.m_wndGraficoConvertido);
    EXPECT_EQ(titulo, QString::fromUtf8("Projeção para Estimado - Total"));
    EXPECT_TRUE(subtitulo.isEmpty());

    // 32911 redraws even a table without points.
    nova.OnCommand(ID_PROJETAR_VALORES);
    EXPECT_EQ(nova.GetGridCtrl()->GetRecords().GetCount(), 21);
    EXPECT_EQ(Pontos(nova.m_wndGraficoEstimado, 0), 21u);
}

// An infinite estimate further down costs only its own point, while one in row 0 ends the drawing
// with false and leaves the previous charts in place.
TEST_F(ChartPage, AnInfiniteEstimateStopsTheDrawingOnlyBeforeTheFirstLinkedValue)
{
    const double inf = std::numeric_limits<double>::infinity();
    Eigen::MatrixXd p = Tabela(100, 10);
    p(3, 0) = inf;
    CProjetarGrafView* graf = Abrir(p);
    ASSERT_NE(graf, nullptr);
    ASSERT_TRUE(graf->AtualizarPontos(1));
    // Item 2 of a grid row is the estimate, after the row number and the linked value.
    EXPECT_EQ(LinhaGrade(3).value(2), QStringLiteral("Erro"));
    EXPECT_EQ(Pontos(graf->m_wndGraficoEstimado, 0), 20u);
    graf->m_wndGraficoEstimado.RenderImage(QSize(200, 150));
    // Starting at -1 tells a series that was not found from one that was drawn empty.
    int desenhados = -1;
    for (QAbstractSeries* s : graf->m_wndGraficoEstimado.QtChart()->series())
        if (s->name() == QStringLiteral("Series0"))
            desenhados = static_cast<QXYSeries*>(s)->count();
    EXPECT_EQ(desenhados, 20);
    // Still 10 plus ten percent: the infinite value took no part in the scaling.
    EXPECT_DOUBLE_EQ(graf->m_wndGraficoEstimado.State().left.max, 11.0);

    // Row 3 is made finite again so that row 0 alone causes the refusal.
    m_tabela(3, 0) = 10.0;
    m_tabela(0, 0) = inf;
    const ChartState antes = graf->m_wndGraficoEstimado.State();
    EXPECT_FALSE(graf->AtualizarPontos(1));
    EXPECT_TRUE(graf->m_wndGraficoEstimado.State() == antes);
}

TEST_F(ChartPage, HintOneRebuildsTheRowsAnyOtherRefreshesThemInPlace)
{
    CProjetarGrafView* graf = Abrir(Tabela(100, 10));
    ASSERT_NE(graf, nullptr);
    ASSERT_TRUE(graf->AtualizarPontos(1));
    GridRecords& registros = graf->GetGridCtrl()->GetRecords();
    ASSERT_EQ(registros.GetCount(), 21);
    // Kept only to compare addresses, never dereferenced: the same address after an update means
    // the record was reused.
    const GridRecord* primeiro = registros.GetAt(0);

    // Each cell tells its own column and row: column 5 of row 20 holds 6000 + 20, so a swapped
    // column would show in the text.
    for (int k = 0; k < 21; ++k)
        for (int j = 0; j < 6; ++j)
            m_tabela(k, j) = 1000.0 * (j + 1) + k;
    graf->OnUpdate(nullptr, ATUALIZA_MODELO);
    ASSERT_EQ(registros.GetCount(), 21);
    EXPECT_EQ(registros.GetAt(0), primeiro);
    // Área, Estimado, the CI and PI bounds: columns 5, 0, 1, 2, 3, 4.
    EXPECT_EQ(LinhaGrade(20), (QStringList{"21", "6.020,00", "1.020,00", "2.020,00", "3.020,00", "4.020,00",
                                           "5.020,00"}));

    graf->OnUpdate(nullptr, ATUALIZA_SALVO);
    ASSERT_EQ(registros.GetCount(), 21);
    // A different record in the first place shows that the rows were built anew, not refreshed.
    EXPECT_NE(registros.GetAt(0), primeiro);
    EXPECT_EQ(LinhaGrade(0).value(1), QStringLiteral("6.000,00"));
}

TEST_F(ChartPage, TheGridTakesTheUpperHalfAndTheChartsShareTheLowerOne)
{
    CProjetarGrafView* graf = Abrir(Tabela(100, 10));
    ASSERT_NE(graf, nullptr);
    // Odd sizes show the rounding: 601 / 2 gives 300 and 801 / 2 gives 400. The grid keeps the
    // full width, and the charts leave the last pixel column and row uncovered.
    graf->OnSize(801, 601);
    EXPECT_EQ(graf->GetGridCtrl()->geometry(), QRect(0, 0, 801, 300));
    EXPECT_EQ(graf->m_wndGraficoConvertido.geometry(), QRect(0, 300, 400, 300));
    EXPECT_EQ(graf->m_wndGraficoEstimado.geometry(), QRect(400, 300, 400, 300));
}

TEST_F(ChartPage, PrintingGivesTheGridThenTheLeftAndTheRightChart)
{
    // Both kinds of dependent are printed because the two chart titles change places between them.
    for (const bool unitario : {true, false}) {
        SCOPED_TRACE(unitario);
        Unitario(unitario);
        CProjetarGrafView* graf = Abrir(Tabela(100, 10));
        ASSERT_NE(graf, nullptr);
        ASSERT_TRUE(graf->AtualizarPontos(1));
        const QString pdf = m_env.TempPath() + QStringLiteral("/pontos.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        ASSERT_TRUE(graf->PrintTo(printer, false));
        // The grid may take more than one page, so the charts are found by counting from the end:
        // the left one is next to last, the right one last.
        const int paginas = PdfPageCount(pdf);
        ASSERT_GE(paginas, 3);
        // The left chart is the converted one: totals for a unit dependent, unit values for a
        // total.
        const QString esquerda = unitario ? QStringLiteral("Total") : QString::fromUtf8("Unitário");
        const QString direita = unitario ? QString::fromUtf8("Unitário") : QStringLiteral("Total");
        // Each chart page's text, below the page header, starts with its title.
        const auto titulo = [&pdf](int pagina) {
            const QString texto = PdfPageText(pdf, pagina);
            // Cuts the text from the title to the end of its line. A page without a chart title
            // gives an empty string, which is what the first grid page must do.
            const qsizetype i = texto.indexOf(QString::fromUtf8("Projeção para"));
            return i < 0 ? QString() : texto.mid(i).section(QLatin1Char('\n'), 0, 0).trimmed();
        };
        EXPECT_TRUE(titulo(1).isEmpty());
        EXPECT_EQ(titulo(paginas - 1), QString::fromUtf8("Projeção para ") + esquerda);
        EXPECT_EQ(titulo(paginas), QString::fromUtf8("Projeção para ") + direita);
    }
    Unitario(true);
}

// The chart page handles the save command itself, and the outcome is that of a save on the data
// page: one file written and a document no longer modified.
TEST_F(ChartPage, SaveOnThisPageSavesTheRowsThroughTheDataPage)
{
    CProjetarGrafView* graf = Abrir(Tabela(100, 10));
    ASSERT_NE(graf, nullptr);
    ASSERT_TRUE(graf->HasCommandHandler(ID_FILE_SAVE));
    graf->OnCommand(ID_FILE_SAVE);
    Drain();
    EXPECT_TRUE(Tab()->m_pDadosView->m_bLinhasAlteradas);
    EXPECT_EQ(files->writes.size(), 1u);
    EXPECT_FALSE(doc->IsModified());
}
