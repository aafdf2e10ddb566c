// The training entry: the program's use, stops and limits, random initial
// weights, argument checks, and that failures leave every argument as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/mlp/netEval.h"
#include "core/mlp/training.h"
#include "mlpTestSupport.h"

namespace {

using namespace mlptest;

// The matrix count must balance for runs that succeed, that are refused and that end in an
// exception, so memory held by an abandoned run shows up here.
class TrainingTest : public ::testing::Test {
 protected:
  void SetUp() override { live_ = MatrixLiveCount(); }
  void TearDown() override { EXPECT_EQ(MatrixLiveCount(), live_); }
  long live_ = 0;
};

// Arguments of one training call.
struct Call {
  NEWMAT::Matrix layout, w1, w2, phi, y;
  tparms opts;
  NEWMAT::ColumnVector pi;
  // The criteria vector starts as two entries of 3.0. A successful run has to resize it, down to 0
  // rows if nothing was iterated, and a failed run has to leave the two threes in place.
  Call(const TeacherProblem& t, tparms o)
      : layout(t.teacher.layout),
        w1(FromEigen(t.w1Start)),
        w2(FromEigen(t.w2Start)),
        phi(FromEigen(t.phi)),
        y(FromEigen(t.y)),
        opts(o) {
    pi.ReSize(2);
    pi = 3.0;
  }
  // Without a log, both the context and the callback are null. A call that needs a callback but no
  // context has to go to training directly.
  int Run(int metodo, CallbackLog* log = nullptr) {
    return aldrna::training(layout, w1, w2, phi, y, &opts, pi, metodo, log,
                            log != nullptr ? &CallbackLog::Fn : nullptr);
  }
};

TEST_F(TrainingTest, TheProgramsTrainingLearnsTheTeacher) {
  TeacherProblem t;
  Call call(t, ProgramOptions(500));
  CallbackLog log;
  SinkCapture sink;
  ASSERT_EQ(call.Run(1, &log), 0);
  EXPECT_EQ(sink.text, "\nNetwork training started.\n\n\n\nNetwork training ended.\n\n\n");
  const int n = call.pi.Nrows();
  ASSERT_GT(n, 0);
  EXPECT_LT(n, 500);  // ended by the three-part rule
  EXPECT_LT(call.pi(n), 1e-10);
  // The field maxiter works in both directions: it enters as the limit, 500 here, and comes back
  // as the number of iterations done, which equals the length of pi.
  EXPECT_EQ(call.opts.maxiter, n);
  EXPECT_EQ(call.opts.lambda, 1.0);
  ASSERT_EQ(static_cast<int>(log.criteria.size()), n);
  for (int k = 0; k < n; ++k) {
    // This method reports iterations from 1, unlike the recursive variants, which report from 0.
    EXPECT_EQ(log.iterations[k], k + 1);
    EXPECT_EQ(log.criteria[k], call.pi(k + 1));
  }
  // The outputs are compared on new inputs instead of comparing weights, because swapping two tanh
  // units, or flipping the signs around one, leaves the network function the same. Learned weights
  // may therefore differ from the teacher's without being wrong.
  std::mt19937 gen(123);
  const Eigen::MatrixXd fresh = Uniform(2, 200, 0.2, 0.8, gen);
  const Eigen::MatrixXd out = Forward(ToEigen(call.w1), ToEigen(call.w2), fresh, {72, 72}, {76});
  EXPECT_LT((out - t.teacher.Outputs(fresh)).cwiseAbs().maxCoeff(), 1e-4);
}

TEST_F(TrainingTest, StopsAndLimits) {
  TeacherProblem t;
  struct Case {
    const char* name;
    std::function<void(Call&, CallbackLog&)> setup;
    bool withContext;
    std::function<void(const Call&, const CallbackLog&)> check;
  };
  const NEWMAT::Matrix w1Start = FromEigen(t.w1Start), w2Start = FromEigen(t.w2Start);
  double startCriterion = 0;
  {
    NEWMAT::Matrix layout = t.teacher.layout, w1 = w1Start, w2 = w2Start, phi = FromEigen(t.phi),
                   y = FromEigen(t.y), yhat, e;
    ASSERT_EQ(aldrna::neteval(layout, w1, w2, phi, y, yhat, e, &startCriterion), 0);
    // The evaluation returns an undivided sum, whereas pi and critmin are scaled by twice the
    // number of samples. With 50 samples a sum of 0.2 becomes 0.002.
    startCriterion /= 2.0 * t.phi.cols();
  }
  const std::vector<Case> cases = {
      {"stop at the first callback", [](Call&, CallbackLog& log) { log.stopAt = 0; }, true,
       [&](const Call& c, const CallbackLog& log) {
         EXPECT_EQ(c.pi.Nrows(), 1);
         EXPECT_EQ(c.opts.maxiter, 1);
         EXPECT_EQ(log.criteria.size(), 1u);
         // A stop asked for by the callback is a success, not a failure: the weights of the
         // finished iteration are handed back.
         EXPECT_FALSE(Same(c.w1, w1Start));
       }},
      {"null context", [](Call&, CallbackLog&) {}, false,
       [&](const Call& c, const CallbackLog& log) {
         EXPECT_GT(c.pi.Nrows(), 0);
         EXPECT_TRUE(log.criteria.empty());
       }},
      {"maxiter 0", [](Call& c, CallbackLog&) { c.opts.maxiter = 0; }, true,
       [&](const Call& c, const CallbackLog& log) {
         EXPECT_EQ(c.pi.Nrows(), 0);
         EXPECT_EQ(c.opts.maxiter, 0);
         EXPECT_TRUE(log.criteria.empty());
         EXPECT_TRUE(Same(c.w1, w1Start));
         EXPECT_TRUE(Same(c.w2, w2Start));
       }},
      {"critmin above the start criterion",
       [&](Call& c, CallbackLog&) { c.opts.critmin = 2 * startCriterion; }, true,
       [&](const Call& c, const CallbackLog& log) {
         // Here critmin is tested before the first iteration, so the run does no work at all. The
         // recursive variants get to compare it only after one iteration.
         EXPECT_EQ(c.pi.Nrows(), 0);
         EXPECT_EQ(c.opts.maxiter, 0);
         EXPECT_TRUE(log.criteria.empty());
         EXPECT_TRUE(Same(c.w1, w1Start));
       }},
      {"a zero weight stays zero", [](Call& c, CallbackLog&) { c.w1(1, 2) = 0.0; }, true,
       [&](const Call& c, const CallbackLog&) {
         EXPECT_GT(c.pi.Nrows(), 0);
         EXPECT_EQ(c.w1(1, 2), 0.0);
         // The change in W2 proves that training ran, so the zero in W1 was held and not merely
         // left over from an idle call.
         EXPECT_FALSE(Same(c.w2, w2Start));
       }},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    Call call(t, ProgramOptions(500));
    CallbackLog log;
    tc.setup(call, log);
    // The second branch passes a real callback with a null context, a pairing that Call::Run
    // cannot produce.
    const int rc = tc.withContext
                       ? call.Run(1, &log)
                       : aldrna::training(call.layout, call.w1, call.w2, call.phi, call.y,
                                          &call.opts, call.pi, 1, nullptr, &CallbackLog::Fn);
    EXPECT_EQ(rc, 0);
    tc.check(call, log);
  }
}

// Data of the initialisation cases: I = 5, 3 tanh hidden units, 1 linear output.
struct InitCall {
  // The first row lists the hidden units and the second the outputs, filled up with 0 to equal
  // width. With five inputs and a bias, W1 becomes 3 x 6 and W2 1 x 4.
  NEWMAT::Matrix layout = Mat({{72, 72, 72}, {76, 0, 0}});
  NEWMAT::Matrix w1, w2, phi, y;
  tparms opts = ProgramOptions(0);
  NEWMAT::ColumnVector pi;
  // The weights stay empty so that training has to draw them. The data generator has a fixed seed
  // of its own, which leaves opts.seed as the sole source of difference between two instances with
  // equal maxiter.
  InitCall(unsigned seed, int maxiter) {
    std::mt19937 gen(17);
    phi = FromEigen(Uniform(5, 30, 0.2, 0.8, gen));
    y = FromEigen(Uniform(1, 30, -0.5, 0.5, gen));
    opts.seed = seed;
    opts.maxiter = maxiter;
  }
  int Run() { return aldrna::training(layout, w1, w2, phi, y, &opts, pi, 1, nullptr, nullptr); }
};

TEST_F(TrainingTest, RandomInitialWeightsOnTheFifteenBitGrid) {
  InitCall a(12345, 0);
  ASSERT_EQ(a.Run(), 0);
  ASSERT_EQ(a.w1.Nrows(), 3);
  ASSERT_EQ(a.w1.Ncols(), 6);
  ASSERT_EQ(a.w2.Nrows(), 1);
  ASSERT_EQ(a.w2.Ncols(), 4);
  for (const NEWMAT::Matrix* m : {&a.w1, &a.w2})
    for (int i = 0; i < m->Nrows(); ++i)
      for (int j = 0; j < m->Ncols(); ++j) {
        const double w = m->element(i, j);
        EXPECT_LE(std::fabs(w), 1.0);
        // Inverts w = 2r / 32767 - 1, where r = 0 gives -1 and r = 32767 gives 1. As 32767 is odd,
        // no whole r gives exactly 0: r = 16384 gives about 0.00003. A drawn weight therefore
        // never lands on the value that would exclude it from training.
        const double r = (w + 1.0) * 32767.0 / 2.0;
        EXPECT_NEAR(r, std::round(r), 1e-9);
      }

  // Equal seeds must agree after twenty iterations as well as at the start, so the training itself
  // has to be repeatable.
  InitCall b(12345, 20), c(12345, 20), d(54321, 20);
  ASSERT_EQ(b.Run(), 0);
  ASSERT_EQ(c.Run(), 0);
  ASSERT_EQ(d.Run(), 0);
  EXPECT_TRUE(Same(b.w1, c.w1));
  EXPECT_TRUE(Same(b.w2, c.w2));
  EXPECT_TRUE(Same(b.pi, c.pi));
  EXPECT_FALSE(Same(b.w1, d.w1));

  // A given W2 is discarded when W1 is empty.
  InitCall e(12345, 0);
  // This W2 would not even fit three hidden units, yet the call succeeds and yields the same
  // weights as the run that was given none.
  e.w2 = Mat({{0.5, 0.5}});
  ASSERT_EQ(e.Run(), 0);
  EXPECT_TRUE(Same(e.w1, a.w1));
  EXPECT_TRUE(Same(e.w2, a.w2));
}

TEST(RandomIntRange, ReversedBoundsAreReportedAndGiveZeroToOne) {
  // The capture has to exist before the generator, since the message is written during
  // construction.
  SinkCapture sink;
  RandomIntRange random(5, 2);
  EXPECT_EQ(sink.text, "Error: HIGH value cannot be less than LOW value!\nUsing defaults: High = 1, Low = 0");
  EXPECT_EQ(random.Low(), 0);
  EXPECT_EQ(random.High(), 1);
  random.SeedRandom(3);
  for (int k = 0; k < 50; ++k) {
    const int d = random.Draw();
    EXPECT_TRUE(d == 0 || d == 1);
  }
}

TEST(RandomIntRange, ClockSeedsDifferBetweenCallsInTheSameInstant) {
  // Seed 0 asks for a seed from the clock, and these two calls may fall within one tick. Eight
  // equal pairs from 32768 values would happen by chance about once in 2^120, so a match means
  // equal seeds.
  RandomIntRange a(0, 32767), b(0, 32767);
  a.SeedRandom(0);
  b.SeedRandom(0);
  std::vector<int> da, db;
  for (int k = 0; k < 8; ++k) {
    da.push_back(a.Next());
    db.push_back(b.Next());
  }
  EXPECT_NE(da, db);
}

TEST_F(TrainingTest, RejectedArgumentsLeaveEverythingUntouched) {
  TeacherProblem t;
  struct Case {
    const char* name;
    std::function<void(Call&)> spoil;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Case> cases = {
      {"cols(Y) != cols(PHI)", [](Call& c) { c.y = c.y.Columns(1, 10); }},
      {"layout row 1 starts with 0", [](Call& c) { c.layout = Mat({{0, 72}, {76, 0}}); }},
      {"W1 with H + 1 rows", [](Call& c) { c.w1 = c.w1 & Mat({{0.1, 0.2, 0.3}}); }},
      {"rows(Y) != O", [](Call& c) { c.y = c.y & c.y; }},
      {"NaN in PHI", [&](Call& c) { c.phi(1, 3) = nan; }},
      {"infinity in Y", [&](Call& c) { c.y(1, 5) = inf; }},
      {"unit 4 with 3 rows in W1",
       [](Call& c) {
         // The two weight matrices agree with each other on three hidden units, so the
         // contradiction shows only when they are held against the layout, which lists four.
         c.layout = Mat({{72, 72, 72, 72}, {76, 0, 0, 0}});
         c.w1 = Mat({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
         c.w2 = Mat({{1, 2, 3, 4}});
       }},
      {"row 1 = (72, 76, 0) with three rows in W1",
       [](Call& c) {
         // The 0 ends the list of hidden units, so this row describes two units while W1 has three
         // rows.
         c.layout = Mat({{72, 76, 0}, {76, 0, 0}});
         c.w1 = Mat({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
         c.w2 = Mat({{1, 2, 3, 4}});
       }},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    Call call(t, ProgramOptions(50));
    tc.spoil(call);
    // The copies are taken after the case has spoiled the call, so they hold the refused arguments
    // themselves.
    const NEWMAT::Matrix w1 = call.w1, w2 = call.w2;
    const NEWMAT::ColumnVector pi = call.pi;
    const tparms opts = call.opts;
    CallbackLog log;
    EXPECT_EQ(call.Run(1, &log), 1);
    EXPECT_TRUE(Same(call.w1, w1));
    EXPECT_TRUE(Same(call.w2, w2));
    EXPECT_TRUE(Same(call.pi, pi));
    // Comparing the bytes of the whole struct covers the method text and would also cover a field
    // added later.
    EXPECT_EQ(std::memcmp(&call.opts, &opts, sizeof opts), 0);
    EXPECT_TRUE(log.criteria.empty());
  }
}

TEST_F(TrainingTest, MixedHiddenLayoutTrainsTheSecondUnitAsLinear) {
  TeacherProblem t;
  Call call(t, ProgramOptions(200));
  call.layout = Mat({{72, 76, 0}, {76, 0, 0}});
  ASSERT_EQ(call.Run(1), 0);
  const int n = call.pi.Nrows();
  ASSERT_GT(n, 0);
  NEWMAT::Matrix yhat, e;
  double crit = 0;
  // Evaluates the returned weights independently under the same layout. Had training treated the
  // second unit as tanh, its last criterion would not match this one.
  ASSERT_EQ(aldrna::neteval(call.layout, call.w1, call.w2, call.phi, call.y, yhat, e, &crit), 0);
  const double pi = crit / (2.0 * call.phi.Ncols());
  EXPECT_NEAR(call.pi(n), pi, 1e-12 * pi);
}

TEST_F(TrainingTest, NegativeMetodoIsLevenbergMarquardtAndFailuresAreCaught) {
  TeacherProblem t;
  Call one(t, ProgramOptions(100)), negative(t, ProgramOptions(100));
  ASSERT_EQ(one.Run(1), 0);
  // A negative metodo must take the same path as 1, down to equal weights and an equal criterion
  // history.
  ASSERT_EQ(negative.Run(-3), 0);
  EXPECT_TRUE(Same(one.w1, negative.w1));
  EXPECT_TRUE(Same(one.w2, negative.w2));
  EXPECT_TRUE(Same(one.pi, negative.pi));

  Call failing(t, ProgramOptions(100));
  const NEWMAT::Matrix w1 = failing.w1, w2 = failing.w2;
  const NEWMAT::ColumnVector pi = failing.pi;
  const tparms opts = failing.opts;
  CallbackLog log;
  // The callback throws partway through the run. The exception must come back as code 2, and the
  // iterations already done must not show in the arguments, so results may be written to them only
  // after success.
  log.throwAt = 2;
  EXPECT_EQ(failing.Run(1, &log), 2);
  EXPECT_TRUE(Same(failing.w1, w1));
  EXPECT_TRUE(Same(failing.w2, w2));
  EXPECT_TRUE(Same(failing.pi, pi));
  EXPECT_EQ(std::memcmp(&failing.opts, &opts, sizeof opts), 0);
}

}  // namespace
