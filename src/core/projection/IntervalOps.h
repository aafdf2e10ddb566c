#pragma once

#include <Eigen/Core>

// Element-wise operations of the projection's intervals, each over the
// half-open index range [first, last). A range that does not lie within
// every vector it touches throws std::out_of_range before anything is
// written.

void AddConstant(Eigen::VectorXd& v, Eigen::Index first, Eigen::Index last, double c);
void SubtractConstant(Eigen::VectorXd& v, Eigen::Index first, Eigen::Index last, double c);
// r[i] := e[i] - s sqrt(w[i]); s is t times the regression's deviation.
void LowerBound(Eigen::VectorXd& r, const Eigen::VectorXd& e, const Eigen::VectorXd& w, double s,
                Eigen::Index first, Eigen::Index last);
// r[i] := e[i] + s sqrt(w[i]).
void UpperBound(Eigen::VectorXd& r, const Eigen::VectorXd& e, const Eigen::VectorXd& w, double s,
                Eigen::Index first, Eigen::Index last);
// r[i] := u[i].
void CopyRange(Eigen::VectorXd& r, const Eigen::VectorXd& u, Eigen::Index first,
               Eigen::Index last);
