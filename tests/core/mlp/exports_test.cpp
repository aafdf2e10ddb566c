// The built library, opened as the program opens it: by file name, with the
// exports resolved by their plain names.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <newmat/newmat.h>

#include <cstring>

#include "core/mlp/aldRNA.h"

namespace {

NEWMAT::Matrix Mat(int rows, int cols, std::initializer_list<double> v) {
  NEWMAT::Matrix m(rows, cols);
  int k = 0;
  for (double x : v) m.element(k / cols, k % cols) = x, ++k;
  return m;
}

TEST(Exports, ResolvedByPlainNameAndCalled) {
  void* lib = dlopen(ALDRNA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  auto eval1 = reinterpret_cast<neteval1_fn>(dlsym(lib, "neteval1"));
  auto eval = reinterpret_cast<neteval_fn>(dlsym(lib, "neteval"));
  auto train = reinterpret_cast<training_fn>(dlsym(lib, "training"));
  ASSERT_NE(eval1, nullptr);
  ASSERT_NE(eval, nullptr);
  ASSERT_NE(train, nullptr);
  EXPECT_NE(dlsym(lib, "obsprune"), nullptr);

  // All weights 0 but the output bias 0.5, linear output: Yhat = 0.5.
  NEWMAT::Matrix layout = Mat(2, 1, {72, 76}), w1 = Mat(1, 2, {0, 0}), w2 = Mat(1, 2, {0, 0.5});
  NEWMAT::Matrix phi = Mat(1, 2, {0.3, 0.6}), y = Mat(1, 2, {0.25, 0.75}), yhat, e;
  ASSERT_EQ(eval1(layout, w1, w2, phi, yhat, 1), 0);
  EXPECT_EQ(yhat(1, 1), 0.5);
  EXPECT_EQ(yhat(1, 2), 0.5);
  double crit = 0;
  ASSERT_EQ(eval(layout, w1, w2, phi, y, yhat, e, &crit), 0);
  EXPECT_EQ(crit, 0.125);

  tparms opts{};
  opts.maxiter = 100;
  opts.lambda = 1.0;
  std::strcpy(opts.method, "ff");
  NEWMAT::ColumnVector pi;
  ASSERT_EQ(train(layout, w1, w2, phi, y, &opts, pi, 1, nullptr, nullptr), 0);
  EXPECT_EQ(pi.Nrows(), 0);  // nothing can improve this network
  EXPECT_EQ(w2(1, 2), 0.5);
  dlclose(lib);
}

}  // namespace
