// Singular designs are refused by the fit and skipped by the search, with
// the record left as it was; and the stored statistics of the certified
// data sets, with their log relative errors before (the fast route) and
// after (the QR fit).
#include "FitTestSupport.h"
#include "SearchTestSupport.h"
#include "../numeric/StrdCertified.h"
#include "core/qdlCalcular/FitLR.h"
#include "core/qdlCalcular/RunCalcula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

Eigen::MatrixXd Columns(const std::vector<std::vector<double>>& columns)
{
    Eigen::MatrixXd m(static_cast<Eigen::Index>(columns[0].size()),
                      static_cast<Eigen::Index>(columns.size()));
    for (size_t j = 0; j < columns.size(); ++j) {
        for (size_t i = 0; i < columns[j].size(); ++i) {
            m(static_cast<Eigen::Index>(i), static_cast<Eigen::Index>(j)) = columns[j][i];
        }
    }
    return m;
}

std::vector<double> Squares(const std::vector<double>& x)
{
    std::vector<double> out;
    for (double v : x) {
        out.push_back(v * v);
    }
    return out;
}

const std::vector<double> kX1 = {1.5, 2, 3.5, 4, 5.5, 6, 7.5, 9};
const std::vector<double> kX3 = {5, 3, 8, 1, 7, 2, 6, 4};
const std::vector<double> kY = {2.1, 3.3, 4.2, 5.9, 6.1, 7.8, 8.2, 9.9};

struct Case {
    const char* name;
    Eigen::MatrixXd data;        // regressors, dependent last
    std::vector<int> fitCodes;   // codes the single fit is refused under
    std::vector<Eigen::Index> dependent;  // positions it names
    int lastCode;                // the search's codes: 1 .. lastCode
    int singularFits;            // combinations the search skips
    int keptFits;                // and keeps (10000 allowed)
    std::set<std::string> singularCodes;  // regressor codes never kept
};

}  // namespace

TEST(SingularDesigns, RefusedByTheFitAndSkippedByTheSearch)
{
    const std::vector<Case> cases = {
        {"x2 = 2 x1, six rows",
         Columns({{1, 2, 3, 4, 5, 6}, {2, 4, 6, 8, 10, 12}, {5, 3, 8, 1, 7, 2},
                  {3.1, 4.9, 7.2, 8.8, 11.1, 12.9}}),
         {1, 1, 1, 1}, {0, 1}, 1, 1, 0, {"111"}},
        // Dependent under every code both columns share: 3 x1/x2 pairs
        // times 3 codes of x3, the dependent kept as x.
        {"duplicate column", Columns({kX1, kX1, kX3, kY}), {2, 2, 1, 1}, {0, 1}, 3, 9, 18,
         {"111", "112", "113", "221", "222", "223", "331", "332", "333"}},
        // x2 = x1²: only ln x2 = 2 ln x1 is a dependence among x, 1/x, ln x.
        {"x2 = x1 squared", Columns({kX1, Squares(kX1), kX3, kY}), {3, 3, 1, 1}, {0, 1}, 3, 3,
         24, {"331", "332", "333"}},
        // A constant column stays constant under every code (and the search
        // keeps it as x): every combination is singular.
        {"constant column", Columns({kX1, std::vector<double>(8, 3.0), kX3, kY}), {1, 3, 1, 1},
         {1}, 3, 9, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The single fit.
        fittest::FitInput in = fittest::MakeInput(c.data, c.fitCodes);
        const dadoRL before = in.work.m_RL;
        Eigen::VectorXd residuals(3), residualsRaw(3);
        std::vector<Eigen::Index> dependent;
        EXPECT_EQ(FitLR::Fit(in.work, in.X, in.y, in.Xraw, in.yraw, residuals, residualsRaw,
                             in.mean, in.min, in.max, &dependent),
                  FitLR::FitStatus::Singular);
        EXPECT_TRUE(fittest::SameRL(before, in.work.m_RL));
        EXPECT_EQ(dependent, c.dependent);
        EXPECT_EQ(residuals.size(), 3);

        // The search: the dependent variable kept as x.
        searchtest::Options o;
        o.lastCode = c.lastCode;
        o.neModelos = 10000;
        o.transformacaoRL.assign(static_cast<size_t>(c.data.cols()), 0);
        o.transformacaoRL.back() = 1;
        auto m = searchtest::MakeModel(c.data, o);
        const dadoRL modelBefore = m->model.m_RL;
        searchtest::RecordingUi ui;
        FitLR search(m->model, m->data);
        ASSERT_EQ(search.Run(m->model, ui, 2), FitLR::Outcome::Done);
        EXPECT_EQ(search.Summary().singular, c.singularFits);
        EXPECT_EQ(search.Summary().kept, c.keptFits);
        EXPECT_EQ(search.Summary().fits, c.singularFits + c.keptFits);
        if (c.keptFits == 0) {
            EXPECT_TRUE(fittest::SameRL(modelBefore, m->model.m_RL));
            continue;
        }
        ASSERT_EQ(m->model.m_RL.Ne, c.keptFits);
        for (int eq = 0; eq < c.keptFits; ++eq) {
            std::string codes;
            for (int j = 0; j < 3; ++j) {
                codes += static_cast<char>('0' + m->model.m_RL.EQ(j, eq));
            }
            EXPECT_EQ(c.singularCodes.count(codes), 0u) << codes;
            EXPECT_TRUE(std::isfinite(m->model.m_RL.t(0, eq))) << codes;
        }
    }
}

// The whole run: nothing kept, the reason left for the program, the record
// and the rows untouched.
TEST(SingularDesigns, RunCalculaLeavesTheReasonAndTheModel)
{
    struct Run {
        Eigen::MatrixXd data;
        int lastCode;
        const char* message;
    };
    const Run runs[] = {
        {Columns({{1, 2, 3, 4, 5, 6}, {2, 4, 6, 8, 10, 12}, {5, 3, 8, 1, 7, 2},
                  {3.1, 4.9, 7.2, 8.8, 11.1, 12.9}}),
         1, "As variáveis v0 e v1 são linearmente dependentes nesta combinação de transformações."},
        {Columns({kX1, std::vector<double>(8, 3.0), kX3, kY}), 3,
         "A variável v1 é constante nesta combinação de transformações."},
    };
    for (const Run& r : runs) {
        searchtest::Options o;
        o.lastCode = r.lastCode;
        auto m = searchtest::MakeModel(r.data, o);
        const dadoRL before = m->model.m_RL;
        const Eigen::VectorXd row0 = m->data.m_Linhas[0]->m_Valores;
        searchtest::RecordingUi ui;
        EXPECT_FALSE(RunCalcula(&m->model, &m->data, ui, 2));
        EXPECT_TRUE(ui.failures.empty());
        EXPECT_EQ(m->data.m_ResumoBusca.failure, r.message);
        EXPECT_GE(m->data.m_ResumoBusca.singular, 1);
        EXPECT_EQ(m->data.m_ResumoBusca.kept, 0);
        EXPECT_TRUE(fittest::SameRL(before, m->model.m_RL));
        EXPECT_EQ(m->data.m_Linhas[0]->m_Valores, row0);
    }
}

namespace {

using strd::Certified;
using strd::Lre;

struct Digits {
    double bMin = 99, seMin = 99, sd = 0, r2 = 0;
};

// LREs of what the fit stores: b, se = b / t, DPReg and CorrReg².
Digits Stored(const dadoRL& rl, const Certified& c)
{
    Digits d;
    for (size_t j = 0; j < c.b.size(); ++j) {
        const Eigen::Index r = static_cast<Eigen::Index>(j);
        d.bMin = std::min(d.bMin, Lre(rl.b(r, 0), c.b[j]));
        d.seMin = std::min(d.seMin, Lre(rl.b(r, 0) / rl.t(r, 0), c.se[j]));
    }
    d.sd = Lre(rl.DPReg(0, 0), c.residualSd);
    d.r2 = Lre(rl.CorrReg(0, 0) * rl.CorrReg(0, 0), c.r2);
    return d;
}

// The same figures from the fast route's stages (what the fit stored
// before it moved to the QR factorisation).
Digits FastRoute(fittest::FitInput in, const Certified& c)
{
    const Eigen::Index k = in.X.cols();
    FitLR::RegressorStage regressors;
    FitLR::ScoreStage score;
    FitLR::StatisticsStage stats;
    FitLR::PrepareRegressors(in.X, in.Xraw, Eigen::VectorXi::Ones(k), Eigen::VectorXd::Ones(k),
                             in.mean, in.min, in.max, regressors);
    FitLR::ScoreDependent(regressors, in.X, in.y, in.yraw, 1, 1.0, score);
    FitLR::ComputeStatistics(regressors, score, 1, 1.0, stats);
    dadoRL rl = in.work.m_RL;
    rl.b.col(0).head(k) = score.b;
    rl.b(k, 0) = score.b0;
    rl.t.col(0).head(k + 1) = stats.t;
    rl.DPReg(0, 0) = stats.dpReg;
    rl.CorrReg(0, 0) = score.corrReg;
    return Stored(rl, c);
}

void Report(const char* name, const Digits& before, const Digits& after)
{
    std::printf("%s LRE (fewest digits among b / se; residual sd; R2): before %.1f / %.1f; "
                "%.1f; %.1f -- after %.1f / %.1f; %.1f; %.1f\n",
                name, before.bMin, before.seMin, before.sd, before.r2, after.bMin, after.seMin,
                after.sd, after.r2);
}

}  // namespace

// Longley: every figure to 12 digits; Filip (x, ..., x^10) at full rank,
// coefficients and deviations to 7, R² to 9.
TEST(CertifiedThroughTheFit, LongleyAndFilip)
{
    struct Case {
        const char* name;
        Eigen::MatrixXd table;
        const Certified& certified;
        double coefficients, sd, r2;
    };
    const Case cases[] = {
        {"Longley", fittest::LoadTable("longley.txt"), strd::Longley(), 12.0, 12.0, 12.0},
        {"Filip", strd::FilipTable(), strd::Filip(), 7.0, 7.0, 9.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fittest::FitInput in =
            fittest::MakeInput(c.table, std::vector<int>(static_cast<size_t>(c.table.cols()), 1));
        const Digits before = FastRoute(in, c.certified);
        Eigen::VectorXd residuals, residualsRaw;
        ASSERT_EQ(FitLR::Fit(in.work, in.X, in.y, in.Xraw, in.yraw, residuals, residualsRaw,
                             in.mean, in.min, in.max),
                  FitLR::FitStatus::Fitted);
        const Digits after = Stored(in.work.m_RL, c.certified);
        Report(c.name, before, after);
        EXPECT_GE(after.bMin, c.coefficients);
        EXPECT_GE(after.seMin, c.coefficients);
        EXPECT_GE(after.sd, c.sd);
        EXPECT_GE(after.r2, c.r2);
    }
}
