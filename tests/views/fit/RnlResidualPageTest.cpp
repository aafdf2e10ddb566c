// The non-linear residual page on the stack-loss data with the non-linear
// coefficients b = (2.25, 0.065, -4.5, -7.8) on ln AirFlow, WaterTemp,
// 1/AcidConc and the dependent in ln (R 4.2, n - p = 17):
//   row 1: ŷ = e^3.763998 = 43.1205, e = -1.1205, e/3.3 = -0.34,
//          eT = ln 42 - 3.763998 = -0.026 -> eT / 0.163465 = -0.16
//   DP Regressão sqrt(sum((eT - 0.0020231)^2) / 17) = 0.163465
//   sum eT^2 = 0.454338, sum e^2 = 179.227603, means 2.725910 and 368/21
//   row 4 has the only |e / 3.3| >= 2 (8.0281 / 3.3 = 2.43)
#include "ResidualViewFixture.h"
#include "../../core/fit/ResidualPageModels.h"

#include "kit/PropertyGridDoubleItem.h"
#include "shell/CommandIds.h"
#include "support/model/StacklossModel.h"
#include "views/fit/CResiduosViewRNL.h"

#include <QAction>
#include <QToolBar>

#include <functional>

namespace {

// Every literal is decoded as UTF-8, so expected texts with accents compare correctly with what
// the view shows.
QStringList RnlTexts(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// Adds the non-linear stack-loss fit and two lookups to the shared residual page fixture, which
// supplies the view, its frame and the harness h with the document.
class RnlPage : public ResidualPageTest<CResiduosViewRNL>
{
protected:
    void FillModel(dadoModelo& modelo, CDados_Ameldo& dados) override
    {
        FillNonLinearStacklossModel(modelo, dados);
    }

public:
    // The order is deviation, total variation and mean, with the regression scale before the
    // estimate scale in each pair. The expected pane lists rely on this order by position.
    QStringList Pane()
    {
        QStringList out;
        for (PropertyGridDoubleItem* item : {view->m_pItemDPRegressao, view->m_pItemDPEstimativa,
                                             view->m_pItemVarTotalRegressao, view->m_pItemVarTotalEstimativa,
                                             view->m_pItemMediaRegressao, view->m_pItemMediaEstimativa})
            out << item->GetValue();
        return out;
    }
    // Finds the action by the command id stored in its data, since the toolbar gives no direct
    // access to it. The result is null when no action carries the id, so callers must check it
    // before use.
    QAction* ScaleButton()
    {
        for (QAction* a : view->m_PropertyGrid.ToolBar()->actions())
            if (a->data().toInt() == ID_REGRESSAO_ESTIMATIVA)
                return a;
        return nullptr;
    }
};

// The last three columns are shares of squares. For row 1 the observed value gives (42 -
// 17.5238)^2 / 2069.24 = 28.95%, the residual gives 1.1205^2 / 179.2276 = 0.70%, and the
// difference of the two numerators gives 597.83 / 1890.01 = 31.63%.
const QStringList kRnlRow1 = RnlTexts(
    {"1", "42,0000", "43,1205", "-1,1205", "-2,67%", "-0,34", "-0,16", "28,95%", "0,70%", "31,63%"});
const QStringList kRnlRow4 =
    RnlTexts({"4", "28,0000", "19,9719", "8,0281", "28,67%", "2,43", "2,07", "5,30%", "35,96%", "2,40%"});
// The last share may be negative: here the squared residual, 27.88, is larger than the squared
// distance of 15 from the mean, 6.37.
const QStringList kRnlRow21 = RnlTexts(
    {"21", "15,0000", "20,2806", "-5,2806", "-35,20%", "-1,60", "-1,85", "0,31%", "15,56%", "-1,14%"});
// The second figure, 3.3, is not worked from the residuals: sqrt(179.227603 / 17) would be 3.247.
const QStringList kRnlPane = RnlTexts({"0,163465", "3,300000", "0,454338", "179,227603", "2,725910", "17,523810"});

TEST_F(RnlPage, RowsStatisticsAndChart)
{
    // Stops here when the count is wrong, because the rows are then read by fixed index up to 20.
    ASSERT_EQ(RecordCount(), 21);
    EXPECT_EQ(Captions(0), kRnlRow1);
    EXPECT_EQ(Captions(3), kRnlRow4);
    EXPECT_EQ(Captions(20), kRnlRow21);
    EXPECT_EQ(Pane(), kRnlPane);

    // The scale button recomputes the same figures; the chart stays in the
    // dependent's units whichever scale was chosen.
    QAction* button = ScaleButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    // The button is pressed at the end of each pass, so the figures are checked after zero, one
    // and two presses.
    for (int press = 0; press < 3; ++press) {
        SCOPED_TRACE(press);
        EXPECT_EQ(Captions(0), kRnlRow1);
        EXPECT_EQ(Captions(3), kRnlRow4);
        EXPECT_EQ(Pane(), kRnlPane);
        const ChartState& s = view->m_Chart.State();
        // The horizontal limits are the smallest estimate less 2% and the largest plus 2%: 43.1205
        // * 1.02 = 43.9829.
        EXPECT_NEAR(s.bottom.min, 8.162279443234043, 1e-11);
        EXPECT_NEAR(s.bottom.max, 43.98289276673391, 1e-11);
        // The vertical limit is the largest |e / 3.3| plus one half, 2.4327 + 0.5, and it is
        // mirrored below zero.
        EXPECT_NEAR(s.left.max, 2.932745817717256, 1e-11);
        EXPECT_NEAR(s.left.min, -2.932745817717256, 1e-11);
        EXPECT_EQ(s.header.text, QStringLiteral("Residuos Estimativa"));
        EXPECT_TRUE(s.header.visible);
        const auto& points = s.series[3].points;
        ASSERT_EQ(points.size(), 21u);
        // Index 3 is row 4, the one residual beyond two deviations, and it alone gets the second
        // colour.
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(points[i].colour, i == 3 ? VexRgb(255, 0, 255) : VexRgb(0, 0, 255)) << "row " << i + 1;
        button->trigger();
    }
}

TEST_F(RnlPage, StoredShapesAndTheDependentsCode)
{
    // The coefficients may be stored as a row or as a column; turning them round must not change a
    // single figure.
    h.doc->m_Modelo.m_RNL.b.transposeInPlace();  // 1 x NvConsid
    view->OnUpdate(nullptr, 2);
    EXPECT_EQ(Captions(0), kRnlRow1);
    EXPECT_EQ(Pane(), kRnlPane);
    // Code 1 for the dependent: the estimate is the ln-scale value itself.
    h.doc->m_Modelo.m_RNL.EQ(3) = 1;
    view->OnUpdate(nullptr, 2);
    // Without the exponential the estimate of row 1 stays 3.7640, and the residual becomes 42 -
    // 3.7640 = 38.2360.
    EXPECT_EQ(Captions(0)[2], QStringLiteral("3,7640"));
    EXPECT_EQ(Captions(0)[3], QStringLiteral("38,2360"));
}

TEST_F(RnlPage, RegressionDeviationOfEqualResidualsAndOfTooFewRows)
{
    // This model leaves the same regression residual, 0.1, in all five rows, so their spread about
    // the mean is zero.
    FillParallelLineModel(h.doc->m_Modelo, h.doc->m_Dados);
    view->OnUpdate(nullptr, 1);
    ASSERT_EQ(RecordCount(), 5);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(Captions(r)[6], QStringLiteral("0,10")) << r;
    // A zero deviation is replaced by 1, which keeps the division defined and shows each residual
    // unscaled as 0.10.
    EXPECT_EQ(view->m_pItemDPRegressao->GetValue(), QStringLiteral("1,000000"));

    // Two considered rows, NvConsid 2: no degrees of freedom.
    h.doc->m_Dados.m_Linhas[0]->m_Valores(1) = 3.5;
    // Taking out three of the five rows leaves two, as many as there are coefficients, so n - p is
    // 0.
    for (unsigned row : {2u, 3u, 4u})
        h.doc->m_Dados.DisableRow(row);
    view->OnUpdate(nullptr, 1);
    ASSERT_EQ(RecordCount(), 2);
    // The ratio to the regression deviation has no value now, while the ratio to the estimate's
    // deviation does not depend on it and is still shown.
    EXPECT_EQ(Captions(0)[6], QStringLiteral("Erro"));
    EXPECT_EQ(Captions(1)[6], QStringLiteral("Erro"));
    EXPECT_EQ(Captions(0)[5], QStringLiteral("5,00"));  // 0.5 / DP 0.1
}

TEST_F(RnlPage, StoredFitsThatDoNotFitGiveAnEmptyPage)
{
    // Each entry breaks one condition the page needs before it can index the fit: a calculated
    // flag, matching vector sizes and a valid selected equation.
    const std::pair<const char*, std::function<void(CAmeldoDoc&)>> cases[] = {
        {"no non-linear fit", [](CAmeldoDoc& d) { d.m_Modelo.m_RNL.Calculado = 0; }},
        {"b with 3 entries", [](CAmeldoDoc& d) { d.m_Modelo.m_RNL.b.conservativeResize(3, 1); }},
        {"EQ with 2 entries", [](CAmeldoDoc& d) { d.m_Modelo.m_RNL.EQ.conservativeResize(2, 1); }},
        {"NeSelec = Ne", [](CAmeldoDoc& d) { d.m_Modelo.m_RL.NeSelec = d.m_Modelo.m_RL.Ne; }},
    };
    for (const auto& [name, spoil] : cases) {
        SCOPED_TRACE(name);
        spoil(*h.doc);
        ASSERT_NO_THROW(view->OnUpdate(nullptr, 2));
        EXPECT_EQ(RecordCount(), 0);
        EXPECT_EQ(Grid().Model().rowCount(), 0);
        for (const SeriesState& s : view->m_Chart.State().series)
            EXPECT_TRUE(s.points.empty());
        // The six pane values must be cleared as well, or figures of the previous fit would stay
        // beside an empty grid.
        EXPECT_EQ(Pane(), QStringList(6, QString()));
        // Running the posted events proves that no close was queued: an unusable non-linear fit
        // empties the page but leaves its window open.
        DocumentTestHarness::RunPosted();
        EXPECT_TRUE(frame);
        // The document is shared by the cases, so it is refilled before the next one; the same
        // step shows that the page recovers.
        FillNonLinearStacklossModel(h.doc->m_Modelo, h.doc->m_Dados);
        view->OnUpdate(nullptr, 2);
        EXPECT_EQ(Captions(3), kRnlRow4);
    }
}

TEST_F(RnlPage, ClosesWithTheLinearRegression)
{
    h.doc->m_Modelo.m_RL.Calculado = 0;
    view->OnUpdate(nullptr, 2);
    // The close is only posted during the update, so the frame must outlive the call and go when
    // the events run.
    EXPECT_TRUE(frame);
    DocumentTestHarness::RunPosted();
    EXPECT_FALSE(frame);
    // The document's pointer to the window must be cleared too, or it would dangle once the frame
    // is gone.
    EXPECT_FALSE(h.doc->m_pFrameResiduos);
}

}  // namespace
