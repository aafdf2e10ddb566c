/*
 * Supplies the dense linear algebra, the vector packing and the index-driven copies used on matriz
 * records. The routines write into records the caller has already sized; findunits is the
 * exception and allocates its result. Shape mismatches in the algebra and packing routines are
 * passed to mreport and the work is skipped, so the destination keeps its old content. choldc and
 * cholsolve form a pair: the factor written by the first is the input of the second.
 */
#include "core/mlp/netNumeric.h"

#include <cmath>

// Builds L column by column, reading just the diagonal and upper triangle of A. For A = [4 2; 2 5]
// it gives l00 = 2, l10 = 2 / 2 = 1 and l11 = sqrt(5 - 1) = 2.
void choldc(const matriz* A, matriz* L) {
  const int n = A->rows;
  if (L->rows < n || L->cols < n || A->cols < n) {
    mreport("Dimension mismatch error in choldc!");
    return;
  }
  double** a = A->mat;
  double** l = L->mat;
  for (int i = 0; i < n; ++i) {
    // Starting at j = i computes the pivot first, since the entries below it are divided by it.
    for (int j = i; j < n; ++j) {
      double s = a[i][j];
      for (int k = 0; k < i; ++k) s -= l[i][k] * l[j][k];
      if (j == i) {
        // Written as a negated comparison so that a NaN pivot is reported too.
        if (!(s > 0.0)) mreport("Choldc failed. Matrix not positive definite");
        l[i][i] = std::sqrt(s);
      } else {
        l[j][i] = s / l[i][i];
      }
    }
  }
}

// Forward substitution leaves the solution of L·y = b in x, then the backward sweep overwrites it
// with the solution of L'·x = y. Each b element is read before the same position of x is written,
// so x and b may be one record.
void cholsolve(const matriz* L, matriz* x, const matriz* b) {
  const int n = b->rows;
  if (L->rows < n || L->cols < n || x->rows < n) {
    mreport("Dimension mismatch error in cholsolve!");
    return;
  }
  double** l = L->mat;
  for (int i = 0; i < n; ++i) {
    double s = b->mat[i][0];
    for (int k = 0; k < i; ++k) s -= l[i][k] * x->mat[k][0];
    x->mat[i][0] = s / l[i][i];
  }
  for (int i = n - 1; i >= 0; --i) {
    double s = x->mat[i][0];
    // L' is read as l[k][i], because the part of L above the diagonal holds no valid data.
    for (int k = i + 1; k < n; ++k) s -= l[k][i] * x->mat[k][0];
    x->mat[i][0] = s / l[i][i];
  }
}

void mmultr1(matriz* C, const matriz* A, const matriz* B) {
  // C is written while A and B are still being read, so sharing a record would corrupt later sums.
  if (C == A || C == B) {
    mreport("Memory conflict error in mmultr1!");
    return;
  }
  if (A->rows != B->rows || C->rows != A->cols || C->cols != B->cols) {
    mreport("Dimension mismatch error in mmultr1!");
    return;
  }
  for (int i = 0; i < A->cols; ++i)
    for (int j = 0; j < B->cols; ++j) {
      double s = 0.0;
      for (int k = 0; k < A->rows; ++k) s += A->mat[k][i] * B->mat[k][j];
      C->mat[i][j] = s;
    }
}

void mmultr2(matriz* C, const matriz* A, const matriz* B) {
  if (C == A || C == B) {
    mreport("Memory conflict error in mmultr2!");
    return;
  }
  if (A->cols != B->cols || C->rows != A->rows || C->cols != B->rows) {
    mreport("Dimension mismatch error in mmultr2!");
    return;
  }
  for (int i = 0; i < A->rows; ++i)
    for (int j = 0; j < B->rows; ++j) {
      const double* ai = A->mat[i];
      const double* bj = B->mat[j];
      double s = 0.0;
      for (int k = 0; k < A->cols; ++k) s += ai[k] * bj[k];
      C->mat[i][j] = s;
    }
}

double sprod(const matriz* a, const matriz* b) {
  if (a->rows != b->rows) {
    mreport("Dimension mismatch error in sprod!");
    // NaN carries the mismatch into whatever the caller computes from the result, where 0 would
    // pass for a real product.
    return std::nan("");
  }
  double s = 0.0;
  for (int i = 0; i < a->rows; ++i) s += a->mat[i][0] * b->mat[i][0];
  return s;
}

void mat2vec_cols(matriz* v, int start, const matriz* M) {
  if (start < 0 || v->rows < start + M->rows * M->cols) {
    mreport("Dimension mismatch error in mat2vec_cols!");
    return;
  }
  for (int c = 0; c < M->cols; ++c)
    for (int r = 0; r < M->rows; ++r) v->mat[start + c * M->rows + r][0] = M->mat[r][c];
}

// The row count is returned even after a mismatch; callers multiply it by the column count to find
// where the next block starts. For a 2 x 3 matrix at start 4, element (0,1) lands at 5 here and at
// 6 in mat2vec_cols.
int mat2vec_rows(matriz* v, int start, const matriz* M) {
  if (start < 0 || v->rows < start + M->rows * M->cols) {
    mreport("Dimension mismatch error in mat2vec_rows!");
    return M->rows;
  }
  for (int r = 0; r < M->rows; ++r)
    for (int c = 0; c < M->cols; ++c) v->mat[start + r * M->cols + c][0] = M->mat[r][c];
  return M->rows;
}

void vec2mat_rows(matriz* M, const matriz* v, int start) {
  if (start < 0 || v->rows < start + M->rows * M->cols) {
    mreport("Dimension mismatch error in vec2mat_rows!");
    return;
  }
  for (int r = 0; r < M->rows; ++r)
    for (int c = 0; c < M->cols; ++c) M->mat[r][c] = v->mat[start + r * M->cols + c][0];
}

namespace {
template <typename F>
void copyThroughIndex(matriz* D, const matriz* dr, const matriz* dc, const matriz* S,
                      const matriz* sr, const matriz* sc, F f) {
  // The destination lists set the loop counts, so sr and sc need at least as many rows as dr and
  // dc. Indices are not range-checked.
  for (int i = 0; i < dr->rows; ++i) {
    const int di = static_cast<int>(dr->mat[i][0]);
    const int si = static_cast<int>(sr->mat[i][0]);
    for (int j = 0; j < dc->rows; ++j) {
      const int dj = static_cast<int>(dc->mat[j][0]);
      const int sj = static_cast<int>(sc->mat[j][0]);
      D->mat[di][dj] = f(S->mat[si][sj]);
    }
  }
}
}  // namespace

void mcopyidx(matriz* D, const matriz* dr, const matriz* dc, const matriz* S, const matriz* sr,
              const matriz* sc) {
  copyThroughIndex(D, dr, dc, S, sr, sc, [](double x) { return x; });
}

void mtanhidx(matriz* D, const matriz* dr, const matriz* dc, const matriz* S, const matriz* sr,
              const matriz* sc) {
  copyThroughIndex(D, dr, dc, S, sr, sc, [](double x) { return std::tanh(x); });
}

// The row argument is 1-based while submat takes 0-based bounds, hence row - 1.
matriz* findunits(const matriz* layout, int row, double code) {
  matriz* line = mmake(1, layout->cols);
  submat(line, layout, row - 1, row - 1, 0, layout->cols - 1);
  matriz* found = mfind(line, code);
  mfree(line);
  // An empty result is handed over as it is; otherwise just its column indices are copied out and
  // the search result is freed here.
  if (found->rows == 0) return found;
  matriz* units = mmake(found->rows, 1);
  for (int k = 0; k < found->rows; ++k) units->mat[k][0] = found->mat[k][1];
  mfree(found);
  return units;
}
