// Result-pane texts of the regression and network projections, with the
// pt-BR separators. Values from the engine fixture (R figures of the
// regression table); percentages and products worked out by hand.
#include "EngineFixture.h"

#include "core/model/NumberText.h"
#include "core/projection/NetworkProjection.h"
#include "core/projection/PaneTexts.h"
#include "core/projection/RegressionProjection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

using enginetest::Items;
using enginetest::MakeFixture;
using enginetest::SnapshotOf;

namespace {

// Follows projections from their numbers to the texts of the result pane. The regression tests
// project two items with one equation of the engine fixture, or fill in the numbers directly, and
// format one row; the network tests put a FakeEvaluator in place of the engine, so its answers and
// failures are chosen by the test. SetUp sets the separators through SetNumberFormat, so it must
// run before any text is made. In the results, an unset text leaves the pane item alone, an empty
// one clears it, and "Erro" marks a number that could not be given.
class PaneTexts : public testing::Test {
protected:
    void SetUp() override
    {
        NumberFormat f;
        f.decimal = L",";
        f.thousands = L".";
        SetNumberFormat(f);
    }
};

using NetworkPane = PaneTexts;

// Expected state of one pane item. The pointer refers into the texts object under test, which must
// outlive the ExpectItems call.
struct Item {
    const PaneItemText* item;
    const wchar_t* value;    // nullptr: value left as it is
    const wchar_t* caption;  // nullptr: caption left as it is
};

// nullptr and an empty string are different expectations: the first needs the text to be unset,
// the second needs it set and empty. A failure is traced by the position in the list.
void ExpectItems(std::initializer_list<Item> items)
{
    int i = 0;
    for (const Item& it : items) {
        SCOPED_TRACE(i++);
        if (it.value == nullptr) {
            EXPECT_FALSE(it.item->value.has_value());
        } else {
            EXPECT_EQ(it.item->value, std::optional<std::wstring>(it.value));
        }
        if (it.caption == nullptr) {
            EXPECT_FALSE(it.item->caption.has_value());
        } else {
            EXPECT_EQ(it.item->caption, std::optional<std::wstring>(it.caption));
        }
    }
}

RegressionProjection Projection(int eq)
{
    auto f = MakeFixture();
    // All four equations use 1/area and raw pad, so the items built for equation 0 serve the
    // others too.
    return ProjectRegression(SnapshotOf(*f, eq), Items({{100, 2}, {220, 3}}), {4, 0});
}

}  // namespace

TEST_F(PaneTexts, UnitDependent)
{
    const RegressionProjection r = Projection(0);
    const RegressionPaneTexts t = RegressionTexts(r, 0, 2, true, 0, 100.0, false);
    ASSERT_TRUE(t.preenchido);
    // The dependent is a unit value, so the percentages stand on the unit captions and the totals
    // are multiplied by the area of 100. The products use the unrounded numbers: the total is
    // 432.506,57, not 100 times the displayed 4.325,07. rlMin and rlMax are 0.85 and 1.15 times
    // the estimate.
    ExpectItems({
        {&t.unitMin, L"4.279,42", L"Mínimo (1,06%)"},
        {&t.unitMedio, L"4.325,07", nullptr},
        {&t.unitMax, L"4.371,20", L"Máximo (1,07%)"},
        {&t.totalMin, L"427.941,56", L"Mínimo"},
        {&t.totalMedio, L"432.506,57", nullptr},
        {&t.totalMax, L"437.120,28", L"Máximo"},
        {&t.ipUnitMin, L"4.195,01", L"Mínimo (3,01%)"},
        {&t.ipUnitMax, L"4.459,15", L"Máximo (3,10%)"},
        {&t.ipTotalMin, L"419.501,42", L"Mínimo"},
        {&t.ipTotalMax, L"445.914,90", L"Máximo"},
        {&t.rlMin, L"3.676,31", nullptr},
        {&t.rlMax, L"4.973,83", nullptr},
    });
    // The estimates cover every projected item, not just the row whose texts were asked for.
    EXPECT_EQ(t.estimativas, r.estimativa);
    EXPECT_EQ(t.estimativas.size(), 2);
}

TEST_F(PaneTexts, TotalDependent)
{
    const RegressionPaneTexts t = RegressionTexts(Projection(0), 0, 2, false, 0, 100.0, false);
    // The roles are swapped: the projected value is now the total, which carries the percentages,
    // and the unit value is 4.325,07 / 100 = 43,25. The unit captions of the prediction interval
    // read "(IP)" here, while the derived totals of a unit dependent have plain captions.
    ExpectItems({
        {&t.totalMin, L"4.279,42", L"Mínimo (1,06%)"},
        {&t.totalMedio, L"4.325,07", nullptr},
        {&t.totalMax, L"4.371,20", L"Máximo (1,07%)"},
        {&t.unitMin, L"42,79", L"Mínimo"},
        {&t.unitMedio, L"43,25", nullptr},
        {&t.unitMax, L"43,71", L"Máximo"},
        {&t.ipUnitMin, L"41,95", L"Mínimo (IP)"},
        {&t.ipUnitMax, L"44,59", L"Máximo (IP)"},
        {&t.ipTotalMin, L"4.195,01", L"Mínimo (3,01%)"},
        {&t.ipTotalMax, L"4.459,15", L"Máximo (3,10%)"},
    });
}

TEST_F(PaneTexts, DecreasingTransformOrdered)
{
    // 1/y and y^-1 give the same, ordered texts.
    for (int eq : {2, 3}) {
        SCOPED_TRACE(eq);
        const RegressionPaneTexts t = RegressionTexts(Projection(eq), 0, 2, true, 0, 100.0, true);
        // A decreasing transformation turns the interval round: the upper bound of 1/y belongs to
        // the lower bound of y. The smaller value must still appear as the minimum, with the
        // percentage measured on its own side of the estimate.
        ExpectItems({
            {&t.unitMin, L"4.273,61", L"Mínimo (0,93%)"},
            {&t.unitMedio, L"4.313,68", nullptr},
            {&t.unitMax, L"4.354,52", L"Máximo (0,95%)"},
            {&t.ipUnitMin, L"4.200,35", L"Mínimo (2,63%)"},
            {&t.ipUnitMax, L"4.433,30", L"Máximo (2,77%)"},
            {&t.rlMin, L"3.666,63", nullptr},
            {&t.rlMax, L"4.960,73", nullptr},
        });
    }
}

TEST_F(PaneTexts, ExampleAndFailures)
{
    // e 100, CI [90, 115], PI [80, 125], unit, A 2, 0 decimals.
    RegressionProjection r;
    // Row 0 is an ordinary example; row 1 has an estimate of 0 and a NaN upper bound, so the
    // failures below need no further projection.
    r.estimativa = Eigen::Vector2d(100, 0);
    r.minIC = Eigen::Vector2d(90, 1);
    r.maxIC = Eigen::Vector2d(115, NAN);
    r.minIP = Eigen::Vector2d(80, 1);
    r.maxIP = Eigen::Vector2d(125, 1);
    RegressionPaneTexts t = RegressionTexts(r, 0, 0, true, 0, 2.0, false);
    // Percentages are distances from the estimate: (100 - 90) / 100 is 10% and (115 - 100) / 100
    // is 15%. Totals are twice the unit values. rlMax equals unitMax only because 1.15 * 100
    // happens to be 115.
    ExpectItems({
        {&t.unitMin, L"90", L"Mínimo (10%)"},
        {&t.unitMedio, L"100", nullptr},
        {&t.unitMax, L"115", L"Máximo (15%)"},
        {&t.totalMin, L"180", L"Mínimo"},
        {&t.totalMedio, L"200", nullptr},
        {&t.totalMax, L"230", L"Máximo"},
        {&t.ipUnitMin, L"80", L"Mínimo (20%)"},
        {&t.ipUnitMax, L"125", L"Máximo (25%)"},
        {&t.ipTotalMin, L"160", L"Mínimo"},
        {&t.ipTotalMax, L"250", L"Máximo"},
        {&t.rlMin, L"85", nullptr},
        {&t.rlMax, L"115", nullptr},
    });

    // No area (A = 0, or no linked variable): the other basis emptied, its
    // captions plain.
    for (const auto& [link, area] : {std::pair{0, 0.0}, std::pair{-1, 2.0}}) {
        // Either condition is enough on its own: a linked variable with area 0, or an area of 2
        // with no link.
        t = RegressionTexts(r, 0, 0, true, link, area, false);
        ExpectItems({
            {&t.totalMin, L"", L"Mínimo"},
            {&t.totalMedio, L"", nullptr},
            {&t.totalMax, L"", L"Máximo"},
            {&t.ipTotalMin, L"", L"Mínimo"},
            {&t.ipTotalMax, L"", L"Máximo"},
            {&t.unitMedio, L"100", nullptr},
        });
    }

    // e = 0: every percentage "Erro"; a NaN bound: "Erro" value and caption.
    t = RegressionTexts(r, 1, 0, true, 0, 2.0, false);
    // The minimum is a valid 1, but its percentage would divide by the zero estimate. The total
    // maximum is NaN times 2, so its value is "Erro" while its caption, which has no percentage,
    // stays plain.
    ExpectItems({
        {&t.unitMin, L"1", L"Mínimo (Erro)"},
        {&t.unitMax, L"Erro", L"Máximo (Erro)"},
        {&t.totalMax, L"Erro", L"Máximo"},
    });

    // A row beyond the vectors: no item touched, the estimate column still given.
    t = RegressionTexts(r, 2, 0, true, 0, 2.0, false);
    // preenchido tells whether the item texts were filled in. The vectors have two rows, so row 2
    // is the first one past the end.
    EXPECT_FALSE(t.preenchido);
    ExpectItems({{&t.unitMin, nullptr, nullptr}, {&t.rlMax, nullptr, nullptr},
                 {&t.ipTotalMax, nullptr, nullptr}});
    EXPECT_EQ(t.estimativas.size(), 2);

    // Fewer than one degree of freedom: NaN bounds throughout.
    RegressionProjection nan = r;
    // The estimate stays valid, so the middle value is still printed between bounds that read
    // "Erro".
    nan.minIC.setConstant(NAN);
    nan.maxIC.setConstant(NAN);
    nan.minIP.setConstant(NAN);
    nan.maxIP.setConstant(NAN);
    t = RegressionTexts(nan, 0, 2, false, 0, 2.0, false);
    ExpectItems({
        {&t.totalMin, L"Erro", L"Mínimo (Erro)"},
        {&t.totalMedio, L"100,00", nullptr},
        {&t.totalMax, L"Erro", L"Máximo (Erro)"},
        {&t.ipTotalMin, L"Erro", L"Mínimo (Erro)"},
        {&t.ipTotalMax, L"Erro", L"Máximo (Erro)"},
        {&t.unitMin, L"Erro", L"Mínimo"},
    });
}

namespace {

// Records what reaches the network engine and answers fixed values.
class FakeEvaluator : public ProjectionNetworkEvaluator {
public:
    // The flags are what the two calls return. On a failure out is not assigned, so a caller that
    // ignored the result would read whatever it held before.
    bool ok = true, bagOk = true;
    double value = 100.0, bagValue = 120.0;
    // Holds copies of the matrices given to Evaluate; bagged calls are just counted.
    std::vector<Eigen::MatrixXd> seen;
    int bagCalls = 0;

    bool Evaluate(const Eigen::MatrixXd& scaled, Eigen::VectorXd& out) override
    {
        seen.push_back(scaled);
        if (ok) {
            out = Eigen::VectorXd::Constant(scaled.rows(), value);
        }
        return ok;
    }
    bool EvaluateBagged(const Eigen::MatrixXd& scaled, Eigen::VectorXd& out) override
    {
        ++bagCalls;
        if (bagOk) {
            out = Eigen::VectorXd::Constant(scaled.rows(), bagValue);
        }
        return bagOk;
    }
};

std::unique_ptr<enginetest::Fixture> TrainedFixture()
{
    auto f = MakeFixture();
    // This value makes the network count as trained. The plain MakeFixture is used below where
    // nothing may run.
    f->model.m_RNA.Calculado = 2;
    return f;
}

// Area and pad as they are, not 1/area as in Items, because the network scales raw inputs itself.
Eigen::MatrixXd RawItems()
{
    Eigen::MatrixXd raw(2, 2);
    raw << 100, 2, 220, 3;
    return raw;
}

// The pattern of a network that should have answered but did not: unit and total are cleared, and
// the range reads "Erro".
void ExpectFailure(const std::optional<std::wstring>& unit, const std::optional<std::wstring>& total,
                   const std::optional<std::wstring>& min, const std::optional<std::wstring>& max)
{
    EXPECT_EQ(unit, std::optional<std::wstring>(L""));
    EXPECT_EQ(total, std::optional<std::wstring>(L""));
    EXPECT_EQ(min, std::optional<std::wstring>(L"Erro"));
    EXPECT_EQ(max, std::optional<std::wstring>(L"Erro"));
}

}  // namespace

TEST_F(NetworkPane, ScalingValuesAndUnitRule)
{
    auto f = TrainedFixture();
    FakeEvaluator ev;
    const NetworkProjection r = ProjectNetworks(f->data, RawItems(), ev, false);
    ASSERT_EQ(ev.seen.size(), 1u);
    // Area runs from 50 to 220, so lInf = (200 - 220) / 3 = -6.67 and lSup = (50 + 5.33) / 0.2 =
    // 276.67, and 100 becomes 106.67 / 283.33 = 0.3765. Pad 2 is halfway between 1 and 3 and gives
    // 0.5; the second item holds both maxima.
    Eigen::MatrixXd expected(2, 2);
    expected << 0.376470588235294118, 0.5, 0.8, 0.8;  // 0.2 at the minimum, 0.8 at the maximum
    EXPECT_LT((ev.seen[0] - expected).cwiseAbs().maxCoeff(), 1e-12);
    EXPECT_EQ(ev.bagCalls, 0);

    NetworkPaneTexts t = NetworkTexts(r, 0, true, 100.0);
    EXPECT_EQ(t.rnaUnitario, L"100,00");
    EXPECT_EQ(t.rnaTotal, L"10.000,00");
    // The range is 15% to either side of the network's own value: 85 and 115 for 100.
    EXPECT_EQ(t.rnaMin, L"85,00");
    EXPECT_EQ(t.rnaMax, L"115,00");
    // Bagging off: its items left as they are, its category collapsed.
    EXPECT_FALSE(t.bagUnitario || t.bagTotal || t.bagMin || t.bagMax);
    EXPECT_FALSE(t.bagExpandido);

    // Without an area the other basis cannot be worked out. It is cleared rather than marked
    // "Erro", and the network's value still stands.
    t = NetworkTexts(r, 0, true, 0.0);
    EXPECT_EQ(t.rnaUnitario, L"100,00");
    EXPECT_EQ(t.rnaTotal, L"");
    t = NetworkTexts(r, 0, false, 100.0);
    EXPECT_EQ(t.rnaTotal, L"100,00");
    // The value is now a total, so the unit value is 100 / 100.
    EXPECT_EQ(t.rnaUnitario, L"1,00");
    EXPECT_EQ(t.rnaMin, L"85,00");  // the range is not split into unit and total
    t = NetworkTexts(r, 0, false, 0.0);
    EXPECT_EQ(t.rnaUnitario, L"");
}

TEST_F(NetworkPane, BaggingAndFailures)
{
    auto f = TrainedFixture();
    FakeEvaluator ev;
    NetworkProjection r = ProjectNetworks(f->data, RawItems(), ev, true);
    // With bagging on, the vector carries the bagged values, although the texts below still show
    // the single network's 100 beside them.
    EXPECT_EQ(r.valores, Eigen::Vector2d(120, 120));
    NetworkPaneTexts t = NetworkTexts(r, 1, true, 100.0);
    EXPECT_TRUE(t.bagExpandido);
    EXPECT_EQ(t.rnaUnitario, L"100,00");
    EXPECT_EQ(t.bagUnitario, L"120,00");
    EXPECT_EQ(t.bagTotal, L"12.000,00");
    // The bagged range is taken from the bagged value: 0.85 * 120 = 102 and 1.15 * 120 = 138.
    EXPECT_EQ(t.bagMin, L"102,00");
    EXPECT_EQ(t.bagMax, L"138,00");

    // The single network fails, the bagged one answers.
    ev.ok = false;
    r = ProjectNetworks(f->data, RawItems(), ev, true);
    t = NetworkTexts(r, 0, true, 100.0);
    ExpectFailure(t.rnaUnitario, t.rnaTotal, t.rnaMin, t.rnaMax);
    // The two networks are judged separately: the bagged one is still run and shown after the
    // single one has failed.
    EXPECT_EQ(t.bagUnitario, L"120,00");
    // The bagged one fails: the vector keeps the single network's values.
    ev.ok = true;
    ev.bagOk = false;
    r = ProjectNetworks(f->data, RawItems(), ev, true);
    EXPECT_EQ(r.valores, Eigen::Vector2d(100, 100));
    t = NetworkTexts(r, 0, true, 100.0);
    EXPECT_EQ(t.rnaUnitario, L"100,00");
    ExpectFailure(t.bagUnitario, t.bagTotal, t.bagMin, t.bagMax);
    // A row beyond the values is never read.
    t = NetworkTexts(r, 5, true, 100.0);
    ExpectFailure(t.rnaUnitario, t.rnaTotal, t.rnaMin, t.rnaMax);

    // No considered row: the scaling cannot be built, nothing is evaluated.
    auto g = TrainedFixture();
    // All 8 rows of the engine fixture are left out, so no column has a minimum or maximum to
    // scale by.
    for (unsigned i = 0; i < 8; ++i) {
        g->data.DisableRow(i);
    }
    FakeEvaluator none;
    r = ProjectNetworks(g->data, RawItems(), none, true);
    EXPECT_TRUE(none.seen.empty());
    EXPECT_EQ(none.bagCalls, 0);
    t = NetworkTexts(r, 0, true, 100.0);
    ExpectFailure(t.rnaUnitario, t.rnaTotal, t.rnaMin, t.rnaMax);
    // Bagging was asked for, so its items show the failure as well, even though it was never
    // called.
    ExpectFailure(t.bagUnitario, t.bagTotal, t.bagMin, t.bagMax);

    // A constant input column (pad 2 in every row): no network range.
    for (const double pad : {2.0, 5.0}) {
        auto c = TrainedFixture();
        for (auto& row : c->data.m_Linhas) {
            // RawItems has pads 2 and 3, so a constant 2 matches one item and a constant 5 matches
            // neither. Both must be stopped before the evaluator is called.
            row->m_Valores(1) = pad;
        }
        FakeEvaluator cev;
        r = ProjectNetworks(c->data, RawItems(), cev, false);
        EXPECT_TRUE(cev.seen.empty());
        t = NetworkTexts(r, 0, true, 100.0);
        ExpectFailure(t.rnaUnitario, t.rnaTotal, t.rnaMin, t.rnaMax);
    }

    // A network that is not trained: nothing runs, nothing is written.
    auto u = MakeFixture();
    FakeEvaluator idle;
    r = ProjectNetworks(u->data, RawItems(), idle, true);
    EXPECT_TRUE(idle.seen.empty());
    t = NetworkTexts(r, 0, true, 100.0);
    // Unlike after a failure, the texts are unset and the pane keeps what it shows. The test is on
    // whether each optional holds a text, so even an empty string would fail it.
    EXPECT_FALSE(t.rnaUnitario || t.rnaTotal || t.rnaMin || t.rnaMax || t.bagUnitario);
}
