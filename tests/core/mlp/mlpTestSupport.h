#pragma once
// Shared fixtures of the network engine tests: NEWMAT builders, the teacher
// network, an independent forward pass (Eigen, std::tanh) and captures of
// the diagnostic sink and of the training callback.

#include <newmat/newmat.h>

#include <Eigen/Dense>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/mlp/aldRNA.h"
#include "core/model/matriz.h"

namespace mlptest {

struct SinkCapture {
  std::string text;
  SinkCapture() {
    SetDiagnosticSink([this](std::string_view t) { text += t; });
  }
  ~SinkCapture() { SetDiagnosticSink({}); }
};

inline NEWMAT::Matrix Mat(const std::vector<std::vector<double>>& rows) {
  const int r = static_cast<int>(rows.size());
  const int c = r == 0 ? 0 : static_cast<int>(rows[0].size());
  NEWMAT::Matrix m(r, c);
  for (int i = 0; i < r; ++i)
    for (int j = 0; j < c; ++j) m.element(i, j) = rows[i][j];
  return m;
}

inline Eigen::MatrixXd ToEigen(const NEWMAT::Matrix& m) {
  Eigen::MatrixXd e(m.Nrows(), m.Ncols());
  for (int i = 0; i < m.Nrows(); ++i)
    for (int j = 0; j < m.Ncols(); ++j) e(i, j) = m.element(i, j);
  return e;
}

inline NEWMAT::Matrix FromEigen(const Eigen::MatrixXd& e) {
  NEWMAT::Matrix m(static_cast<int>(e.rows()), static_cast<int>(e.cols()));
  for (int i = 0; i < e.rows(); ++i)
    for (int j = 0; j < e.cols(); ++j) m.element(i, j) = e(i, j);
  return m;
}

// Bitwise equality of shape and every element.
inline bool Same(const NEWMAT::GeneralMatrix& a, const NEWMAT::GeneralMatrix& b) {
  if (a.Nrows() != b.Nrows() || a.Ncols() != b.Ncols()) return false;
  const int n = a.Nrows() * a.Ncols();
  return n == 0 || std::memcmp(a.Store(), b.Store(), sizeof(double) * n) == 0;
}

inline Eigen::MatrixXd Uniform(int rows, int cols, double lo, double hi, std::mt19937& gen) {
  std::uniform_real_distribution<double> u(lo, hi);
  Eigen::MatrixXd m(rows, cols);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) m(i, j) = u(gen);
  return m;
}

// Forward pass written independently of the engine: codes per unit
// (72 tanh, 76 linear).
inline Eigen::MatrixXd Forward(const Eigen::MatrixXd& W1, const Eigen::MatrixXd& W2,
                               const Eigen::MatrixXd& PHI, const std::vector<int>& hidden,
                               const std::vector<int>& out) {
  const long N = PHI.cols();
  Eigen::MatrixXd aug(PHI.rows() + 1, N);
  aug << PHI, Eigen::RowVectorXd::Ones(N);
  Eigen::MatrixXd Z = W1 * aug;
  for (long r = 0; r < Z.rows(); ++r)
    if (hidden[r] == 72) Z.row(r) = Z.row(r).array().tanh().matrix();
  Eigen::MatrixXd zaug(Z.rows() + 1, N);
  zaug << Z, Eigen::RowVectorXd::Ones(N);
  Eigen::MatrixXd Yh = W2 * zaug;
  for (long o = 0; o < Yh.rows(); ++o)
    if (out[o] == 72) Yh.row(o) = Yh.row(o).array().tanh().matrix();
  return Yh;
}

// The teacher: 2 inputs, 2 tanh hidden units, 1 linear output.
struct Teacher {
  Eigen::MatrixXd W1{{1.5, -0.8, 0.3}, {-1.1, 1.7, -0.4}};
  Eigen::MatrixXd W2{{0.9, -1.2, 0.25}};
  std::vector<int> hidden{72, 72};
  std::vector<int> out{76};
  NEWMAT::Matrix layout = Mat({{72, 72}, {76, 0}});

  Eigen::MatrixXd Outputs(const Eigen::MatrixXd& PHI) const { return Forward(W1, W2, PHI, hidden, out); }
};

// Teacher data of n samples and a start near the teacher.
struct TeacherProblem {
  Teacher teacher;
  Eigen::MatrixXd phi, y, w1Start, w2Start;
  explicit TeacherProblem(int n = 50, unsigned seed = 7) {
    std::mt19937 gen(seed);
    phi = Uniform(2, n, 0.2, 0.8, gen);
    y = teacher.Outputs(phi);
    w1Start = teacher.W1 + Uniform(2, 3, -0.3, 0.3, gen);
    w2Start = teacher.W2 + Uniform(1, 3, -0.3, 0.3, gen);
  }
};

// The options the program fills for a training.
inline tparms ProgramOptions(int maxiter, double critmin = 0.0) {
  tparms p{};
  p.infolevel = 0;
  p.maxiter = maxiter;
  p.critmin = critmin;
  p.critterm = critmin == 0.0 ? 0.0 : 1e-7;
  p.gradterm = 1e-4;
  p.paramterm = 1e-3;
  p.D = 0.0;
  p.lambda = 1.0;
  p.eta = 0.01;
  p.alph = 0.0;
  std::strcpy(p.method, "ff");
  p.fflambda = 0.995;
  p.p0 = 10.0;
  p.alpha_min = 1e-3;
  p.alpha_max = 10.0;
  p.eflambda = 0.995;
  p.alpha = 0.0;
  p.beta = 1e-3;
  p.delta = 1e-3;
  p.skip = 0;
  p.repeat = 5;
  p.seed = 0;
  return p;
}

// Records every training callback; can stop or throw at a given call.
struct CallbackLog {
  std::vector<int> iterations;
  std::vector<double> criteria;
  int stopAt = -1;   // 0-based call that sets *stop
  int throwAt = -1;  // 0-based call that throws

  static int Fn(void* context, int show, int iteration, double, double criterion, double extra,
                int* stop) {
    auto* self = static_cast<CallbackLog*>(context);
    const int call = static_cast<int>(self->iterations.size());
    self->iterations.push_back(iteration);
    self->criteria.push_back(criterion);
    if (show != 1 || extra != 0.0) self->iterations.push_back(-1000);  // protocol fault
    if (call == self->throwAt) throw std::runtime_error("callback failure");
    if (call == self->stopAt) *stop = 1;
    return 1;
  }
};

}  // namespace mlptest

namespace mlptest {

inline MatrizPtr ToMatriz(const Eigen::MatrixXd& e) {
  MatrizPtr m(mmake(static_cast<int>(e.rows()), static_cast<int>(e.cols())));
  for (int i = 0; i < e.rows(); ++i)
    for (int j = 0; j < e.cols(); ++j) m->mat[i][j] = e(i, j);
  return m;
}

inline Eigen::MatrixXd FromMatriz(const matriz* m) {
  Eigen::MatrixXd e(m->rows, m->cols);
  for (int i = 0; i < m->rows; ++i)
    for (int j = 0; j < m->cols; ++j) e(i, j) = m->mat[i][j];
  return e;
}

// theta = W2 row by row, then W1 row by row.
inline Eigen::VectorXd Theta(const Eigen::MatrixXd& W1, const Eigen::MatrixXd& W2) {
  Eigen::VectorXd t(W1.size() + W2.size());
  int k = 0;
  for (int i = 0; i < W2.rows(); ++i)
    for (int j = 0; j < W2.cols(); ++j) t(k++) = W2(i, j);
  for (int i = 0; i < W1.rows(); ++i)
    for (int j = 0; j < W1.cols(); ++j) t(k++) = W1(i, j);
  return t;
}

inline void Untheta(const Eigen::VectorXd& t, Eigen::MatrixXd& W1, Eigen::MatrixXd& W2) {
  int k = 0;
  for (int i = 0; i < W2.rows(); ++i)
    for (int j = 0; j < W2.cols(); ++j) W2(i, j) = t(k++);
  for (int i = 0; i < W1.rows(); ++i)
    for (int j = 0; j < W1.cols(); ++j) W1(i, j) = t(k++);
}

// The gradient fixture: I = 3, H = 3 (72, 76, 72), O = 2 (76, 72), N = 7,
// seeded weights in [-1, 1] with one weight exactly 0, inputs in [0.2, 0.8].
struct MixedFixture {
  std::vector<int> hidden{72, 76, 72};
  std::vector<int> out{76, 72};
  NEWMAT::Matrix layout = Mat({{72, 76, 72}, {76, 72, 0}});
  Eigen::MatrixXd W1, W2, PHI, Y;
  explicit MixedFixture(int n = 7, unsigned seed = 5) {
    std::mt19937 gen(seed);
    W1 = Uniform(3, 4, -1, 1, gen);
    W2 = Uniform(2, 4, -1, 1, gen);
    W1(1, 2) = 0.0;
    PHI = Uniform(3, n, 0.2, 0.8, gen);
    Y = Uniform(2, n, -0.5, 0.5, gen);
  }
  Eigen::MatrixXd Outputs(const Eigen::VectorXd& theta) const {
    Eigen::MatrixXd a = W1, b = W2;
    Untheta(theta, a, b);
    return Forward(a, b, PHI, hidden, out);
  }
  double HalfSse(const Eigen::VectorXd& theta) const {
    return 0.5 * (Y - Outputs(theta)).squaredNorm();
  }
};

}  // namespace mlptest
