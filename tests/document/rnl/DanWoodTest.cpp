// NIST StRD DanWood (y = b1 x^b2) through the linear search and then the
// non-linear command, on real model files, the built search library and
// the real fitter. Certified values from NIST; the statistics from R with
// the certified coefficients.
#include "RnlDocument.h"

#include "../lr/LrFixture.h"

#include "shell/CommandIds.h"
#include "document/CFitRNLDlg.h"
#include "document/CRNLProgressDlg.h"
#include "modelfile/ModelFile.h"
#include "core/nlfit/Corvel.h"

#include <QApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using lrtest::LrDocument;

// The margin scales with the expected value: kSlope at 1e-9 may be off by about 3.9e-9. An
// expected value of zero would leave no margin at all.
void ExpectRelative(double actual, double expected, double tolerance, const char* what)
{
    EXPECT_NEAR(actual, expected, std::abs(expected) * tolerance) << what;
}

// Reads the model back from disk into a separate record, so the checks that follow see what was
// saved and not what the document holds in memory. A return of 1 from ReadModelFile counts as
// success.
bool ReadBack(const LrDocument& d, lrtest::Model& m)
{
    ModelFileError error;
    return ReadModelFile(m.dados, QFile::encodeName(d.ModelPath()).toStdString(), error) == 1;
}

// Compares bytes, not values, so 0.0 and -0.0 differ and identical NaNs match, which == would
// judge the other way round. Sizes are compared first, and memcmp is skipped for empty vectors,
// whose data pointer may be null.
template <class V>
bool SameBits(const V& a, const V& b)
{
    return a.size() == b.size()
           && (a.size() == 0 || std::memcmp(a.data(), b.data(), sizeof(double) * a.size()) == 0);
}

// Coefficients of ln(y) = slope * ln(x) + intercept. As a power curve this is about 0.75 *
// x^3.917, already close to the certified 0.769 * x^3.860, and it is the start of both runs below.
const double kSlope = 3.91720563648152;
const double kIntercept = -0.28775494557642;

// Counts the options and progress dialogs that still exist as top-level widgets, hidden ones
// included. Anything above zero after a command means a dialog outlived it.
int FitWindowsLeft()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<CRNLProgressDlg*>(w) || qobject_cast<CFitRNLDlg*>(w))
            ++n;
    return n;
}

TEST(RnlDanWood, LinearStartThenCertifiedFitSavedAndShown)
{
    LrDocument d(lrtest::RealLibraryFolder());
    ASSERT_TRUE(rnltest::OpenDanWoodSearched(d));
    {
        // R: lm(log(y) ~ log(x))
        const dadoRL& rl = d.doc->m_Modelo.m_RL;
        ASSERT_EQ(rl.Ne, 1);
        // The file was built with y first; after the search the dependent comes last. Row 0 of b
        // therefore belongs to x, and row 1, the dependent's place, carries the intercept.
        ASSERT_EQ(d.doc->m_Modelo.m_Variaveis.Nome, (std::vector<std::wstring>{L"x", L"y"}));
        ExpectRelative(rl.b(0, 0), kSlope, 1e-9, "slope");
        ExpectRelative(rl.b(1, 0), kIntercept, 1e-9, "intercept");
        ExpectRelative(rl.CorrReg(0), 0.999767979916168, 1e-9, "CorrReg");
        ExpectRelative(rl.FCalc(0), 8616.94355784732, 1e-9, "FCalc");
        ExpectRelative(rl.DPReg(0), 0.00822799676228091, 1e-9, "DPReg");
    }

    // Both dialogs are scripted before the command runs, in the order in which it opens them. The
    // progress script casts its dialog to CRNLProgressDlg, so swapping the two lines would make
    // the cast throw on the options dialog.
    rnltest::ScriptAcceptOptions(d);
    rnltest::ScriptProgress(d);
    d.doc->OnCommand(ID_RNL_CALCULAR);
    EXPECT_EQ(d.log, rnltest::kStoredAndShown);
    EXPECT_FALSE(d.doc->IsModified());
    // The posted message enters the log only when the queue is run, so the log is compared once
    // before and once after this call.
    LrDocument::RunPosted();
    std::vector<std::string> expected = rnltest::kStoredAndShown;
    expected.push_back("post 32921");
    EXPECT_EQ(d.log, expected);
    EXPECT_EQ(FitWindowsLeft(), 0);

    lrtest::Model m;
    ASSERT_TRUE(ReadBack(d, m));
    const dadoRNL& r = m.modelo.m_RNL;
    ASSERT_EQ(r.b.size(), 2);
    // Certified b2 and b1.
    ExpectRelative(r.b(0), 3.8604055871, 1e-7, "b2");
    // The fit is made in logarithms, so b(1) holds ln(b1), about -0.2628, and needs exp before it
    // can be compared.
    ExpectRelative(std::exp(r.b(1)), 0.76886226176, 1e-7, "b1");
    ExpectRelative(r.SQR, 4.3173084083E-03, 1e-9, "residual sum of squares");
    // Code 3 is the Ln(x) picked for both variables in the search, and the start exponent that
    // goes with this code is 0.2.
    EXPECT_EQ(r.EQ, (Eigen::MatrixXi(2, 1) << 3, 3).finished());
    EXPECT_EQ(r.Grau, (Eigen::MatrixXd(2, 1) << 0.2, 0.2).finished());
    ASSERT_EQ(r.Info.size(), 9);
    EXPECT_EQ(r.Info(1), r.SQR);
    // S of the linear start on the scale of y.
    ExpectRelative(r.Info(0), 5.72295323449147e-03, 1e-9, "start S");
    EXPECT_EQ(r.Calculado, 1);
    {
        // The model file keeps neither the bounds nor the starting equation:
        // the record in memory holds them.
        const dadoRNL& held = d.doc->m_Modelo.m_RNL;
        EXPECT_EQ(held.SaidaRNL4, Eigen::MatrixXd::Constant(2, 1, -1e10));
        EXPECT_EQ(held.SaidaRNL5, Eigen::MatrixXd::Constant(2, 1, 1e10));
        EXPECT_EQ(held.NeSelecRL, 0);
        EXPECT_EQ(held.NeRL, 1);
    }
    // This is the iteration limit handed to the fitter, not the number of iterations it used.
    EXPECT_EQ(r.Iteracoes, 5000);
    EXPECT_EQ(r.Opcoes, (Eigen::VectorXd(5) << 0.001, 1e-15, 1e-15, 1e-20, 1e-6).finished());

    // R, fitted values 0.76886226176 * x^3.8604055871.
    ExpectRelative(r.SQRT, 7.61357733333333, 1e-8, "SQRT");
    // r2 holds the square root of 1 - SQR / SQRT: 1 - 0.0043173 / 7.6135773 = 0.999433, whose root
    // is 0.999716.
    ExpectRelative(r.r2, 0.999716432865299, 1e-8, "r2");
    // Adjusted from the unrooted value with six rows and two coefficients: 1 - 0.000567 * 5 / 4 =
    // 0.999291.
    ExpectRelative(r.r2Ajust, 0.999291182676147, 1e-8, "r2Ajust");
    ExpectRelative(r.f, 7050.00366460922, 1e-8, "f");
    // Square root of SQR over four degrees of freedom: sqrt(0.0043173 / 4) = 0.03285.
    ExpectRelative(r.DP, 0.0328531140392013, 1e-8, "DP");
    // Percentages of residuals within 1, 1.64 and 1.96 DP: three of the six rows lie within one
    // DP, and all six within the wider bands.
    EXPECT_EQ(r.Res, Eigen::Vector3d(50, 100, 100));
    EXPECT_EQ(r.Outliers, 0.0);
    // pf(f, 1, 4); the linear ModelFTest would be 0.999999919256266.
    EXPECT_NEAR(r.sndc, 0.999999879395921, 1e-12);

    // A second run starts from the linear equation again, not from the fit.
    Eigen::VectorXd secondStart;
    // Kept as a copy, because the next statement replaces the service that the wrapper still has
    // to call. The wrapper captures this local and secondStart by reference, so it must not be
    // called after the test body ends.
    const NonLinearFitter real = d.doc->Services().nonLinearFitter;
    d.doc->Services().nonLinearFitter =
        [&](Eigen::VectorXd& y, Eigen::MatrixXd& X, Eigen::VectorXd& b, Eigen::VectorXd& lo,
            Eigen::VectorXd& up, Eigen::VectorXi& codes, Eigen::VectorXd& ex, Eigen::VectorXd& o,
            int it, Eigen::VectorXd& info, const std::function<bool(int, double)>& hook) {
            // Taken before the real call, which overwrites b in place with the fitted
            // coefficients.
            secondStart = b;
            return real(y, X, b, lo, up, codes, ex, o, it, info, hook);
        };
    rnltest::ScriptAcceptOptions(d);
    rnltest::ScriptProgress(d);
    d.doc->OnCommand(ID_RNL_CALCULAR);
    ASSERT_EQ(secondStart.size(), 2);
    ExpectRelative(secondStart(0), kSlope, 1e-9, "second start slope");
    ExpectRelative(secondStart(1), kIntercept, 1e-9, "second start intercept");
}

// The arguments the command hands the fitter on DanWood, made here.
struct DirectCall {
    // Repeats the fit without document or dialogs: the raw data, the linear coefficients as start,
    // bounds of -1e10 and 1e10, and code 3 with exponent 0.2 for both variables. These must stay
    // equal to what the command passes, or the bitwise comparison fails.
    DirectCall(const dadoRL& rl)
    {
        y.resize(6);
        y << 2.138, 3.421, 3.597, 4.340, 4.882, 5.660;
        X.resize(6, 1);
        X << 1.309, 1.471, 1.490, 1.565, 1.611, 1.680;
        b.resize(2);
        b << rl.b(0, 0), rl.b(1, 0);
        lower = Eigen::VectorXd::Constant(2, -1e10);
        upper = Eigen::VectorXd::Constant(2, 1e10);
        codes = Eigen::VectorXi::Constant(2, 3);
        exponents = Eigen::VectorXd::Constant(2, 0.2);
        options.resize(5);
        options << 0.001, 1e-15, 1e-15, 1e-20, 1e-6;
        // fnCorvel leaves the fitted coefficients in b and its figures in info; no hook is passed
        // here.
        result = fnCorvel(y, X, b, lower, upper, codes, exponents, options, 5000, info);
    }
    Eigen::VectorXd y, b, lower, upper, exponents, options, info;
    Eigen::MatrixXd X;
    Eigen::VectorXi codes;
    // Starts at -1, so the 0 that the test asks for can only come from the fitter.
    int result = -1;
};

// Checks that running the fit through the command and its progress window changes no bit of the
// result, so no tolerance is used.
TEST(RnlDanWood, WorkerResultIsBitwiseTheDirectCall)
{
    LrDocument d(lrtest::RealLibraryFolder());
    ASSERT_TRUE(rnltest::OpenDanWoodSearched(d));
    const DirectCall direct(d.doc->m_Modelo.m_RL);
    ASSERT_EQ(direct.result, 0);
    rnltest::ScriptAcceptOptions(d);
    rnltest::ScriptProgress(d);
    d.doc->OnCommand(ID_RNL_CALCULAR);
    const dadoRNL& r = d.doc->m_Modelo.m_RNL;
    // The record keeps b as a matrix; its single column is viewed as a vector so that it can be
    // compared with direct.b.
    const Eigen::VectorXd b = Eigen::Map<const Eigen::VectorXd>(r.b.data(), r.b.size());
    EXPECT_TRUE(SameBits(b, direct.b));
    EXPECT_TRUE(SameBits(r.Info, direct.info));
    EXPECT_EQ(FitWindowsLeft(), 0);
}

TEST(RnlDanWood, CancelAtSecondIterationStoresNothing)
{
    LrDocument d(lrtest::RealLibraryFolder());
    ASSERT_TRUE(rnltest::OpenDanWoodSearched(d));
    const QByteArray before = rnltest::FileBytes(d);
    // A copy, not a reference: a reference would follow whatever the command stored and the
    // comparisons below would prove nothing.
    const dadoRNL rnlBefore = d.doc->m_Modelo.m_RNL;
    rnltest::ScriptAcceptOptions(d);
    rnltest::ScriptProgress(d, 2);
    d.doc->OnCommand(ID_RNL_CALCULAR);
    // Delivers pending messages first, so that a late refresh or save would still show up in the
    // log that must be empty.
    LrDocument::RunPosted();
    EXPECT_TRUE(d.log.empty());
    EXPECT_EQ(rnltest::FileBytes(d), before);
    const dadoRNL& r = d.doc->m_Modelo.m_RNL;
    EXPECT_EQ(r.Calculado, rnlBefore.Calculado);
    EXPECT_EQ(r.b, rnlBefore.b);
    EXPECT_EQ(r.Info, rnlBefore.Info);
    EXPECT_EQ(r.SQR, rnlBefore.SQR);
    EXPECT_FALSE(d.doc->IsModified());
    EXPECT_EQ(FitWindowsLeft(), 0);
}

}  // namespace
