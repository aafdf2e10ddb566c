#pragma once
// Small dense matrix library over a plain record.
//
// The record layout is shared between the network engine library and the
// program (the pruning callback hands these records across), so it must stay
// exactly rows, cols, row pointers. The elements lie in one block, row after
// row; mat[i] points at element (i, 0). Indices count from 0.
//
// Routines check their preconditions and report a violation through mreport,
// then carry on where that is safe; they never read or write outside the
// storage of the matrices involved.

#include <functional>
#include <memory>
#include <string_view>

struct matriz {
  int rows;
  int cols;
  double** mat;
};

// Diagnostic text sink shared by the matrix library and the network engine.
// Standard output by default; an empty function restores the default.
using DiagnosticSink = std::function<void(std::string_view)>;
void SetDiagnosticSink(DiagnosticSink sink);
void DiagnosticWrite(std::string_view text);

// Number of records made by mmake and not yet released by mfree.
long MatrixLiveCount();

void mreport(const char* message);

// Storage and shape.
matriz* mmake(int rows, int cols);
void mfree(matriz* m);
int mrows(const matriz* m);
int mcols(const matriz* m);
int length(const matriz* v);
void mzero(matriz* m);
void mfill(matriz* m, double x);
void mdiag(matriz* m, double x);
double mget(const matriz* m, int r, int c);

// Copies and parts.
void mcopy(const matriz* src, matriz* dst);
void mset(matriz* dst, const matriz* src);
void MAT2MAT(matriz* dst, int row, int col, const matriz* src);
void addrows(matriz* dst, const matriz* top, const matriz* bottom);
void submat(matriz* dst, const matriz* src, int r1, int r2, int c1, int c2);
void submat(matriz* dst, int dstCol, const matriz* src, int r1, int r2, int c1, int c2);
void subvec(matriz* dst, const matriz* src, int i1, int i2);

// Arithmetic.
void madd(matriz* dst, const matriz* a, const matriz* b);
void msub(matriz* dst, const matriz* a, const matriz* b);
void smul(matriz* dst, const matriz* a, double x);
void mmul(matriz* dst, const matriz* a, const matriz* b);
double trace(const matriz* m);
matriz* vdiag(const matriz* m);

// Search: new k x 2 matrices of (row, column) positions, 0 x 0 when none.
matriz* mfind(const matriz* m, double x);
matriz* mfindnot(const matriz* m, double x);
matriz* mfindany(const matriz* m, const matriz* v);
matriz* mfindnotrows(const matriz* m, double x, const matriz* list);
bool mcontains(const matriz* m, double x);
bool mdiffers(const matriz* m, double x);
void mmax(double* value, int* index, const matriz* m);
void mmaxabs(double* value, int* index, const matriz* m);
void mmin(double* value, int* index, const matriz* m);

namespace Matrix {
// Gauss-Jordan inverse with scaled partial pivoting; null when A is not
// square or counts as singular. The caller frees the result.
matriz* Inverse(const matriz* A);
}  // namespace Matrix

// Other names under which the same routines are known.
inline void MatrixLibraryError(const char* message) { mreport(message); }
inline matriz* findeq(const matriz* m, double x) { return mfind(m, x); }
inline matriz* findne(const matriz* m, double x) { return mfindnot(m, x); }
inline matriz* findeqany(const matriz* m, const matriz* v) { return mfindany(m, v); }
inline matriz* findnerows(const matriz* m, double x, const matriz* list) {
  return mfindnotrows(m, x, list);
}
inline bool anyeq(const matriz* m, double x) { return mcontains(m, x); }
inline bool anyne(const matriz* m, double x) { return mdiffers(m, x); }
inline void maxval(double* value, int* index, const matriz* m) { mmax(value, index, m); }
inline void maxabs(double* value, int* index, const matriz* m) { mmaxabs(value, index, m); }
inline void minval(double* value, int* index, const matriz* m) { mmin(value, index, m); }
inline void submatcol(matriz* dst, int dstCol, const matriz* src, int r1, int r2, int c1, int c2) {
  submat(dst, dstCol, src, r1, r2, c1, c2);
}

// Owner of a record made by mmake (or a routine returning a new matrix).
struct MatrizFree {
  void operator()(matriz* m) const { mfree(m); }
};
using MatrizPtr = std::unique_ptr<matriz, MatrizFree>;
