/*
 * Tests running a DEA solver through RunDea, both alone and as the work of the progress window.
 * The same generated data go to the solver directly and through the window, and the scores must
 * agree to the last bit. Further tests cancel from the window or from a progress sink, and pass in
 * small fake solvers that fail in different ways. In those cases the outcome must carry an error,
 * and the caller's data must be left as they were.
 */
#include "document/dea/CDEAProgressDlg.h"
#include "document/dea/DeaRun.h"

#include "support/ScriptedPrompt.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <newmat/myexcept.h>

#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <stdexcept>

namespace {

// Thirty units, two inputs, values spread over three decades so that the
// frontiers hold several units.
void FillData(NEWMAT::ColumnVector& y, NEWMAT::Matrix& X)
{
    const int n = 30;
    y.ReSize(n);
    X.ReSize(n, 2);
    // The fixed seed makes every call yield the same data, so separate tests and loop passes work
    // on equal units. Unsigned arithmetic wraps by definition, which the generator relies on.
    unsigned state = 12345u;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        // Gives whole numbers from 1 to 1000, so no input or output is zero. The first input spans
        // 1 to 1000, the second 0.1 to 100 and the output 3 to 3000. The low eight bits are
        // dropped because they repeat quickly in this kind of generator.
        return 1.0 + static_cast<double>((state >> 8) % 1000u);
    };
    // NEWMAT indexes from 1. The three draws per unit must keep their order, or the whole data set
    // changes.
    for (int j = 1; j <= n; ++j) {
        X(j, 1) = next();
        X(j, 2) = next() / 10.0;
        y(j) = next() * 3.0;
    }
}

bool SameBits(const NEWMAT::Matrix& a, const NEWMAT::Matrix& b)
{
    if (a.Nrows() != b.Nrows() || a.Ncols() != b.Ncols())
        return false;
    for (int r = 1; r <= a.Nrows(); ++r)
        for (int c = 1; c <= a.Ncols(); ++c) {
            const double x = a(r, c);
            const double z = b(r, c);
            // Comparing bytes is stricter than ==: 0.0 and -0.0 differ, while a NaN equals another
            // with the same bits. A tolerance would hide a change in the order of the
            // calculations.
            if (std::memcmp(&x, &z, sizeof x) != 0)
                return false;
        }
    return true;
}

TEST(DeaRun, WorkerRunInTheProgressWindowGivesTheDirectCallsRowsBitForBit)
{
    EnsureTestApplication();
    NEWMAT::ColumnVector y;
    NEWMAT::Matrix X;
    FillData(y, X);

    // The solver takes its data by non-const reference, so the direct call gets copies and y and X
    // stay as generated for the second run.
    NEWMAT::ColumnVector yDirect = y;
    NEWMAT::Matrix xDirect = X;
    NEWMAT::Matrix res1, res2;
    param p;
    ASSERT_TRUE(fnAmbrel(yDirect, xDirect, res1, res2, p));

    ScopedPrompt prompt;
    CDEAProgressDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Calcular DEA"));
    EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
    std::vector<int> shown;
    QObject::connect(&dialog, &CDEAProgressDlg::progressShown,
                     [&](int done, int total) {
                         EXPECT_EQ(total, 30);
                         shown.push_back(done);
                     });
    // The reply is set up before RunWork, and it is this reply that calls Start on the dialog.
    prompt->ExpectDialog([](QDialog& d) {
        static_cast<CDEAProgressDlg&>(d).Start();
        return QDialog::Accepted;
    });
    DeaOutcome outcome;
    // The dialog plays two parts: it is the progress sink given to RunDea, and its RunWork
    // supplies the cancel flag. outcome is captured by reference and read only after RunWork has
    // returned.
    dialog.RunWork([&](const std::atomic<bool>& cancel) {
        outcome = RunDea(&fnAmbrel, y, X, &dialog, cancel);
    });

    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.error, AmbrelError::None);
    // The scores are the second row of each result matrix; that row is what the outcome keeps.
    EXPECT_TRUE(SameBits(outcome.eficiencia1, res1.Row(2)));
    EXPECT_TRUE(SameBits(outcome.eficiencia2, res2.Row(2)));
    EXPECT_EQ(outcome.status1, p.status1);
    EXPECT_EQ(outcome.UnitsWithoutScore(), 0);
    // Every unit shown once, in order, and the last one left in view.
    ASSERT_EQ(shown.size(), 30u);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(shown[static_cast<std::size_t>(i)], i + 1);
    EXPECT_EQ(dialog.UnitText(), QStringLiteral("Unidade 30 de 30"));
    EXPECT_EQ(dialog.Bar()->value(), 30);
    EXPECT_EQ(dialog.Bar()->maximum(), 30);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// "Cancelar", Esc and the close box all cancel the run at the unit shown;
// the window stays until the solver has returned, then closes itself.
TEST(DeaRun, EveryWayOfCancellingInTheWindowStopsTheSolverAtThatUnit)
{
    EnsureTestApplication();
    const struct {
        const char* what;
        std::function<void(CDEAProgressDlg&)> act;
    } cases[] = {
        {"Cancelar", [](CDEAProgressDlg& d) { d.CancelButton()->click(); }},
        {"Esc", [](CDEAProgressDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](CDEAProgressDlg& d) { EXPECT_FALSE(d.close()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NEWMAT::ColumnVector y;
        NEWMAT::Matrix X;
        FillData(y, X);
        ScopedPrompt prompt;
        CDEAProgressDlg dialog;
        int last = 0;
        QObject::connect(&dialog, &CDEAProgressDlg::progressShown, [&](int done, int) {
            last = done;
            // Acting from inside the progress signal ties the cancellation to a known unit. If the
            // solver went on to unit 3, last would no longer be 2.
            if (done == 2)
                c.act(dialog);
        });
        prompt->ExpectDialog([](QDialog& d) {
            static_cast<CDEAProgressDlg&>(d).Start();
            return QDialog::Accepted;
        });
        DeaOutcome outcome;
        dialog.RunWork([&](const std::atomic<bool>& cancel) {
            outcome = RunDea(&fnAmbrel, y, X, &dialog, cancel);
        });
        EXPECT_EQ(last, 2);
        EXPECT_TRUE(dialog.CancelRequested());
        EXPECT_FALSE(dialog.CancelButton()->isEnabled());
        EXPECT_EQ(outcome.error, AmbrelError::Cancelled);
        // The dialog ends as Accepted after a cancelled run too, so only outcome.error tells the
        // two endings apart.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

// Cancels when told of unit `at`, on the solver's thread.
class CancelAt : public DeaProgressSink {
public:
    CancelAt(int at, std::atomic<bool>& flag) : m_at(at), m_flag(flag) {}
    void OnDeaProgress(int done, int) override
    {
        // Counted before the flag is set, so the unit that cancels is included: cancelling at 3
        // gives 3 calls, and a fourth would show that the solver carried on.
        ++calls;
        if (done == m_at)
            m_flag = true;
    }
    int calls = 0;

private:
    int m_at;
    // Refers to the same flag that RunDea is given, so the flag has to outlive the sink.
    std::atomic<bool>& m_flag;
};

TEST(DeaRun, CancelAtAUnitStopsThereWithNothingReturned)
{
    NEWMAT::ColumnVector y;
    NEWMAT::Matrix X;
    FillData(y, X);
    std::atomic<bool> cancel{false};
    CancelAt sink(3, cancel);
    const DeaOutcome outcome = RunDea(&fnAmbrel, y, X, &sink, cancel);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error, AmbrelError::Cancelled);
    EXPECT_EQ(sink.calls, 3);
    // Storage() is the number of stored elements; 0 means that no partial scores are handed out.
    EXPECT_EQ(outcome.eficiencia1.Storage(), 0);
    EXPECT_EQ(outcome.eficiencia2.Storage(), 0);
}

TEST(DeaRun, FailingThrowingOrMisshapedSolversCountAsFailuresAndTheDataStayPut)
{
    const struct {
        const char* what;
        DeaSolver solver;
        AmbrelError expected;
    } cases[] = {
        {"no solver", DeaSolver{}, AmbrelError::Exception},
        {"false with its reason",
         [](NEWMAT::ColumnVector& y, NEWMAT::Matrix& X, NEWMAT::Matrix&, NEWMAT::Matrix&,
            param& p) {
             y.ReSize(1);  // a solver may resize what it gets
             X.ReSize(1, 1);
             p.error = AmbrelError::NonFiniteData;
             return false;
         },
         AmbrelError::NonFiniteData},
        {"false without a reason",
         [](NEWMAT::ColumnVector&, NEWMAT::Matrix&, NEWMAT::Matrix&, NEWMAT::Matrix&, param&) {
             return false;
         },
         AmbrelError::Exception},
        {"standard exception",
         [](NEWMAT::ColumnVector&, NEWMAT::Matrix&, NEWMAT::Matrix&, NEWMAT::Matrix&,
            param&) -> bool { throw std::runtime_error("falha"); },
         AmbrelError::Exception},
        {"NEWMAT exception",
         [](NEWMAT::ColumnVector& y, NEWMAT::Matrix&, NEWMAT::Matrix&, NEWMAT::Matrix&,
            param&) -> bool { return y(1000) > 0.0; },  // index out of range
         AmbrelError::Exception},
        {"true with one row",
         [](NEWMAT::ColumnVector& y, NEWMAT::Matrix&, NEWMAT::Matrix& r1, NEWMAT::Matrix& r2,
            param&) {
             // Returning true is not enough. The first matrix has 30 columns but a single row, so
             // there is no second row to take scores from, and the run must count as failed.
             r1.ReSize(1, y.Nrows());
             r2.ReSize(2, y.Nrows());
             r1 = 1.0;
             r2 = 1.0;
             return true;
         },
         AmbrelError::Exception},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NEWMAT::ColumnVector y;
        NEWMAT::Matrix X;
        FillData(y, X);
        // Copies taken before the run show whether a solver's changes reach the caller. The one
        // that resizes y to a single element would fail the shape test in SameBits.
        const NEWMAT::Matrix yBefore = y;
        const NEWMAT::Matrix xBefore = X;
        std::atomic<bool> cancel{false};
        // A null sink is allowed, and the flag stays false, so the error can only come from the
        // solver or from the check of its results.
        const DeaOutcome outcome = RunDea(c.solver, y, X, nullptr, cancel);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.error, c.expected);
        EXPECT_EQ(outcome.eficiencia1.Storage(), 0);
        EXPECT_TRUE(SameBits(y, yBefore));
        EXPECT_TRUE(SameBits(X, xBefore));
    }
}

}  // namespace
