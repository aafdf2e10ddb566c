// The validation window, opened directly on a record that claims validation
// rows while the value vectors stay empty: it must show its grid and both
// empty charts and never read past its vectors.
#include "FreqValidationFixture.h"

#include "chart/CVexChart.h"
#include "document/DocumentCommandRules.h"
#include "shell/CommandIds.h"
#include "views/fit/CValidarView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMimeData>
#include <QTest>

namespace {

// Each test opens its own window, so it can still change the model beforehand; the base fixture
// supplies the document, the main window and the command router.
class ValidationView : public FreqValidationWindows
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the lines below write into the document.
        FreqValidationWindows::SetUp();
        doc->m_Modelo.m_RL.NdValid = 2;
        doc->m_Modelo.m_RL.Nd = 5;  // more rows than the (empty) vectors hold
    }
    CValidarView* OpenValidation() { return Open<CValidarView>(&CValidarView::Create); }
    // The action's state is refreshed through the router before it is read, since it could
    // otherwise date from an earlier model. The id must belong to a known action, as the pointer
    // is not checked.
    bool Enabled(quint16 id)
    {
        QAction* action = router->Action(id);
        router->UpdateAll();
        return action->isEnabled();
    }
};

TEST_F(ValidationView, ShellWithGridAndEmptyCharts)
{
    CValidarView* view = OpenValidation();
    EXPECT_EQ(viewFrame->windowTitle(), QString::fromUtf8("%1 - Validação").arg(doc->GetTitle()));
    // Row 0 holds the headings, so the two rows claimed for validation make three. Of the nine
    // columns the first two are fixed.
    EXPECT_EQ(view->m_Grid.GetColumnCount(), 3 + 6);
    EXPECT_EQ(view->m_Grid.GetRowCount(), 3);
    EXPECT_EQ(view->m_Grid.GetFixedColumnCount(), 2);
    EXPECT_EQ(view->m_Grid.GetFixedRowCount(), 1);
    EXPECT_EQ(view->m_Grid.GetItemText(0, 1), QStringLiteral("Dado"));
    EXPECT_EQ(view->m_Grid.GetItemText(0, 2), QString::fromUtf8("Endereço"));
    EXPECT_EQ(view->m_Grid.GetItemText(0, 3), QStringLiteral("Complemento"));
    EXPECT_TRUE(view->m_Spin.isHidden());
    EXPECT_TRUE(view->m_Check.isHidden());

    const struct {
        CVexChart* chart;
        const char* header;
    } charts[] = {{&view->m_ChartRNA, "Redes Neurais Artificiais"}, {&view->m_ChartRL, "Regressão Linear"}};
    for (const auto& c : charts) {
        const ChartState& state = c.chart->State();
        // The count is asserted first because series 0 is indexed below.
        ASSERT_EQ(state.series.size(), 3u);
        for (const SeriesState& s : state.series)
            EXPECT_TRUE(s.points.empty());
        // Series 0 has no points of its own: it is a trend function drawn with a thicker line.
        EXPECT_EQ(state.series[0].function.type, kVexFunctionTrend);
        EXPECT_EQ(state.series[0].penWidth, 2);
        EXPECT_EQ(state.left.title, QStringLiteral("Estimado"));
        EXPECT_EQ(state.bottom.title, QStringLiteral("Observado"));
        EXPECT_TRUE(state.left.titleBold && state.bottom.titleBold);
        // The title is hidden on screen, yet its text is still set and can be read back.
        EXPECT_FALSE(state.header.visible);
        EXPECT_EQ(c.chart->Get_Title_Header(), QString::fromUtf8(c.header));
        EXPECT_FALSE(state.legendVisible);
    }

    // Lay-out of a 900 x 600 view.
    view->OnSize(900, 600);
    // The grid takes half of the 600 less 4 pixels. The charts start 2 pixels below it and share
    // the width with a 2-pixel gap: 449 + 2 + 449 = 900.
    EXPECT_EQ(view->m_Grid.geometry(), QRect(0, 0, 900, 296));
    EXPECT_EQ(view->m_ChartRNA.geometry(), QRect(0, 298, 449, 298));
    EXPECT_EQ(view->m_ChartRL.geometry(), QRect(451, 298, 449, 298));

    // Later notifications leave the charts as drawn.
    doc->UpdateAllViews(nullptr, 2);
    EXPECT_TRUE(view->m_ChartRL.State().series[1].points.empty());
}

TEST_F(ValidationView, BaggedNetworksHeader)
{
    // Set before the window opens, because the title is checked with no later notification.
    doc->m_Modelo.m_RNA.bagging = 1;
    CValidarView* view = OpenValidation();
    EXPECT_EQ(view->m_ChartRNA.Get_Title_Header(), QStringLiteral("Redes Neurais Artificiais - Bagging"));
}

// Rows beyond what the vectors hold are never drawn.
TEST_F(ValidationView, DrawsOnlyTheRowsTheVectorsHold)
{
    CValidarView* view = OpenValidation();
    // Three observed values meet two estimates, so the shorter vector decides and two points are
    // drawn.
    view->m_Observado = Eigen::Vector3d(1, 2, 3);
    view->m_EstimadoRL = Eigen::Vector2d(1.5, 2.5);
    view->DrawValidationCharts();
    const ChartState& rl = view->m_ChartRL.State();
    ASSERT_EQ(rl.series[1].points.size(), 2u);
    // Labels count rows from 1, so the point at index 1 reads 2.
    EXPECT_EQ(rl.series[1].points[1].label, QStringLiteral("2"));
    ASSERT_EQ(rl.series[2].points.size(), 2u);
    // The observed value goes on the horizontal axis and the estimate on the vertical one.
    EXPECT_EQ(rl.series[2].points[0].x, 1.0);
    EXPECT_EQ(rl.series[2].points[1].y, 2.5);
    // No network trained: its chart stays empty.
    EXPECT_TRUE(view->m_ChartRNA.State().series[1].points.empty());
}

TEST_F(ValidationView, CommandsWhileActive)
{
    CValidarView* view = OpenValidation();
    // The commands below are meant for this view, so the test first makes sure that its frame is
    // the active one.
    ASSERT_EQ(main->GetActiveChildFrame(), viewFrame);

    // One command switches the point numbers of both charts together, and a second run switches
    // them back.
    router->Execute(ID_GRAFICO_NUMERAR);
    EXPECT_TRUE(view->m_ChartRNA.State().series[1].marks.visible);
    EXPECT_TRUE(view->m_ChartRL.State().series[1].marks.visible);
    router->Execute(ID_GRAFICO_NUMERAR);
    EXPECT_FALSE(view->m_ChartRNA.State().series[1].marks.visible);
    EXPECT_FALSE(view->m_ChartRL.State().series[1].marks.visible);

    // Enabled here, where the document's own rule would disable them.
    ASSERT_EQ(doc->m_Modelo.m_RL.Calculado, 0);
    // With no calculated regression the document's rule would answer no, so a yes can only come
    // from the view's own update.
    EXPECT_TRUE(Enabled(ID_RESIDUOS));
    EXPECT_TRUE(Enabled(ID_RESULTADOS));
    EXPECT_FALSE(DocumentCommandEnabled(ID_RESIDUOS, doc->m_Modelo, false));

    ASSERT_TRUE(router->Execute(ID_RL_CALCULAR));
    // The calculation is not counted until the posted events have run, because the view passes the
    // command on through the queue.
    DocumentTestHarness::RunPosted();
    EXPECT_EQ(runs.size(), 1u);

    // Copy follows the keyboard focus.
    main->show();
    // Keyboard focus needs an active window; without this the focus checks of the copy command
    // would not hold.
    QApplication::setActiveWindow(main.get());
    QClipboard* clipboard = QApplication::clipboard();
    view->m_Grid.SetItemText(1, 2, QStringLiteral("Rua A"));
    view->m_Grid.SetSelectedRange(1, 2, 1, 2);
    view->m_Grid.setFocus();
    // Cleared before each copy, so that what is found afterwards comes from this call and not from
    // an earlier one.
    clipboard->clear();
    view->OnEditCopy();
    EXPECT_EQ(clipboard->text().trimmed(), QStringLiteral("Rua A"));

    view->m_ChartRL.setFocus();
    clipboard->clear();
    view->OnEditCopy();
    const QMimeData* data = clipboard->mimeData();
    ASSERT_NE(data, nullptr);
    // A focused chart is copied both as a picture and as vector data.
    EXPECT_TRUE(data->hasImage());
    EXPECT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));

    // The box is hidden by default and a hidden widget cannot take the focus, so it is shown
    // first.
    view->m_Check.show();
    view->m_Check.setFocus();
    // A known text goes in first: with the focus on neither grid nor chart, copying must leave the
    // clipboard alone.
    clipboard->setText(QStringLiteral("antes"));
    view->OnEditCopy();
    EXPECT_EQ(clipboard->text(), QStringLiteral("antes"));
}

TEST_F(ValidationView, HeadingClickSortsAndMarksTheDocument)
{
    CValidarView* view = OpenValidation();
    // The values are entered in descending order, so that an ascending sort has to swap the two
    // rows.
    view->m_Grid.SetItemText(1, 2, QStringLiteral("9"));
    view->m_Grid.SetItemText(2, 2, QStringLiteral("3"));
    main->show();
    // The click position is taken from the header's geometry, which is settled once the window is
    // exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    // Filling the cells or opening the window may have set the flag; clearing it ties the later
    // check to the click.
    doc->SetModifiedFlag(false);
    QHeaderView* header = view->m_Grid.horizontalHeader();
    // The header counts from the first column that is not fixed, so its section 0 is grid column
    // 2.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));  // grid column 2
    EXPECT_EQ(view->m_Grid.GetItemText(1, 2), QStringLiteral("3"));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(view->m_bAlterado);
}

// Models read from files have no validation rows: the command stays off.
TEST_F(ValidationView, DocumentKeepsTheCommandOffWithoutValidationRows)
{
    // The regression counts as calculated in both checks, so the number of validation rows alone
    // decides.
    doc->m_Modelo.m_RL.Calculado = 1;
    doc->m_Modelo.m_RL.NdValid = 0;
    EXPECT_FALSE(DocumentCommandEnabled(ID_VALIDAR_MODELO, doc->m_Modelo, false));
    doc->m_Modelo.m_RL.NdValid = 2;
    EXPECT_TRUE(DocumentCommandEnabled(ID_VALIDAR_MODELO, doc->m_Modelo, false));
}

}  // namespace
