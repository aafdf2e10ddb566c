// A pruning run asked to stop, between eliminations or inside a retraining,
// ends there and hands back the network it was given.
#include <gtest/gtest.h>

#include <random>

#include "core/mlp/PruneOBS.h"
#include "mlpTestSupport.h"

namespace {

using namespace mlptest;

// Answers the engine's stop questions: "stop" at the `stopAt`-th one.
struct StopAfter {
  int stopAt = 0;
  int asked = 0;
  int reports = 0;
  int finalReports = 0;
  static int Fn(void* context, int done, int, int, matriz*, matriz*, matriz*, matriz*) {
    auto* self = static_cast<StopAfter*>(context);
    if (done == kPruneAskStop) return ++self->asked >= self->stopAt ? 0 : 1;
    (done == 0 ? self->reports : self->finalReports) += 1;
    return 1;
  }
};

struct PruneRun {
  int rc = -1;
  NEWMAT::Matrix w1, w2;
  NEWMAT::ColumnVector result;
};

// The teacher with 40 samples and a start near it; 20 retraining
// iterations a cycle, one weight removed per cycle.
PruneRun Prune(StopAfter& stop, const NEWMAT::Matrix& w1Start, const NEWMAT::Matrix& w2Start) {
  TeacherProblem t(40, 3);
  PruneRun run;
  NEWMAT::Matrix layout = t.teacher.layout, phi = FromEigen(t.phi), y = FromEigen(t.y);
  run.w1 = w1Start;
  run.w2 = w2Start;
  run.result.ReSize(2);
  run.result = 9.0;
  tparms opts = ProgramOptions(50);
  param_poda poda{20, 0.0};
  run.rc = aldrna::obsprune(layout, run.w1, run.w2, phi, y, &opts, &poda, nullptr, nullptr,
                            run.result, &stop, &StopAfter::Fn);
  return run;
}

TEST(PruneStop, EndsWhereAskedAndKeepsTheNetworkItWasGiven) {
  TeacherProblem t(40, 3);
  const NEWMAT::Matrix w1 = FromEigen(t.w1Start), w2 = FromEigen(t.w2Start);

  // Never stopped: how often the engine asks in a whole run.
  StopAfter never{1 << 30};
  const PruneRun whole = Prune(never, w1, w2);
  ASSERT_EQ(whole.rc, 0);
  EXPECT_EQ(never.finalReports, 1);
  ASSERT_GT(never.asked, 3);

  // Asks 1 and 2 come after the first measurement and before the first
  // elimination; ask 3 is the first retraining iteration's, so stopping
  // there stops inside the retraining.
  for (int stopAt : {1, 2, 3, never.asked / 2, never.asked}) {
    SCOPED_TRACE(stopAt);
    StopAfter stop{stopAt};
    const PruneRun run = Prune(stop, w1, w2);
    EXPECT_EQ(run.rc, kPruneStopped);
    EXPECT_EQ(stop.asked, stopAt);  // not asked again after "stop"
    EXPECT_EQ(stop.finalReports, 0);
    EXPECT_TRUE(Same(run.w1, w1));
    EXPECT_TRUE(Same(run.w2, w2));
    ASSERT_EQ(run.result.Nrows(), 2);  // untouched
    EXPECT_EQ(run.result(1), 9.0);
  }
}

}  // namespace
