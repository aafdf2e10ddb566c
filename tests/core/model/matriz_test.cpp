// Matrix library: shapes, copies, searches and the Gauss-Jordan inverse.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/model/matriz.h"

namespace {

// Collects the diagnostic texts written while it lives.
struct SinkCapture {
  std::string text;
  SinkCapture() {
    // The sink keeps a pointer to this object, so the destructor has to clear it. Texts are
    // appended, so a test that checks several reports clears the text between them.
    SetDiagnosticSink([this](std::string_view t) { text += t; });
  }
  ~SinkCapture() { SetDiagnosticSink({}); }
};

// Takes the column count from the first row, so the list needs at least one row and no later row
// may be longer. The returned pointer frees the matrix.
MatrizPtr make(const std::vector<std::vector<double>>& rows) {
  MatrizPtr m(mmake(static_cast<int>(rows.size()), static_cast<int>(rows[0].size())));
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows[i].size(); ++j) m->mat[i][j] = rows[i][j];
  return m;
}

std::vector<std::vector<double>> values(const matriz* m) {
  std::vector<std::vector<double>> out(m->rows, std::vector<double>(m->cols));
  for (int i = 0; i < m->rows; ++i)
    for (int j = 0; j < m->cols; ++j) out[i][j] = m->mat[i][j];
  return out;
}

// A message that itself begins with a line break is put after the dashes unchanged, so the break
// shows up inside the report.
std::string report(const std::string& message) {
  return "--- Runtime error in matrix library:\n--- " + message + "\n\n";
}

class MatrizTest : public ::testing::Test {
 protected:
  void SetUp() override { live_ = MatrixLiveCount(); }
  // Runs after the test body has ended and its MatrizPtr locals are gone, so a difference means a
  // matrix was leaked or counted wrongly.
  void TearDown() override { EXPECT_EQ(MatrixLiveCount(), live_); }
  long live_ = 0;
};

TEST_F(MatrizTest, StorageIsOneBlockWithRowPointers) {
  // Freeing null is allowed and must not disturb the live count.
  mfree(nullptr);
  MatrizPtr m(mmake(2, 3));
  EXPECT_EQ(mrows(m.get()), 2);
  EXPECT_EQ(mcols(m.get()), 3);
  // The second row starts right after the three elements of the first, so the elements can be
  // walked as one run.
  EXPECT_EQ(m->mat[1] - m->mat[0], 3);
  EXPECT_EQ(MatrixLiveCount(), live_ + 1);
}

TEST_F(MatrizTest, EmptyShapeIsReportedAndStillOwnsStorage) {
  SinkCapture sink;
  MatrizPtr m(mmake(0, 0));
  EXPECT_EQ(sink.text, report("Invalid dimension error in mmake!"));
  EXPECT_EQ(m->rows, 0);
  EXPECT_EQ(m->cols, 0);
  ASSERT_NE(m->mat, nullptr);
  m->mat[0][0] = 1.0;  // the one element of storage is there (ASan checks)
}

TEST_F(MatrizTest, UnobtainableBlockThrowsAfterItsReport) {
  SinkCapture sink;
  // Each dimension fits an int, but the product is 2^60 elements, so the size must not be computed
  // in int. The failed attempt must not count as a live matrix either.
  EXPECT_THROW(mmake(1 << 30, 1 << 30), std::bad_alloc);
  EXPECT_EQ(sink.text, report("Memory allocation error in mmmake!"));
}

TEST_F(MatrizTest, ReportTextAndTheTwoContractualContinuations) {
  SinkCapture sink;
  MatrizPtr a = make({{1, 2}}), b = make({{1, 2, 3}});
  madd(a.get(), a.get(), b.get());
  EXPECT_EQ(sink.text, report("Dimension mismatch error in madd!"));
  sink.text.clear();

  MatrizPtr m = make({{1, 2, 3}, {4, 5, 6}});
  // Copying a matrix onto itself is reported but leaves its contents intact.
  mcopy(m.get(), m.get());
  EXPECT_EQ(sink.text, report("Memory conflict error in mcopy!"));
  EXPECT_EQ(values(m.get()), (std::vector<std::vector<double>>{{1, 2, 3}, {4, 5, 6}}));
  sink.text.clear();
  // The call returns after its report. The result fixed for this 2 by 3 matrix is 4, not its
  // element count of 6.
  EXPECT_EQ(length(m.get()), 4);
  EXPECT_EQ(sink.text, report("Input argument is not a vector error in length!"));
}

TEST_F(MatrizTest, SearchesListPositionsInRowMajorOrder) {
  MatrizPtr m = make({{5, 1}, {2, 5}});
  // Each result row is a zero-based pair of row and column. The result is a new matrix that the
  // caller has to free, hence the owning pointer.
  MatrizPtr eq(mfind(m.get(), 5));
  EXPECT_EQ(values(eq.get()), (std::vector<std::vector<double>>{{0, 0}, {1, 1}}));
  MatrizPtr ne(mfindnot(m.get(), 5));
  EXPECT_EQ(values(ne.get()), (std::vector<std::vector<double>>{{0, 1}, {1, 0}}));
  MatrizPtr none(mfind(m.get(), 7));
  // No match gives an empty matrix and not null, so its shape can be read without a null check.
  EXPECT_EQ(none->rows, 0);
  EXPECT_EQ(none->cols, 0);
  EXPECT_TRUE(mcontains(m.get(), 2));
  EXPECT_FALSE(mcontains(m.get(), 7));
  EXPECT_TRUE(mdiffers(m.get(), 5));
  // A NaN element equals nothing and differs from everything.
  m->mat[0][1] = std::nan("");
  MatrizPtr nanEq(mfind(m.get(), std::nan("")));
  EXPECT_EQ(nanEq->rows, 0);
}

// More positions than the matrix has elements: a repeated value or row.
TEST_F(MatrizTest, RepeatedValuesAndRowsAreListedOnceEach) {
  MatrizPtr m = make({{5, 1}, {2, 5}});
  MatrizPtr v = make({{5}, {5}});
  // The matrix is scanned once per entry of v, so the two 5s list the same two matches twice. The
  // result can therefore be longer than the matrix has elements, which matters when sizing its
  // storage.
  MatrizPtr any(mfindany(m.get(), v.get()));
  EXPECT_EQ(values(any.get()), (std::vector<std::vector<double>>{{0, 0}, {1, 1}, {0, 0}, {1, 1}}));

  MatrizPtr row = make({{1, 2, 3}});
  MatrizPtr list = make({{0}, {0}, {0}});
  // Row 0 is listed three times and has three elements different from 0, giving nine positions;
  // the column starts again at 0 after three of them.
  MatrizPtr found(mfindnotrows(row.get(), 0, list.get()));
  ASSERT_EQ(found->rows, 9);
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(found->mat[k][0], 0);
    EXPECT_EQ(found->mat[k][1], k % 3);
  }
}

TEST_F(MatrizTest, ExtremaKeepTheFirstOccurrence) {
  struct Case {
    std::vector<std::vector<double>> m;
    double max, maxAbs, min;
    int maxAt, maxAbsAt, minAt;
  };
  // Positions are row-major and zero-based. In the first case 7 is at 1 and 2, so 1 is expected,
  // and -9 at 3 is both the minimum and the largest in magnitude. In the third, -3 at 0 ties in
  // magnitude with 3 at 1, so the largest magnitude is at 0 while the maximum is at 1.
  const std::vector<Case> cases = {
      {{{1, 7}, {7, -9}}, 7, 9, -9, 1, 3, 3},
      {{{4}}, 4, 4, 4, 0, 0, 0},
      {{{-3, 3}, {2, -3}}, 3, 3, -3, 1, 0, 0},
  };
  for (const Case& c : cases) {
    MatrizPtr m = make(c.m);
    double v = 0;
    int at = -1;
    mmax(&v, &at, m.get());
    EXPECT_EQ(v, c.max);
    EXPECT_EQ(at, c.maxAt);
    mmaxabs(&v, &at, m.get());
    EXPECT_EQ(v, c.maxAbs);
    EXPECT_EQ(at, c.maxAbsAt);
    mmin(&v, &at, m.get());
    EXPECT_EQ(v, c.min);
    EXPECT_EQ(at, c.minAt);
  }
}

TEST_F(MatrizTest, PartsKeepTheOrientationAndOffsets) {
  SinkCapture sink;
  MatrizPtr row = make({{1, 2, 3, 4}}), col = make({{1}, {2}, {3}, {4}});
  MatrizPtr r(mmake(1, 2)), c(mmake(2, 1));
  // Both bounds are included: 1 to 2 takes two elements, and the target is already shaped for
  // them.
  subvec(r.get(), row.get(), 1, 2);
  subvec(c.get(), col.get(), 1, 2);
  EXPECT_EQ(values(r.get()), (std::vector<std::vector<double>>{{2, 3}}));
  EXPECT_EQ(values(c.get()), (std::vector<std::vector<double>>{{2}, {3}}));

  MatrizPtr src = make({{1, 2}, {3, 4}});
  MatrizPtr wide(mmake(2, 3));
  // Needed because submat writes just the selected block, and the test expects zeros in the other
  // columns.
  mzero(wide.get());
  submat(wide.get(), 2, src.get(), 0, 1, 1, 1);  // column 1 of src into column 2
  EXPECT_EQ(values(wide.get()), (std::vector<std::vector<double>>{{0, 0, 2}, {0, 0, 4}}));
  MatrizPtr block(mmake(1, 2));
  // This form has no target column; the bounds are first and last row, then first and last column,
  // so it picks the whole of row 1.
  submat(block.get(), src.get(), 1, 1, 0, 1);
  EXPECT_EQ(values(block.get()), (std::vector<std::vector<double>>{{3, 4}}));

  MatrizPtr stacked(mmake(3, 2));
  addrows(stacked.get(), src.get(), block.get());
  EXPECT_EQ(values(stacked.get()), (std::vector<std::vector<double>>{{1, 2}, {3, 4}, {3, 4}}));
  MatrizPtr big(mmake(3, 3));
  // The 9s show which cells MAT2MAT leaves alone when it places src with its corner at row 1,
  // column 1.
  mfill(big.get(), 9);
  MAT2MAT(big.get(), 1, 1, src.get());
  EXPECT_EQ(values(big.get()), (std::vector<std::vector<double>>{{9, 9, 9}, {9, 1, 2}, {9, 3, 4}}));
  EXPECT_EQ(trace(big.get()), 14);
  // Taken as a separate matrix before mdiag overwrites big, off-diagonal cells included.
  MatrizPtr diag(vdiag(big.get()));
  EXPECT_EQ(values(diag.get()), (std::vector<std::vector<double>>{{9}, {1}, {4}}));
  mdiag(big.get(), 2);
  EXPECT_EQ(values(big.get()), (std::vector<std::vector<double>>{{2, 0, 0}, {0, 2, 0}, {0, 0, 2}}));
  // A quiet sink confirms that none of the shapes above was reported as a mismatch.
  EXPECT_EQ(sink.text, "");
}

TEST_F(MatrizTest, ArithmeticByHand) {
  MatrizPtr a = make({{1, 2}, {3, 4}}), b = make({{5, 6}, {7, 8}});
  MatrizPtr p(mmake(2, 2));
  // Row times column by hand: 1*5 + 2*7 = 19 and 3*5 + 4*7 = 43.
  mmul(p.get(), a.get(), b.get());
  EXPECT_EQ(values(p.get()), (std::vector<std::vector<double>>{{19, 22}, {43, 50}}));
  // The third argument is subtracted from the second, so this is b - a, 4 in each cell.
  msub(p.get(), b.get(), a.get());
  EXPECT_EQ(values(p.get()), (std::vector<std::vector<double>>{{4, 4}, {4, 4}}));
  // The target may also be an operand here and in smul below; both work element by element.
  madd(a.get(), a.get(), b.get());
  EXPECT_EQ(values(a.get()), (std::vector<std::vector<double>>{{6, 8}, {10, 12}}));
  smul(a.get(), a.get(), 0.5);
  EXPECT_EQ(values(a.get()), (std::vector<std::vector<double>>{{3, 4}, {5, 6}}));
  mset(p.get(), a.get());
  EXPECT_EQ(values(p.get()), values(a.get()));
  EXPECT_EQ(mget(p.get(), 1, 0), 5);
}

TEST_F(MatrizTest, InverseCasesFromTheAlgorithm) {
  struct Case {
    std::vector<std::vector<double>> a;
    std::vector<std::vector<double>> inverse;  // empty: null expected
    std::string message;
  };
  // The swap matrix has 0 as its first pivot and is still invertible, so a zero there must not be
  // taken as singular. With two equal rows {0, 1} no pivot exists for column 0, and the
  // determinant message is expected.
  const std::vector<Case> cases = {
      {{{1, 2, 3}, {4, 5, 6}}, {}, "\nMatrix::Inverse: can't invert a non-square matrix"},
      {{{0}}, {}, "\ncan't invert singular matrix"},
      {{{2}}, {{0.5}}, ""},
      {{{0, 1}, {1, 0}}, {{0, 1}, {1, 0}}, ""},
      {{{0, 1}, {0, 1}}, {}, "\nMatrix::Inverse>>Determinant = 0."},
      // Invertible, but its first row lies under the absolute row threshold.
      {{{1e-7, 0}, {0, 1}}, {}, "\nMatrix::Inverse>>Determinant = 0."},
  };
  for (const Case& c : cases) {
    SinkCapture sink;
    MatrizPtr a = make(c.a);
    // Counted after the input is built, so a failed inversion that left a working matrix behind
    // raises the count.
    const long before = MatrixLiveCount();
    MatrizPtr inv(Matrix::Inverse(a.get()));
    if (c.inverse.empty()) {
      EXPECT_EQ(inv, nullptr);
      EXPECT_EQ(MatrixLiveCount(), before);
      EXPECT_EQ(sink.text, report(c.message));
    } else {
      ASSERT_NE(inv, nullptr);
      // Exact comparison is fine for these inputs, whose inverses consist of 0, 1 and 0.5.
      EXPECT_EQ(values(inv.get()), c.inverse);
      EXPECT_EQ(sink.text, "");
    }
  }
}

TEST_F(MatrizTest, InverseOfAWellConditionedMatrixAgreesWithEigen) {
  // The fixed seed gives the same matrix on repeated runs with the same library.
  std::mt19937 gen(20261216);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const int n = 6;
  MatrizPtr a(mmake(n, n));
  Eigen::MatrixXd ea(n, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      // Adding 3 puts the diagonal between 2 and 4 while the other entries stay within -1 and 1,
      // which helps keep the matrix well conditioned.
      a->mat[i][j] = u(gen) + (i == j ? 3.0 : 0.0);
      ea(i, j) = a->mat[i][j];
    }
  MatrizPtr inv(Matrix::Inverse(a.get()));
  ASSERT_NE(inv, nullptr);
  Eigen::MatrixXd einv(n, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) einv(i, j) = inv->mat[i][j];
  // The product check needs no second inverse. The comparison below is relative to the size of
  // Eigen's result, so both errors are measured independently.
  EXPECT_LT((ea * einv - Eigen::MatrixXd::Identity(n, n)).cwiseAbs().maxCoeff(), 1e-12);
  const Eigen::MatrixXd ref = ea.inverse();
  EXPECT_LT((einv - ref).norm() / ref.norm(), 1e-12);
}

}  // namespace
