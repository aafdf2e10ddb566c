// The engine's numeric routines against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/mlp/netNumeric.h"
#include "mlpTestSupport.h"

namespace {

using mlptest::SinkCapture;

// Takes the width from rows[0], so at least one row is needed and no later row may be longer than
// the first.
MatrizPtr make(const std::vector<std::vector<double>>& rows) {
  MatrizPtr m(mmake(static_cast<int>(rows.size()), static_cast<int>(rows[0].size())));
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows[i].size(); ++j) m->mat[i][j] = rows[i][j];
  return m;
}

// Draws row by row from the caller's generator, so the values depend on the seed and on the order
// of the calls.
MatrizPtr seeded(int rows, int cols, std::mt19937& gen) {
  std::uniform_real_distribution<double> u(-1, 1);
  MatrizPtr m(mmake(rows, cols));
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) m->mat[i][j] = u(gen);
  return m;
}

TEST(NetNumeric, CholeskyFactorAndSolveByHand) {
  // Read before the inner block opens, so that each matrix owned in it has been released when the
  // count is compared again.
  const long live = MatrixLiveCount();
  {
    SinkCapture sink;
    // By hand, L = {{2, 0}, {1, 2}}. Forward substitution gives z = (8/2, (12 - 4)/2) = (4, 4),
    // back substitution x2 = 4/2 = 2 and x1 = (4 - 2)/2 = 1. The numbers are exact in binary,
    // hence EXPECT_EQ.
    MatrizPtr a = make({{4, 2}, {2, 5}}), l(mmake(2, 2)), x(mmake(2, 1)), b = make({{8}, {12}});
    choldc(a.get(), l.get());
    EXPECT_EQ(l->mat[0][0], 2);
    EXPECT_EQ(l->mat[1][0], 1);
    EXPECT_EQ(l->mat[1][1], 2);
    cholsolve(l.get(), x.get(), b.get());
    EXPECT_EQ(x->mat[0][0], 1);
    EXPECT_EQ(x->mat[1][0], 2);
    EXPECT_EQ(sink.text, "");

    // The second pivot is 1 - 2·2 = -3, which has no real root: choldc reports it to the sink and
    // returns with NaN in the factor instead of throwing.
    MatrizPtr indefinite = make({{1, 2}, {2, 1}});
    choldc(indefinite.get(), l.get());
    EXPECT_EQ(sink.text,
              "--- Runtime error in matrix library:\n--- Choldc failed. Matrix not positive definite\n\n");
    EXPECT_TRUE(std::isnan(l->mat[1][1]));
  }
  EXPECT_EQ(MatrixLiveCount(), live);
}

TEST(NetNumeric, PackingAndUnits) {
  MatrizPtr m = make({{1, 2, 3}, {4, 5, 6}});
  MatrizPtr v(mmake(10, 1));
  mzero(v.get());
  // Element (i, j) lands at row 4 + 3i + j, so the six values fill rows 4 to 9, exactly up to the
  // end of v.
  EXPECT_EQ(mat2vec_rows(v.get(), 4, m.get()), 2);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(v->mat[4 + k][0], k + 1);
  MatrizPtr back(mmake(2, 3));
  vec2mat_rows(back.get(), v.get(), 4);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(back->mat[i][j], m->mat[i][j]);

  MatrizPtr sq = make({{1, 2}, {3, 4}});
  MatrizPtr c(mmake(4, 1));
  // Column order this time: 1, 3, 2, 4.
  mat2vec_cols(c.get(), 0, sq.get());
  EXPECT_EQ(c->mat[0][0], 1);
  EXPECT_EQ(c->mat[1][0], 3);
  EXPECT_EQ(c->mat[2][0], 2);
  EXPECT_EQ(c->mat[3][0], 4);

  MatrizPtr layout = make({{72, 72, 76}, {72, 0, 0}});
  // The layout row is counted from 1 but the unit found is reported from 0. Without a match the
  // result is a 0 x 0 matrix, not null.
  MatrizPtr tanhOut(findunits(layout.get(), 2, 72));
  ASSERT_EQ(tanhOut->rows, 1);
  EXPECT_EQ(tanhOut->cols, 1);
  EXPECT_EQ(tanhOut->mat[0][0], 0);
  MatrizPtr linOut(findunits(layout.get(), 2, 76));
  EXPECT_EQ(linOut->rows, 0);
  EXPECT_EQ(linOut->cols, 0);

  MatrizPtr a = make({{1}, {2}, {3}}), b = make({{4}, {5}, {6}});
  EXPECT_EQ(sprod(a.get(), b.get()), 32);
}

TEST(NetNumeric, TransposedProductsEqualPlainProducts) {
  std::mt19937 gen(11);
  MatrizPtr a = seeded(4, 3, gen), b = seeded(4, 2, gen);
  MatrizPtr c(mmake(3, 2));
  mmultr1(c.get(), a.get(), b.get());
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += a->mat[k][i] * b->mat[k][j];
      EXPECT_EQ(c->mat[i][j], s);
    }
  MatrizPtr p = seeded(3, 4, gen), q = seeded(2, 4, gen);
  MatrizPtr d(mmake(3, 2));
  mmultr2(d.get(), p.get(), q.get());
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += p->mat[i][k] * q->mat[j][k];
      EXPECT_EQ(d->mat[i][j], s);
    }
  SinkCapture sink;
  MatrizPtr sq = seeded(3, 3, gen);
  // The target is also an operand, which would be overwritten while still being read; the routine
  // has to report this.
  mmultr1(sq.get(), sq.get(), sq.get());
  EXPECT_EQ(sink.text, "--- Runtime error in matrix library:\n--- Memory conflict error in mmultr1!\n\n");
}

}  // namespace
