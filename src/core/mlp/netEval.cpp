/*
 * Evaluates a network on a set of inputs and holds the conversion and layout helpers for NEWMAT
 * matrices. Both entry points first turn away empty matrices, then let LayoutFits check the shapes
 * that forward relies on for its indexing. Results are built in private buffers and copied to the
 * caller only after the computation, and exceptions end as return code 4.
 */
#include "core/mlp/netEval.h"

#include <cmath>
#include <exception>
#include <limits>
#include <vector>

// Saturates cleanly: for large x the exponential overflows to infinity and the result is 1, for
// very negative x it vanishes and the result is -1.
double NeuronTanh(double x) { return 1.0 - 2.0 / (std::exp(2.0 * x) + 1.0); }

// NEWMAT's element() counts from 0, unlike its operator(), so the indices match those of mat
// directly.
MatrizPtr ToMatriz(const NEWMAT::Matrix& m) {
  MatrizPtr r(mmake(m.Nrows(), m.Ncols()));
  for (int i = 0; i < m.Nrows(); ++i)
    for (int j = 0; j < m.Ncols(); ++j) r->mat[i][j] = m.element(i, j);
  return r;
}

void FromMatriz(const matriz* m, NEWMAT::Matrix& out) {
  out.ReSize(m->rows, m->cols);
  for (int i = 0; i < m->rows; ++i)
    for (int j = 0; j < m->cols; ++j) out.element(i, j) = m->mat[i][j];
}

// An empty matrix counts as finite.
bool AllFinite(const NEWMAT::Matrix& m) {
  for (int i = 0; i < m.Nrows(); ++i)
    for (int j = 0; j < m.Ncols(); ++j)
      if (!std::isfinite(m.element(i, j))) return false;
  return true;
}

// row counts from 1, and only the leading run of non-zero entries counts: 72, 76, 0, 72 gives 2. A
// layout without that row gives 0.
int CountUnits(const NEWMAT::Matrix& layout, int row) {
  if (layout.Nrows() < row) return 0;
  int n = 0;
  while (n < layout.Ncols() && layout.element(row - 1, n) != 0.0) ++n;
  return n;
}

namespace {

// In forward, 72 makes a tanh unit and 76 a linear one.
bool isUnitCode(double code) { return code == 72.0 || code == 76.0; }

// A dense row-major buffer of a result, written to the caller at the end.
struct Dense {
  int rows = 0;
  int cols = 0;
  std::vector<double> v;
  // Widening before the multiplication keeps the size from overflowing int.
  Dense(int r, int c, double fill = 0.0) : rows(r), cols(c), v(static_cast<std::size_t>(r) * c, fill) {}
  double& at(int i, int j) { return v[static_cast<std::size_t>(i) * cols + j]; }
  void writeTo(NEWMAT::Matrix& out) const {
    out.ReSize(rows, cols);
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < cols; ++j) out.element(i, j) = v[static_cast<std::size_t>(i) * cols + j];
  }
};

// Forward pass of the evaluation exports: rows of Yhat whose output unit has
// no code stay 0.
Dense forward(const NEWMAT::Matrix& layout, const NEWMAT::Matrix& W1, const NEWMAT::Matrix& W2,
              const NEWMAT::Matrix& PHI, int outRows) {
  const int H = W1.Nrows();
  const int I = PHI.Nrows();
  const int N = PHI.Ncols();
  const int C = layout.Ncols();
  Dense Z(H, N);
  for (int d = 0; d < C && d < H; ++d) {
    const double code = layout.element(0, d);
    if (!isUnitCode(code)) continue;
    for (int j = 0; j < N; ++j) {
      double a = 0.0;
      for (int i = 0; i < I; ++i) a += W1.element(d, i) * PHI.element(i, j);
      // The last column of W1 is the bias weight, so W1 needs one column more than PHI has rows.
      a += W1.element(d, I);
      Z.at(d, j) = code == 72.0 ? NeuronTanh(a) : a;
    }
  }
  Dense Yhat(outRows, N);
  for (int o = 0; o < C && o < W2.Nrows() && o < outRows; ++o) {
    const double code = layout.element(1, o);
    if (!isUnitCode(code)) continue;
    for (int j = 0; j < N; ++j) {
      double a = 0.0;
      for (int d = 0; d < H; ++d) a += W2.element(o, d) * Z.at(d, j);
      a += W2.element(o, H);
      Yhat.at(o, j) = code == 72.0 ? NeuronTanh(a) : a;
    }
  }
  return Yhat;
}

// The first empty matrix in this order decides the code, even if several are empty.
int emptyCode(const NEWMAT::Matrix& W1, const NEWMAT::Matrix& W2, const NEWMAT::Matrix& PHI) {
  if (W1.Ncols() == 0 || W1.Nrows() == 0) return 1;
  if (W2.Ncols() == 0 || W2.Nrows() == 0) return 2;
  if (PHI.Ncols() == 0 || PHI.Nrows() == 0) return 3;
  return 0;
}

}  // namespace

bool LayoutFits(const NEWMAT::Matrix& layout, const NEWMAT::Matrix& W1, const NEWMAT::Matrix& W2,
                int inputRows, int outputRows) {
  if (layout.Nrows() != 2) return false;
  if (W1.Ncols() != inputRows + 1) return false;
  if (W2.Ncols() != W1.Nrows() + 1) return false;
  const int C = layout.Ncols();
  if (C < W1.Nrows()) return false;
  // The first layout row must code exactly the hidden units: with 2 of them and 3 columns, entries
  // 0 and 1 are coded and entry 2 is not. The second row is looser; an output without a code is
  // accepted and evaluates to 0.
  for (int d = 0; d < C; ++d) {
    const bool coded = isUnitCode(layout.element(0, d));
    if (coded && d + 1 > W1.Nrows()) return false;
    if (!coded && d < W1.Nrows()) return false;
    if (isUnitCode(layout.element(1, d)) && (d + 1 > W2.Nrows() || d + 1 > outputRows)) return false;
  }
  return true;
}

namespace aldrna {

int neteval1(NEWMAT::Matrix& NetLayout, NEWMAT::Matrix& W1, NEWMAT::Matrix& W2,
             NEWMAT::Matrix& PHI, NEWMAT::Matrix& Yhat, int ny) {
  try {
    if (const int code = emptyCode(W1, W2, PHI)) return code;
    if (ny < 0 || !LayoutFits(NetLayout, W1, W2, PHI.Nrows(), ny)) return 4;
    const Dense out = forward(NetLayout, W1, W2, PHI, ny);
    out.writeTo(Yhat);
    // NEWMAT's exceptions do not derive from std::exception, hence their own handler; each empty
    // handler falls through to the 4 below.
    return 0;
  } catch (const RBD_COMMON::BaseException&) {
  } catch (const std::exception&) {
  } catch (...) {
  }
  return 4;
}

int neteval(NEWMAT::Matrix& NetLayout, NEWMAT::Matrix& W1, NEWMAT::Matrix& W2, NEWMAT::Matrix& PHI,
            NEWMAT::Matrix& Y, NEWMAT::Matrix& Yhat, NEWMAT::Matrix& E, double* crit) {
  try {
    if (const int code = emptyCode(W1, W2, PHI)) return code;
    // The rows of Y set the number of outputs, so Y must have the right height even if its sample
    // count differs.
    const int O = Y.Nrows();
    if (crit == nullptr || !LayoutFits(NetLayout, W1, W2, PHI.Nrows(), O)) return 4;
    const int N = PHI.Ncols();
    const Dense out = forward(NetLayout, W1, W2, PHI, O);
    // Targets of another sample count leave the errors undefined: NaN, not a
    // criterion of 0 that would read as a perfect fit.
    const bool matched = Y.Ncols() == N;
    Dense err(O, N, std::numeric_limits<double>::quiet_NaN());
    double sse = std::numeric_limits<double>::quiet_NaN();
    if (matched) {
      sse = 0.0;
      for (int o = 0; o < O; ++o)
        for (int j = 0; j < N; ++j) {
          const double e = Y.element(o, j) - out.v[static_cast<std::size_t>(o) * N + j];
          err.at(o, j) = e;
          // crit is the plain sum, without the trainers' 1/(2N): errors 1 and 2 on two samples
          // give 5 here but 1.25 there without decay.
          sse += e * e;
        }
    }
    // Written last so that a failure leaves every output as it was.
    NEWMAT::Matrix yhatNew(O, N);
    NEWMAT::Matrix eNew(O, N);
    out.writeTo(yhatNew);
    err.writeTo(eNew);
    Yhat.ReSize(O, N);
    E.ReSize(O, N);
    Yhat = yhatNew;
    E = eNew;
    *crit = sse;
    return 0;
  } catch (const RBD_COMMON::BaseException&) {
  } catch (const std::exception&) {
  } catch (...) {
  }
  return 4;
}

}  // namespace aldrna
