// The principal-component window on the analysis fixture: both grids, the
// bars painted into the row numbers, the scatter, a data set whose
// components do not converge, a change of the variable count, the models
// dialog and copying.
#include "AnalysisViewFixture.h"

#include "chart/ChartState.h"
#include "kit/grid/CGridCtrlEx.h"
#include "kit/grid/GridCell.h"
#include "kit/grid/ResultTabWidget.h"
#include "shell/CmdUi.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QMimeData>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Opens the principal-component window on a document and reads back what its two grids and two
// charts hold, against figures worked out apart. Changes reach the view in three ways: a notice
// from the document, the signals of the spin buttons, and commands. After each, the tests read the
// same grids and chart states again, since the view updates them in place. The variable of the
// bars and the two of the scatter are indexes into the current variables, so they must stay within
// range when that number changes.
class PCAViewTest : public AnalysisViewTest {
protected:
    void SetUp() override
    {
        AnalysisViewTest::SetUp();
        view = OpenPCA();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null view.
        ASSERT_NE(view, nullptr);
    }

    // Collects a row from a given column to the last, so comparing it with a list also checks the
    // number of columns.
    static QStringList RowOf(const CGridCtrlEx& grid, int r, int from = 0)
    {
        QStringList out;
        for (int c = from; c < grid.GetColumnCount(); ++c)
            out << grid.GetItemText(r, c);
        return out;
    }
    QStringList Correlacao(int r) { return RowOf(*view->m_pGradeCorrelacao, r); }
    // Starts at 3 by default, past the fixed columns with the number, the form and the name.
    QStringList AutoVetores(int r, int from = 3)
    {
        return RowOf(*view->m_pGradeAutoVetores, r, from);
    }

    CPCAView* view = nullptr;  // owned by its frame
};

TEST_F(PCAViewTest, GridsShowTheCorrelationsEigenvaluesAndLoadings)
{
    const CGridCtrlEx& r = *view->m_pGradeCorrelacao;
    const CGridCtrlEx& v = *view->m_pGradeAutoVetores;
    // One heading row and three variables; the six columns are three fixed ones and one for each
    // variable.
    ASSERT_EQ(r.GetRowCount(), 4);
    ASSERT_EQ(r.GetColumnCount(), 6);
    // Three fixed columns, the share, the eigenvalue and three loadings.
    ASSERT_EQ(v.GetColumnCount(), 8);
    EXPECT_EQ(r.GetFixedRowCount(), 1);
    EXPECT_EQ(r.GetFixedColumnCount(), 3);
    // cor(cbind(x1, x2, log(y))) over the eight considered rows, worked out
    // apart: 0.477455, 0.956706, 0.668321.
    EXPECT_EQ(Correlacao(1), QStringList({"1", "x", "x1", "1,0000", "0,4775", "0,9567"}));
    EXPECT_EQ(Correlacao(2), QStringList({"2", "x", "x2", "0,4775", "1,0000", "0,6683"}));
    EXPECT_EQ(Correlacao(3), QStringList({"3", "ln(x)", QString::fromUtf8("Preço"), "0,9567",
                                          "0,6683", "1,0000"}));
    EXPECT_EQ(RowOf(r, 0, 3), QStringList({"x1", "x2", QString::fromUtf8("Preço")}));

    EXPECT_EQ(RowOf(v, 0, 3), QStringList({"PCA", "AutoValores", "PCA1", "PCA2", "PCA3"}));
    // Eigenvalues 0.5638, 0.0151, 2.4211 of that matrix (sum 3), in the
    // order the QL iteration leaves them; shares λ / 3.
    EXPECT_EQ(AutoVetores(1), QStringList({"18,7921%", "0,5638", "0,5016", "0,6296", "-0,5933"}));
    // A row joins two things: the share and eigenvalue belong to component r, the loadings to
    // variable r, with the components running across. The correlation of x1 and x2 can be rebuilt
    // from rows 1 and 2: 0.5638 x 0.5016 x -0.8435 + 0.0151 x 0.6296 x 0.2035 + 2.4211 x 0.5933 x
    // 0.4971 = 0.4774, the 0,4775 above but for rounding.
    EXPECT_EQ(AutoVetores(2), QStringList({"0,5044%", "0,0151", "-0,8435", "0,2035", "-0,4971"}));
    EXPECT_EQ(AutoVetores(3), QStringList({"80,7035%", "2,4211", "0,1922", "-0,7498", "-0,6332"}));
    for (const CGridCtrlEx* g : {&r, &v}) {
        EXPECT_EQ(g->GetItemText(0, 1), QString("Forma"));
        EXPECT_EQ(g->GetItemText(0, 2), QString::fromUtf8("Variável"));
        // 7, 10 and 30 mm at the screen's pixels per inch, truncated (26,
        // 37 and 113 at 96), grown where a heading in its bold font needs
        // more: 37 pixels read "Form".
        const int dpi = view->m_nPixelsPolegadaX;
        // Lower bounds, not exact widths, since a column may have been widened for its heading.
        EXPECT_GE(g->GetColumnWidth(0), static_cast<int>(dpi * 0.2755905511811023));
        EXPECT_GE(g->GetColumnWidth(1), static_cast<int>(dpi * 0.39370078740157477));
        EXPECT_GE(g->GetColumnWidth(2), static_cast<int>(dpi * 1.1811023622047243));
        const QFontMetrics headings(g->horizontalHeader()->font());
        EXPECT_GT(g->GetColumnWidth(1), headings.horizontalAdvance(QString("Forma")));
        EXPECT_GT(g->GetColumnWidth(2), headings.horizontalAdvance(QString::fromUtf8("Variável")));
        EXPECT_FALSE(g->IsEditable());
    }
    // The shares show whole.
    EXPECT_GE(v.GetColumnWidth(3), QFontMetrics(v.font()).horizontalAdvance(QString("80,7035%")));
    EXPECT_EQ(view->m_pTab->count(), 2);
    EXPECT_EQ(view->m_pTab->tabText(0), QString::fromUtf8("Correlação"));
    EXPECT_EQ(view->m_pTab->tabText(1), QString("AutoVetores"));
}

TEST_F(PCAViewTest, BarsPaintTheRowNumbersAndTheScatterShowsTwoVariables)
{
    // Heights are rounded up, towards plus infinity, also below zero: 12.3 becomes 13 and -12.3
    // becomes -12.
    EXPECT_EQ(CPCAView::AlturaBarra(0.123), 13);
    EXPECT_EQ(CPCAView::AlturaBarra(-0.123), -12);

    // A reference to the chart's live state; the lambda below reads it anew at each call, so it
    // can be used again after the spin button.
    const ChartState& bars = view->m_GraficoBarras.State();
    auto heights = [&bars] {
        std::vector<std::pair<double, double>> out;
        for (const ChartPoint& p : bars.series[0].points)
            out.emplace_back(p.x, p.y);
        return out;
    };
    // Checked before the first call of heights, which takes series 0 without looking.
    ASSERT_EQ(bars.series.size(), 1u);
    // ceil(100 r) of 1, 0.4775 and 0.9567.
    EXPECT_EQ(heights(), (std::vector<std::pair<double, double>>{{1, 100}, {2, 48}, {3, 96}}));
    for (int s = 0; s < 3; ++s) {
        const VexColor c = view->m_GraficoBarras.Series_GetPointColor(0, s);
        const QColor expected(VexRed(c), VexGreen(c), VexBlue(c));
        for (const CGridCtrlEx* g : {view->m_pGradeCorrelacao, view->m_pGradeAutoVetores})
            EXPECT_EQ(g->GetCell(s + 1, 0)->backgroundColor, std::optional<QColor>(expected)) << s;
    }
    EXPECT_EQ(bars.header.text, QString::fromUtf8("Correlações Isoladas p/x1"));

    const ChartState& scatter = view->m_GraficoPontos.State();
    ASSERT_EQ(scatter.series.size(), 2u);
    EXPECT_EQ(scatter.series[0].kind, kVexKindPoint);
    EXPECT_EQ(scatter.series[1].kind, kVexKindFastLine);
    // The line series exists from the start but has no points yet.
    EXPECT_TRUE(scatter.series[1].points.empty());
    const double precos[] = {10, 12, 15, 16, 21, 27, 22, 28};
    ASSERT_EQ(scatter.series[0].points.size(), 8u);
    // The points take the colour of the third bar, that of Preço, the variable on the vertical
    // axis.
    const VexColor last = view->m_GraficoBarras.Series_GetPointColor(0, 2);
    for (int j = 0; j < 8; ++j) {
        EXPECT_EQ(scatter.series[0].points[j].x, j + 1);
        // The price is plotted transformed, as ln y. The tolerance leaves room for a difference in
        // the last bits only.
        EXPECT_NEAR(scatter.series[0].points[j].y, std::log(precos[j]), 1e-15);
        EXPECT_EQ(scatter.series[0].points[j].colour, last);
    }
    EXPECT_EQ(scatter.left.title, QString::fromUtf8("Preço"));
    EXPECT_EQ(scatter.bottom.title, QString("x1"));
    EXPECT_FALSE(scatter.header.visible);

    // The next variable's bars: 0.4775, 1 and 0.6683.
    emit view->m_SpinCorrelacao.deltaPos(1);
    EXPECT_EQ(heights(), (std::vector<std::pair<double, double>>{{1, 48}, {2, 100}, {3, 67}}));
    EXPECT_EQ(bars.header.text, QString::fromUtf8("Correlações Isoladas p/x2"));
    // The ends hold.
    emit view->m_SpinVertical.deltaPos(1);
    // The vertical axis already shows the last variable and the horizontal one the first, so a
    // step outwards changes neither.
    EXPECT_EQ(view->m_nScatterY, 2);
    emit view->m_SpinHorizontal.deltaPos(-1);
    EXPECT_EQ(view->m_nScatterX, 0);
    emit view->m_SpinHorizontal.deltaPos(1);
    EXPECT_EQ(scatter.bottom.title, QString("x2"));
    // The first considered row has x2 equal to 3.
    EXPECT_EQ(scatter.series[0].points[0].x, 3);
}

TEST_F(PCAViewTest, ComponentsThatDoNotConvergeShowErro)
{
    // x2 of Rua B (a considered row) is not a number.
    h.doc->m_Dados.m_Linhas[1]->m_Valores(2) = std::numeric_limits<double>::quiet_NaN();
    // Writing into the data does not tell the view; the notice makes it calculate again.
    h.doc->UpdateAllViews(nullptr, 2);
    EXPECT_FALSE(view->m_bConvergiu);
    for (int r = 1; r <= 3; ++r)
        for (const QString& cell : AutoVetores(r))
            EXPECT_EQ(cell, QString("Erro")) << r;
    // R of x1 with itself needs no x2.
    EXPECT_EQ(view->m_pGradeCorrelacao->GetItemText(1, 3), QString("1,0000"));
    EXPECT_EQ(view->m_pGradeCorrelacao->GetItemText(1, 4), QString("Erro"));
    // The scatter shows x1 and Preço, so the bad value of x2 takes no point away.
    EXPECT_EQ(view->m_GraficoPontos.State().series[0].points.size(), 8u);
}

TEST_F(PCAViewTest, GridsFollowTheVariableCount)
{
    // Two steps bring the bars to index 2, the last variable, which will no longer exist once x2
    // is disabled.
    emit view->m_SpinCorrelacao.deltaPos(1);
    emit view->m_SpinCorrelacao.deltaPos(1);
    ASSERT_EQ(view->m_nCorrVar, 2);
    ASSERT_EQ(view->m_nScatterY, 2);
    DisableX2();
    // Each count drops with the variable: 1 + 2 rows, 3 + 2 columns, and 3 + 2 + 2 columns for the
    // loadings.
    EXPECT_EQ(view->m_pGradeCorrelacao->GetRowCount(), 3);
    EXPECT_EQ(view->m_pGradeCorrelacao->GetColumnCount(), 5);
    EXPECT_EQ(view->m_pGradeAutoVetores->GetColumnCount(), 7);
    // An index beyond the last variable is brought back to it, from 2 to 1. Otherwise it would
    // point past the two that remain.
    EXPECT_EQ(view->m_nCorrVar, 1);
    EXPECT_EQ(view->m_nScatterY, 1);
    EXPECT_EQ(Correlacao(2),
              QStringList({"2", "ln(x)", QString::fromUtf8("Preço"), "0,9567", "1,0000"}));
    EXPECT_EQ(view->m_GraficoBarras.State().series[0].points.size(), 2u);
    // Index 1 is now Preço, so the vertical axis still shows the same variable.
    EXPECT_EQ(view->m_GraficoPontos.State().left.title, QString::fromUtf8("Preço"));
}

TEST_F(PCAViewTest, AnotherEquationSavesAndNotifiesTheViews)
{
    auto hintsTwo = [this] {
        return std::count(h.log.begin(), h.log.end(), std::string("hint 2 (sender null)"));
    };
    // Notices may already be in the log, so the test compares differences and not totals.
    const auto before = hintsTwo();
    // The choice stays set for both runs of the command: the first changes from equation 0 to 1,
    // the second picks the equation already selected.
    h.dialogs->modelListChoice = 1;
    h.prompt->ExpectDialog([](QDialog& d) {
        d.accept();
        return QDialog::Accepted;
    });
    view->OnCommand(ID_MODELOS);
    EXPECT_EQ(h.doc->m_Modelo.m_RL.NeSelec, 1);
    EXPECT_EQ(h.files->writes.size(), 1u);
    EXPECT_EQ(hintsTwo(), before + 1);
    // The grid shows the form of x2 in equation 1, so the view has followed the new selection.
    EXPECT_EQ(view->m_pGradeCorrelacao->GetItemText(2, 1), QString("x^1,80"));

    h.prompt->ExpectDialog([](QDialog& d) {
        d.accept();
        return QDialog::Accepted;
    });
    view->OnCommand(ID_MODELOS);
    // Choosing the same equation again neither saves nor notifies.
    EXPECT_EQ(h.files->writes.size(), 1u);
    EXPECT_EQ(hintsTwo(), before + 1);
}

TEST_F(PCAViewTest, CopiesTheFocusedChartOrTheGridSelection)
{
    view->m_pGradeCorrelacao->setFocus();
    // First row and column, then last row and column: a block of two by two past the fixed cells.
    view->m_pGradeCorrelacao->SetSelectedRange(1, 3, 2, 4);
    view->OnCommand(ID_EDIT_COPY);
    // Cells are parted by tabs and rows by line breaks. Only the start is compared, so what may
    // follow the last cell does not matter.
    EXPECT_TRUE(
        QApplication::clipboard()->text().startsWith(QString("1,0000\t0,4775\n0,4775\t1,0000")))
        << QApplication::clipboard()->text().toStdString();

    view->m_GraficoPontos.setFocus();
    // The same command now copies a picture, because the focus has moved from the grid to the
    // scatter.
    view->OnCommand(ID_EDIT_COPY);
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasImage());
}

TEST_F(PCAViewTest, ModelCommandsStayEnabledAndTheViewRenders)
{
    h.doc->m_Modelo.m_RL.Calculado = 1;
    for (quint16 id : {ID_OUTLIERS, ID_MODELOS, ID_EQUACAO}) {
        CmdUi ui(id);
        EXPECT_TRUE(view->OnUpdateCommand(id, ui)) << id;
        // The view answers for the command but leaves its enabled state alone, which keeps it
        // available.
        EXPECT_FALSE(ui.EnableChanged()) << id;
    }
    EXPECT_TRUE(view->HasCommandHandler(ID_GRAFICO_ADERENCIA));
    EXPECT_FALSE(view->HasCommandHandler(ID_ADERENCIA));
    view->OnCommand(ID_FILE_PAGE_SETUP);  // nothing to set up, nothing asked
    // grab paints the view into a pixmap, so the drawing code runs without anyone looking at the
    // window.
    const QImage image = view->grab().toImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 0);
}

}  // namespace
