/*
 * Implements dense matrix storage, copying, arithmetic, searching and inversion on a record whose
 * row pointers lead into one contiguous block. mmake and mfree are the pair that creates and
 * releases records, and they keep a shared live count. Failed checks go through mreport and
 * DiagnosticWrite to the installed sink or standard output; reporting does not stop the caller, so
 * the routine itself decides whether to return or carry on. Position searches collect their hits
 * first and then allocate a result of that size, which the caller must free. Matrix::Inverse works
 * on copies built with the same routines and leaves its argument unchanged.
 */
#include "core/model/matriz.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

// Atomic, so that matrices made and freed on different threads still add up.
std::atomic<long> g_live{0};

// A function-local static is built on first use, so a diagnostic written during static
// initialisation still finds a constructed mutex.
std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}

// Takes no lock itself: callers hold sinkMutex while they read, call or replace the sink.
DiagnosticSink& sinkFunction() {
  static DiagnosticSink s;
  return s;
}

bool sameSize(const matriz* a, const matriz* b) {
  return a->rows == b->rows && a->cols == b->cols;
}

// Positions gathered by the search routines, turned into a new k x 2 matrix
// (0 x 0 with storage for one element when k is 0).
matriz* positionsMatrix(const std::vector<std::pair<int, int>>& found) {
  // Asking mmake for 0 x 0 would report an invalid dimension, so a 1 x 1 record is made and its
  // shape reduced afterwards. mat[0] stays valid for mfree.
  if (found.empty()) {
    matriz* r = mmake(1, 1);
    r->rows = 0;
    r->cols = 0;
    return r;
  }
  matriz* r = mmake(static_cast<int>(found.size()), 2);
  for (std::size_t k = 0; k < found.size(); ++k) {
    r->mat[k][0] = found[k].first;
    r->mat[k][1] = found[k].second;
  }
  return r;
}

// Scans row by row, so positions come out ordered by row, then by column.
template <typename Pred>
matriz* findWhere(const matriz* m, Pred pred) {
  std::vector<std::pair<int, int>> found;
  for (int i = 0; i < m->rows; ++i)
    for (int j = 0; j < m->cols; ++j)
      if (pred(m->mat[i][j])) found.emplace_back(i, j);
  return positionsMatrix(found);
}

// The index counts elements row by row: in a 2 x 3 matrix, element (1, 2) gives 1 * 3 + 2 = 5.
// Callers pass a strict comparison, so the first of several equal values wins. A NaN in the first
// element stays the result, because no comparison with it succeeds; later NaNs are passed over.
template <typename Better>
void extremum(double* value, int* index, const matriz* m, bool absolute, Better better) {
  if (m->rows < 1 || m->cols < 1) {
    *value = std::numeric_limits<double>::quiet_NaN();
    *index = -1;
    return;
  }
  double best = absolute ? std::fabs(m->mat[0][0]) : m->mat[0][0];
  int at = 0;
  for (int i = 0; i < m->rows; ++i)
    for (int j = 0; j < m->cols; ++j) {
      const double v = absolute ? std::fabs(m->mat[i][j]) : m->mat[i][j];
      if (better(v, best)) {
        best = v;
        at = i * m->cols + j;
      }
    }
  *value = best;
  *index = at;
}

}  // namespace

void SetDiagnosticSink(DiagnosticSink sink) {
  std::lock_guard lock(sinkMutex());
  sinkFunction() = std::move(sink);
}

// The lock is held while the sink runs, which keeps messages from several threads apart. The mutex
// is not recursive, so a sink must not call DiagnosticWrite or SetDiagnosticSink.
void DiagnosticWrite(std::string_view text) {
  std::lock_guard lock(sinkMutex());
  if (sinkFunction()) {
    sinkFunction()(text);
  } else {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }
}

long MatrixLiveCount() { return g_live.load(); }

void mreport(const char* message) {
  std::string text = "--- Runtime error in matrix library:\n--- ";
  text += message;
  text += "\n\n";
  DiagnosticWrite(text);
}

// The elements are left uninitialised, so callers must fill them before reading. A zero or
// negative dimension is reported but still yields an empty record; only a failed allocation
// throws.
matriz* mmake(int rows, int cols) {
  if (rows <= 0 || cols <= 0) {
    mreport("Invalid dimension error in mmake!");
    if (rows < 0) rows = 0;
    if (cols < 0) cols = 0;
  }
  const std::size_t r = static_cast<std::size_t>(rows);
  const std::size_t c = static_cast<std::size_t>(cols);
  std::size_t elements = r * c;
  // An empty shape still gets one element, so the record always owns storage.
  if (elements == 0) elements = 1;
  // Beyond this no machine the program runs on can hold the block; asking the
  // allocator anyway would only trip its own size limits.
  constexpr std::size_t kMaxBytes = std::size_t{1} << 40;
  // Dividing the limit avoids trusting a product that may have wrapped. The limit is 2^37 doubles:
  // for 400000 x 400000, 2^37 / 400000 is 343597, which is less than 400000 rows, so the request
  // is refused.
  const bool overflow = c != 0 && r > kMaxBytes / sizeof(double) / c;

  auto* m = new matriz{rows, cols, nullptr};
  double** pointers = new (std::nothrow) double*[r == 0 ? 1 : r];
  double* block = overflow ? nullptr : new (std::nothrow) double[elements];
  // Either allocation may have failed alone; delete[] accepts null, so one path releases whatever
  // was obtained. The live count has not been raised yet.
  if (pointers == nullptr || block == nullptr) {
    delete[] pointers;
    delete[] block;
    delete m;
    mreport("Memory allocation error in mmmake!");
    throw std::bad_alloc();
  }
  // With 2 rows and 3 columns, pointers[1] is block + 3.
  for (std::size_t i = 0; i < r; ++i) pointers[i] = block + i * c;
  if (r == 0) pointers[0] = block;
  m->mat = pointers;
  ++g_live;
  return m;
}

// The block is released through mat[0], so that pointer must still be the start of the block: row
// pointers must not be swapped to reorder rows.
void mfree(matriz* m) {
  if (m == nullptr) return;
  if (m->mat != nullptr) {
    delete[] m->mat[0];
    delete[] m->mat;
  }
  delete m;
  --g_live;
}

int mrows(const matriz* m) { return m->rows; }
int mcols(const matriz* m) { return m->cols; }

// For a vector one dimension is 1, so the sum less 1 is the element count: 1 x 5 gives 5. Other
// shapes are reported and still give that sum, 4 for 2 x 3.
int length(const matriz* v) {
  if (v->rows != 1 && v->cols != 1) mreport("Input argument is not a vector error in length!");
  return v->rows + v->cols - 1;
}

void mzero(matriz* m) { mfill(m, 0.0); }

// Runs through the block as one array, which relies on rows lying back to back. An empty shape
// writes nothing.
void mfill(matriz* m, double x) {
  const std::size_t n = static_cast<std::size_t>(m->rows) * static_cast<std::size_t>(m->cols);
  double* block = m->mat[0];
  for (std::size_t k = 0; k < n; ++k) block[k] = x;
}

// A non-square matrix is reported, then zeroed and given x along the diagonal as far as the
// shorter side reaches.
void mdiag(matriz* m, double x) {
  if (m->rows != m->cols) mreport("matrix not quadratic error in mdiag!");
  mzero(m);
  const int n = m->rows < m->cols ? m->rows : m->cols;
  for (int i = 0; i < n; ++i) m->mat[i][i] = x;
}

// Row and column are checked separately, so one call can report twice. An invalid position yields
// NaN.
double mget(const matriz* m, int r, int c) {
  bool ok = true;
  if (r < 0 || r > m->rows - 1) {
    mreport("Index out of range error in mget!");
    ok = false;
  }
  if (c < 0 || c > m->cols - 1) {
    mreport("Index out of range error in mget!");
    ok = false;
  }
  return ok ? m->mat[r][c] : std::numeric_limits<double>::quiet_NaN();
}

// The source comes first here, unlike in mset. Only the common top left part is copied, without a
// report when sizes differ: 3 x 2 into 2 x 4 copies 2 x 2 and leaves the rest of dst as it was.
void mcopy(const matriz* src, matriz* dst) {
  if (src == dst) {
    mreport("Memory conflict error in mcopy!");
    return;
  }
  const int rows = src->rows < dst->rows ? src->rows : dst->rows;
  const int cols = src->cols < dst->cols ? src->cols : dst->cols;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) dst->mat[i][j] = src->mat[i][j];
}

void mset(matriz* dst, const matriz* src) {
  if (!sameSize(dst, src)) {
    mreport("Dimension mismatch error in mset!");
    return;
  }
  // memcpy must not be given overlapping ranges, so copying onto itself ends here.
  if (dst == src) return;
  const std::size_t n = static_cast<std::size_t>(src->rows) * static_cast<std::size_t>(src->cols);
  std::memcpy(dst->mat[0], src->mat[0], n * sizeof(double));
}

// The whole of src has to fit: a 2 x 2 block placed at (1, 1) needs a dst of at least 3 x 3.
// Otherwise nothing is written.
void MAT2MAT(matriz* dst, int row, int col, const matriz* src) {
  if (row < 0 || col < 0 || dst->rows < row + src->rows || dst->cols < col + src->cols) {
    mreport("Dimension mismatch in function MAT2MAT");
    return;
  }
  for (int i = 0; i < src->rows; ++i)
    for (int j = 0; j < src->cols; ++j) dst->mat[row + i][col + j] = src->mat[i][j];
}

void addrows(matriz* dst, const matriz* top, const matriz* bottom) {
  bool ok = true;
  if (dst->cols != top->cols || dst->cols != bottom->cols) {
    mreport("Dimension mismatch in addrows!");
    ok = false;
  }
  if (top->rows + bottom->rows != dst->rows) {
    mreport("Dimension mismatch in addrows!");
    ok = false;
  }
  if (!ok) return;
  for (int i = 0; i < top->rows; ++i)
    for (int j = 0; j < dst->cols; ++j) dst->mat[i][j] = top->mat[i][j];
  for (int i = 0; i < bottom->rows; ++i)
    for (int j = 0; j < dst->cols; ++j) dst->mat[top->rows + i][j] = bottom->mat[i][j];
}

// All four bounds are inclusive, so r1 = 1 and r2 = 3 select three rows. dst must have exactly the
// selected shape.
void submat(matriz* dst, const matriz* src, int r1, int r2, int c1, int c2) {
  bool ok = true;
  if (r2 > src->rows - 1 || c2 > src->cols - 1 || r1 < 0 || c1 < 0) {
    mreport("Argument out of range in function submat!");
    ok = false;
  }
  if (dst->rows != r2 - r1 + 1 || dst->cols != c2 - c1 + 1) {
    mreport("Dimension mismatch error in function submat!");
    ok = false;
  }
  if (!ok) return;
  for (int k = 0; k <= r2 - r1; ++k)
    for (int l = 0; l <= c2 - c1; ++l) dst->mat[k][l] = src->mat[r1 + k][c1 + l];
}

// Here dst may be wider than the selection, and columns outside the written range keep their
// values; the row count must still match exactly.
void submat(matriz* dst, int dstCol, const matriz* src, int r1, int r2, int c1, int c2) {
  bool ok = true;
  if (r2 > src->rows - 1 || c2 > src->cols - 1 || r1 < 0 || c1 < 0) {
    mreport("Argument out of range in function submat!");
    ok = false;
  }
  if (dst->rows != r2 - r1 + 1 || dstCol < 0 || dst->cols < dstCol + (c2 - c1 + 1)) {
    mreport("Dimension mismatch error in function submat!");
    ok = false;
  }
  if (!ok) return;
  for (int k = 0; k <= r2 - r1; ++k)
    for (int l = 0; l <= c2 - c1; ++l) dst->mat[k][dstCol + l] = src->mat[r1 + k][c1 + l];
}

void subvec(matriz* dst, const matriz* src, int i1, int i2) {
  bool ok = true;
  if (i2 > src->rows + src->cols - 2 || i1 < 0) {
    mreport("Argument out of range in function subvec!");
    ok = false;
  }
  // For a vector, rows + cols is its length plus 1: i1 = 2 and i2 = 4 select 3 elements, so the
  // sum must be 4.
  if (dst->rows + dst->cols != i2 - i1 + 2) {
    mreport("Wrong number of elements error in subvec!");
    ok = false;
  }
  // Source and destination must share an orientation. The test on dst also keeps other shapes with
  // the same sum, such as 2 x 2 for three elements, from being written out of range.
  if (src->cols == 1) {
    if (ok && dst->cols == 1)
      for (int k = 0; k <= i2 - i1; ++k) dst->mat[k][0] = src->mat[i1 + k][0];
  } else if (src->rows == 1) {
    if (ok && dst->rows == 1)
      for (int k = 0; k <= i2 - i1; ++k) dst->mat[0][k] = src->mat[0][i1 + k];
  } else {
    mreport("Dimension mismatch in function subvec");
  }
}

namespace {
// Each element is read before its own position is written, so dst may be the same matrix as a or
// b.
template <typename Op>
void elementwise(matriz* dst, const matriz* a, const matriz* b, const char* message, Op op) {
  bool ok = true;
  if (dst->rows != a->rows || dst->rows != b->rows) {
    mreport(message);
    ok = false;
  }
  if (dst->cols != a->cols || dst->cols != b->cols) {
    mreport(message);
    ok = false;
  }
  if (!ok) return;
  for (int i = 0; i < dst->rows; ++i)
    for (int j = 0; j < dst->cols; ++j) dst->mat[i][j] = op(a->mat[i][j], b->mat[i][j]);
}
}  // namespace

void madd(matriz* dst, const matriz* a, const matriz* b) {
  elementwise(dst, a, b, "Dimension mismatch error in madd!", [](double x, double y) { return x + y; });
}

void msub(matriz* dst, const matriz* a, const matriz* b) {
  elementwise(dst, a, b, "Dimension mismatch error in msub!", [](double x, double y) { return x - y; });
}

void smul(matriz* dst, const matriz* a, double x) {
  if (!sameSize(dst, a)) {
    mreport("Dimension mismatch error in smul!");
    return;
  }
  for (int i = 0; i < dst->rows; ++i)
    for (int j = 0; j < dst->cols; ++j) dst->mat[i][j] = x * a->mat[i][j];
}

// dst must be a separate matrix: every sum reads a full row of a and column of b, which earlier
// results would already have overwritten.
void mmul(matriz* dst, const matriz* a, const matriz* b) {
  if (dst == a || dst == b) {
    mreport("Memory conflict error in mmul!");
    return;
  }
  if (a->cols != b->rows || a->rows != dst->rows || b->cols != dst->cols) {
    mreport("Dimension mismatch error in mmul!");
    return;
  }
  for (int i = 0; i < dst->rows; ++i)
    for (int j = 0; j < dst->cols; ++j) {
      double s = 0.0;
      for (int k = 0; k < a->cols; ++k) s += a->mat[i][k] * b->mat[k][j];
      dst->mat[i][j] = s;
    }
}

double trace(const matriz* m) {
  if (m->rows != m->cols) mreport("Matrix not square error in trace!");
  const int n = m->rows < m->cols ? m->rows : m->cols;
  double s = 0.0;
  for (int i = 0; i < n; ++i) s += m->mat[i][i];
  return s;
}

// The result has one entry per column; for a non-square 2 x 3 matrix the third entry stays 0,
// which is why it is zeroed first.
matriz* vdiag(const matriz* m) {
  if (m->rows != m->cols) mreport("matrix not quadratic error in vdiag!");
  const int n = m->rows < m->cols ? m->rows : m->cols;
  matriz* d = mmake(m->cols, 1);
  mzero(d);
  for (int i = 0; i < n; ++i) d->mat[i][0] = m->mat[i][i];
  return d;
}

// Comparison is exact, without tolerance, and a NaN is not found even when x is NaN.
matriz* mfind(const matriz* m, double x) {
  return findWhere(m, [x](double v) { return v == x; });
}

matriz* mfindnot(const matriz* m, double x) {
  return findWhere(m, [x](double v) { return v != x; });
}

// Only the first column of v is read. Positions are grouped by the entries of v, and by row and
// column within each group.
matriz* mfindany(const matriz* m, const matriz* v) {
  // Sized by need: a value listed twice in v lists its positions twice.
  std::vector<std::pair<int, int>> found;
  for (int k = 0; k < v->rows; ++k) {
    const double x = v->mat[k][0];
    for (int i = 0; i < m->rows; ++i)
      for (int j = 0; j < m->cols; ++j)
        if (m->mat[i][j] == x) found.emplace_back(i, j);
  }
  return positionsMatrix(found);
}

matriz* mfindnotrows(const matriz* m, double x, const matriz* list) {
  std::vector<std::pair<int, int>> found;
  for (int k = 0; k < list->rows; ++k) {
    const double rv = list->mat[k][0];
    // Written as a negated range test so that NaN is skipped too, and placed before the cast
    // because converting an out of range double to int is undefined. A fraction is cut off: 2.7
    // means row 2.
    if (!(rv >= 0.0 && rv < m->rows)) continue;  // never read outside m
    const int i = static_cast<int>(rv);
    for (int j = 0; j < m->cols; ++j)
      if (m->mat[i][j] != x) found.emplace_back(i, j);
  }
  return positionsMatrix(found);
}

bool mcontains(const matriz* m, double x) {
  for (int i = 0; i < m->rows; ++i)
    for (int j = 0; j < m->cols; ++j)
      if (m->mat[i][j] == x) return true;
  return false;
}

// True as soon as one element differs, so it is not the opposite of mcontains: for elements 1 and
// 2 with x = 1 both return true.
bool mdiffers(const matriz* m, double x) {
  for (int i = 0; i < m->rows; ++i)
    for (int j = 0; j < m->cols; ++j)
      if (m->mat[i][j] != x) return true;
  return false;
}

void mmax(double* value, int* index, const matriz* m) {
  extremum(value, index, m, false, [](double v, double best) { return v > best; });
}

// The value returned is the magnitude, without its sign: for -5 and 3 it is 5 at index 0, where
// mmax gives 3 at index 1.
void mmaxabs(double* value, int* index, const matriz* m) {
  extremum(value, index, m, true, [](double v, double best) { return v > best; });
}

void mmin(double* value, int* index, const matriz* m) {
  extremum(value, index, m, false, [](double v, double best) { return v < best; });
}

namespace Matrix {

// Reduces the left half of [A | I] to the identity, up to row order, so the right half becomes the
// inverse. Rows stay in place; perm records which physical row serves each pivot. A null return
// must be handled, and a failed mmake throws std::bad_alloc.
matriz* Inverse(const matriz* A) {
  if (A->rows != A->cols) {
    mreport("\nMatrix::Inverse: can't invert a non-square matrix");
    return nullptr;
  }
  const int n = A->rows;
  if (n < 1) {
    mreport("\nMatrix::Inverse>>Determinant = 0.");
    return nullptr;
  }
  matriz* R = mmake(n, n);
  mdiag(R, 1.0);
  if (n == 1) {
    if (A->mat[0][0] != 0.0) {
      R->mat[0][0] = 1.0 / A->mat[0][0];
      return R;
    }
    mreport("\ncan't invert singular matrix");
    mfree(R);
    return nullptr;
  }

  matriz* W = nullptr;
  try {
    W = mmake(n, 2 * n);
  } catch (const std::bad_alloc&) {
    // R is a raw pointer with no owner, so it must be released before the exception leaves.
    mfree(R);
    throw;
  }
  mzero(W);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) W->mat[i][j] = A->mat[i][j];
    W->mat[i][n + i] = 1.0;
  }
  std::vector<double> scale;
  std::vector<int> perm;
  try {
    scale.assign(n, 0.0);
    perm.resize(n);
  } catch (const std::bad_alloc&) {
    mreport("\nMatrix::Inverse>>no memory");
    mfree(W);
    mfree(R);
    return nullptr;
  }
  for (int i = 0; i < n; ++i) perm[i] = i;

  auto singular = [&]() {
    mreport("\nMatrix::Inverse>>Determinant = 0.");
    mfree(W);
    mfree(R);
    return nullptr;
  };

  double** w = W->mat;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const int r = perm[j];
      double s = 0.0;
      for (int k = 0; k < n; ++k) {
        const double a = std::fabs(w[r][k]);
        // An entry replaces the maximum only if it exceeds it by more than 0.000001. A row whose
        // left half holds nothing larger than that keeps s = 0 and makes the matrix count as
        // singular.
        if (a > s + 0.000001) s = a;
      }
      if (s == 0.0) return singular();
      scale[r] = 1.0 / s;
    }
    int chosen = i;
    // Candidates are compared relative to the largest entry of their row: 2 in a row reaching 100
    // scores 0.02 and loses to 1 in a row reaching 1.
    double best = std::fabs(w[perm[i]][i] * scale[perm[i]]);
    for (int j = i + 1; j < n; ++j) {
      const double v = std::fabs(w[perm[j]][i] * scale[perm[j]]);
      if (v > best) {
        best = v;
        chosen = j;
      }
    }
    const double p = w[perm[chosen]][i];
    if (p == 0.0) return singular();
    std::swap(perm[i], perm[chosen]);
    const int pr = perm[i];
    for (int k = 0; k < 2 * n; ++k) w[pr][k] /= p;
    // Visits every row but the pivot row, those above included, so no back substitution is needed.
    // For n = 3 and i = 1 the order is perm[2], perm[0].
    for (int step = 1; step < n; ++step) {
      const int r = perm[(i + step) % n];
      const double f = w[r][i];
      for (int k = i; k < 2 * n; ++k) w[r][k] -= f * w[pr][k];
      // Stores an exact zero in place of a rounding residue; later steps start at column i and
      // count on the columns before it being zero in the pivot row.
      w[r][i] = 0.0;
    }
  }
  // Row perm[j] holds the pivot of column j, so its right half is row j of the inverse. For rows
  // (0, 1) and (1, 0), perm ends as 1, 0.
  for (int j = 0; j < n; ++j)
    for (int k = 0; k < n; ++k) R->mat[j][k] = w[perm[j]][n + k];
  mfree(W);
  return R;
}

}  // namespace Matrix
