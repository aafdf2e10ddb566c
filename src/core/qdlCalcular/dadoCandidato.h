#pragma once

#include <Eigen/Core>

#include <cstdint>

// One kept equation of the search: a copy of one equation column of every
// per-equation array of the work record, named after the array it copies,
// plus its ranking value and its place in the search's enumeration.
struct dadoCandidato {
    Eigen::MatrixXi EQ;            // p x 1
    Eigen::MatrixXd Normalidade;   // 3 x 1
    int nOutliers = 0;
    Eigen::MatrixXd t;             // p x 1
    Eigen::MatrixXd b;             // p x 1
    Eigen::MatrixXd stdt;          // p x 1
    Eigen::MatrixXd DW;            // p x 1, carried from the work record
    Eigen::MatrixXd grau;          // p x 1
    Eigen::MatrixXd crescReg;      // (p - 1) x 1
    Eigen::MatrixXd crescEst;      // (p - 1) x 1
    double SQRes = 0.0;
    double SQTot = 0.0;
    double EstatEq3 = 0.0;
    double EstatEq4 = 0.0;
    double FCalc = 0.0;
    double CorrReg = 0.0;
    double EstatEq7 = 0.0;
    double DPReg = 0.0;
    double ProbF = 0.0;
    double EstatEq10 = 0.0;
    double EstatEq11 = 0.0;
    double EstatEq12 = 0.0;
    double EstatEq13 = 0.0;
    double EstatEq14 = 0.0;
    double CorrEst = 0.0;
    double EstatEq16 = 0.0;
    double DPEst = 0.0;
    double escore = 0.0;           // ranking value, set by the search
    std::int64_t ordem = 0;        // position in the search's enumeration, set by the search
};

// Ranking predicate: true when a comes before b. A larger finite escore comes
// first; every finite escore comes before any non-finite one; when neither
// comes first by escore (equal, or both non-finite) the smaller ordem does.
// A strict total order, so every sorting method gives the same list.
bool CompareCandidates(const dadoCandidato* a, const dadoCandidato* b);

// The same order on the ranking values alone.
bool CompareRanking(double escoreA, std::int64_t ordemA, double escoreB, std::int64_t ordemB);
