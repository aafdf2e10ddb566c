// The refit of one variable's power and its write-back, against R 4.2
// lm(log(y) ~ x1 + I(x2^p)) and lmtest::dwtest on the analysis fixture.
// The elasticities: with b <- coef(lm(...)), ev <- function(z) b[1] +
// sum(b[2:3] * z), the point m of the regressors' means (x2's as mean^p) and
// m_j with regressor j moved by a tenth of its range, crescReg_j =
// (ev(m_j) - ev(m)) / ev(m) and crescEst_j = (exp(ev(m_j)) - exp(ev(m))) /
// exp(ev(m)).
#include "core/analysis/OneVariableRefit.h"

#include "AnalysisFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using analysistest::MakeFixture;

namespace {

// The allowed error scales with the expected value: 112.346643636853 at 1e-10 may be off by about
// 1.1e-8. An expected value of 0 would leave no room at all.
void ExpectRel(double actual, double expected, double tol = 1e-10)
{
    EXPECT_NEAR(actual, expected, tol * std::fabs(expected)) << "expected " << expected;
}

// Compares bits, not values: NaNs with the same bits count as equal, while 0.0 and -0.0 differ.
// The shape is tested first so that memcmp reads equally many bytes from both, and an empty matrix
// skips it because its data pointer may be null.
template <typename M>
bool Same(const M& a, const M& b)
{
    return a.rows() == b.rows() && a.cols() == b.cols() &&
           (a.size() == 0 ||
            std::memcmp(a.data(), b.data(), sizeof(typename M::Scalar) * a.size()) == 0);
}

// Every member the refit may touch, and the rows' residuals.
bool SameRecord(const analysistest::Fixture& a, const analysistest::Fixture& b)
{
    const dadoRL& x = a.model.m_RL;
    const dadoRL& y = b.model.m_RL;
    bool same = x.NeSelec == y.NeSelec && x.Ne == y.Ne && x.CalculadoDW == y.CalculadoDW &&
                x.VarDW == y.VarDW && Same(x.EQ, y.EQ) && Same(x.nOutliers, y.nOutliers);
    for (Eigen::MatrixXd dadoRL::*m :
         {&dadoRL::Normalidade, &dadoRL::t, &dadoRL::b, &dadoRL::stdt, &dadoRL::DW,
          &dadoRL::grau, &dadoRL::crescReg, &dadoRL::crescEst, &dadoRL::CorrReg,
          &dadoRL::CorrEst, &dadoRL::FCalc, &dadoRL::ProbF, &dadoRL::DPReg, &dadoRL::DPEst}) {
        same = same && Same(x.*m, y.*m);
    }
    for (size_t i = 0; i < a.data.m_Linhas.size(); ++i) {
        same = same && Same(a.data.m_Linhas[i]->m_ValoresEq, b.data.m_Linhas[i]->m_ValoresEq) &&
               a.data.m_Linhas[i]->m_bNaoConsiderado == b.data.m_Linhas[i]->m_bNaoConsiderado;
    }
    return same;
}

// The copy has rows of its own and the loop assigns through the pointers, so a later refit of f
// cannot reach the snapshot. Only m_RL and the rows are taken over from f.
std::unique_ptr<analysistest::Fixture> Copy(const analysistest::Fixture& f)
{
    auto c = MakeFixture();
    c->model.m_RL = f.model.m_RL;
    for (size_t i = 0; i < f.data.m_Linhas.size(); ++i) {
        *c->data.m_Linhas[i] = *f.data.m_Linhas[i];
    }
    return c;
}

}  // namespace

TEST(RefitOneVariable, RegressorPowerStoredAsR)
{
    // The second round empties the residual vectors: the refit has to work without them, and
    // StoreEquationResiduals has to size them before element 0 is read.
    for (bool emptied : {false, true}) {
        SCOPED_TRACE(emptied);
        auto f = MakeFixture();
        f->model.m_RL.CalculadoDW = true;
        f->model.m_RL.VarDW = 2;
        if (emptied) {
            for (auto& row : f->data.m_Linhas) row->m_ValoresEq.resize(0);
        }
        const auto before = Copy(*f);
        const RefitResult r = RefitOneVariable(f->model, f->data, 0, 1, {1.0, 0.1, false});
        ASSERT_EQ(r.status, RefitStatus::Stored);
        // Adding 0.1 to 1.0 eight times in doubles gives 1.8000000000000007, while 2.0 - 0.1 - 0.1
        // gives 1.7999999999999998. The exact comparison thus also pins how the search steps.
        EXPECT_EQ(r.p, 1.8000000000000007);
        const dadoRL& rl = f->model.m_RL;
        EXPECT_EQ(rl.EQ(1, 0), 0);
        EXPECT_EQ(rl.grau(1, 0), 1.8000000000000007);
        // Slopes come first, in the order of the regressors, and the intercept last; R's coef()
        // puts the intercept first.
        const double b[] = {0.12600910465011134, 0.00613407522848613, 2.21968054848865393};
        const double t[] = {11.07331761044829, 3.80236654477294, 43.61865716733782};
        // Percentages: 100 times one minus the two-sided p-value, with 8 - 3 = 5 degrees of
        // freedom. t = 3.802 has p = 0.0126, hence 98.74. ProbF below is the same kind of figure
        // for F, but as a fraction.
        const double stdt[] = {99.9895360310042, 98.7402045201737, 99.9999880463699};
        for (int j = 0; j < 3; ++j) {
            ExpectRel(rl.b(j, 0), b[j]);
            ExpectRel(rl.t(j, 0), t[j]);
            EXPECT_NEAR(rl.stdt(j, 0), stdt[j], 1e-9);
        }
        ExpectRel(rl.CorrReg(0), 0.989056035315459);
        ExpectRel(rl.CorrEst(0), 0.988792075351118);
        ExpectRel(rl.FCalc(0), 112.346643636853);
        ExpectRel(rl.ProbF(0), 0.999930087593302);
        ExpectRel(rl.DPReg(0), 0.0653061677921054);
        ExpectRel(rl.DPEst(0), 1.18102127417587);
        ExpectRel(rl.SQRes(0), 0.021324477758453152);
        ExpectRel(rl.SQTot(0), 0.97961787914682785);
        // The elasticities follow the new power (see the top of the file).
        ExpectRel(rl.crescReg(0, 0), 0.0308740963635727832, 1e-9);
        ExpectRel(rl.crescReg(1, 0), 0.0098821912409059378, 1e-9);
        // x1 runs from 1 to 8, so a tenth of its range is 0.7 and ln y rises by 0.7 * 0.126009 =
        // 0.088206. The relative change of y is then exp(0.088206) - 1 = 0.092213.
        ExpectRel(rl.crescEst(0, 0), 0.092213502426890165, 1e-9);
        ExpectRel(rl.crescEst(1, 0), 0.028635458021618671, 1e-9);
        // Two of the residuals in e below, -0.0874 and 0.0837, are larger in size than DPReg
        // (0.0653), which leaves 6 of 8 rows, or 75 percent.
        EXPECT_EQ(rl.Normalidade(0, 0), 75.0);
        EXPECT_EQ(rl.Normalidade(1, 0), 100.0);
        EXPECT_EQ(rl.Normalidade(2, 0), 100.0);
        EXPECT_EQ(rl.nOutliers(0), 0);
        // The value agrees with the residuals e taken in ascending order of y, where the seventh
        // row (22) comes before the sixth (27). In row order the statistic would be about 0.930,
        // so this also checks the sorting.
        ExpectRel(rl.DW(2, 0), 1.33067261704392);
        // The rows are only read; their residuals are written apart, from a
        // refit of the stored equation.
        for (size_t i = 0; i < f->data.m_Linhas.size(); ++i) {
            EXPECT_TRUE(Same(f->data.m_Linhas[i]->m_ValoresEq, before->data.m_Linhas[i]->m_ValoresEq));
        }
        const EquationRefit again = RefitEquation(f->model, f->data, 0);
        ASSERT_EQ(again.status, RefitStatus::Stored);
        StoreEquationResiduals(f->data, 0, again);
        // Residuals are observed minus fitted on the scale of ln y. For x1 = 1, x2 = 3, y = 10:
        // 2.302585 - (2.219681 + 0.126009 + 0.006134 * 3^1.8) = -0.08742.
        const double e[] = {-0.0874212543045468, 0.00707381677063700, 0.0359621831109216,
                            0.0427376799221952,  0.0836500414573152,  -0.0000719809221863925,
                            -0.0320619182629554, -0.0498685677713804};
        for (int i = 0; i < 8; ++i) {
            EXPECT_NEAR(f->data.m_Linhas[static_cast<size_t>(i)]->m_ValoresEq(0), e[i], 1e-12);
        }
        // "Rua D" (left out) keeps its value.
        EXPECT_TRUE(Same(f->data.m_Linhas[8]->m_ValoresEq, before->data.m_Linhas[8]->m_ValoresEq));
        // Untouched: NeSelec, equation 1.
        EXPECT_EQ(rl.NeSelec, 0);
        EXPECT_TRUE(Same(Eigen::MatrixXd(rl.b.col(1)), Eigen::MatrixXd(before->model.m_RL.b.col(1))));
        EXPECT_TRUE(Same(Eigen::MatrixXd(rl.crescEst.col(1)), Eigen::MatrixXd(before->model.m_RL.crescEst.col(1))));
        EXPECT_EQ(rl.EQ.col(1), before->model.m_RL.EQ.col(1));
    }
}

TEST(RefitOneVariable, DependentPowerStoredAsR)
{
    auto f = MakeFixture();
    const RefitResult r = RefitOneVariable(f->model, f->data, 0, 2, {1.0, 0.1, false});
    ASSERT_EQ(r.status, RefitStatus::Stored);
    const dadoRL& rl = f->model.m_RL;
    EXPECT_EQ(rl.EQ(2, 0), 0);
    // Nine subtractions of 0.1 from 1.0 would end at 0.10000000000000014, so the exact 0.1 rules
    // out a search that walks down that way.
    EXPECT_EQ(rl.grau(2, 0), 0.1);
    ExpectRel(rl.b(0, 0), 0.0166811593527996);
    ExpectRel(rl.b(1, 0), 0.00510111089987851);
    ExpectRel(rl.b(2, 0), 1.23960199532188509);
    ExpectRel(rl.CorrReg(0), 0.9881853286314531);
    ExpectRel(rl.CorrEst(0), 0.987756066213021);
    ExpectRel(rl.FCalc(0), 103.929371614627);
    ExpectRel(rl.DPReg(0), 0.00901480690330498);
    ExpectRel(rl.DPEst(0), 1.2340775705909117);
    // With 8 rows, 7 of them make 87.5 percent; the expected figure has the fraction dropped.
    EXPECT_EQ(rl.Normalidade(0, 0), 87.0);
    EXPECT_EQ(rl.Normalidade(1, 0), 100.0);
    EXPECT_EQ(rl.Normalidade(2, 0), 100.0);
}

TEST(RefitOneVariable, RefusalsLeaveTheRecord)
{
    struct Case {
        const char* name;
        void (*change)(analysistest::Fixture&);
        int sel;
        RefitOptions options;
        RefitStatus status;
    };
    const Case cases[] = {
        {"worse both ways", [](analysistest::Fixture& f) {
             const double y[] = {8.2, 11.4, 16.3, 17.1, 22.8, 28.2, 25.2, 30.5};
             for (int i = 0; i < 8; ++i) f.data.m_Linhas[static_cast<size_t>(i)]->m_Valores(2) = y[i];
             f.model.m_RL.EQ.col(0) << 3, 1, 3;
             f.model.m_RL.CorrReg(0) = std::sqrt(0.9993955150791504);
         }, 0, {1.0, 0.1, false}, RefitStatus::Unchanged},
        {"x2 -1: NaN both ways", [](analysistest::Fixture& f) {
             // A negative base with a fractional exponent has no real power, so std::pow gives
             // NaN. That has to end as Unchanged, not as Singular or a stored NaN.
             f.data.m_Linhas[1]->m_Valores(1) = -1.0;
         }, 1, {1.0, 0.1, false}, RefitStatus::Unchanged},
        {"x1 constant: singular at every p", [](analysistest::Fixture& f) {
             for (auto& row : f.data.m_Linhas) row->m_Valores(0) = 5.0;
         }, 1, {1.0, 0.1, false}, RefitStatus::Singular},
        {"no equation 0 (Ne = 0)", [](analysistest::Fixture& f) { f.model.m_RL.Ne = 0; }, 1,
         {1.0, 0.1, false}, RefitStatus::BadModel},
        {"NdConsid = 3", [](analysistest::Fixture& f) { f.model.m_RL.NdConsid = 3; }, 1,
         {1.0, 0.1, false}, RefitStatus::BadModel},
        {"inc 0", [](analysistest::Fixture&) {}, 1, {0.0, 0.1, false}, RefitStatus::InvalidSteps},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = MakeFixture();
        c.change(*f);
        // Taken after the change, so that the case's own edit does not count as a difference.
        const auto before = Copy(*f);
        const RefitResult r = RefitOneVariable(f->model, f->data, 0, c.sel, c.options);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(SameRecord(*f, *before));
    }
    // VarDW -1 with CalculadoDW set: stored, DW untouched.
    {
        auto g = MakeFixture();
        g->model.m_RL.CalculadoDW = true;
        g->model.m_RL.VarDW = -1;
        // A Durbin-Watson statistic lies between 0 and 4, so any computed value written here would
        // replace the -1 visibly.
        g->model.m_RL.DW.setConstant(-1.0);
        EXPECT_EQ(RefitOneVariable(g->model, g->data, 0, 1, {1.0, 0.1, false}).status,
                  RefitStatus::Stored);
        EXPECT_TRUE((g->model.m_RL.DW.array() == -1.0).all());
    }
    // The first case keeps ln x1.
    auto f = MakeFixture();
    cases[0].change(*f);
    RefitOneVariable(f->model, f->data, 0, 0, {1.0, 0.1, false});
    EXPECT_EQ(f->model.m_RL.EQ(0, 0), 3);
}

TEST(FitCentred, SingularAndConstantDependent)
{
    Eigen::MatrixXd X(5, 2);
    // The second column is twice the first, so the two slopes cannot be told apart and the fit
    // must report Singular.
    X << 1, 2, 2, 4, 3, 6, 4, 8, 5, 10;
    const Eigen::VectorXd y = Eigen::VectorXd::LinSpaced(5, 1, 5);
    EXPECT_EQ(FitCentred(X, y, y, 1, 1.0).status, CentredFitStatus::Singular);
    X.col(1) << 3, 1, 4, 1, 5;
    // A constant dependent has a total sum of squares of 0, which leaves the correlation undefined
    // even though the regressors are now independent.
    EXPECT_EQ(FitCentred(X, Eigen::VectorXd::Constant(5, 2.0), y, 1, 1.0).status,
              CentredFitStatus::Degenerate);
    EXPECT_EQ(FitCentred(X, y.array().square(), y, 1, 1.0).status, CentredFitStatus::Ok);
}
