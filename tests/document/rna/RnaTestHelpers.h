#pragma once
// Helpers shared by the network test files (they are also compiled as one batch).

#include "document/rna/TrainNetwork.h"

#include <Eigen/Core>
#include <newmat/newmat.h>

#include <QString>

#include <cstring>

// The built engine, with a fixed seed (0: the engine's own choice).
inline TrainingEnvironment Engine(unsigned seed = 0)
{
    return {QStringLiteral(ALDRNA_FOLDER), seed};
}

inline const QString kEngine = QStringLiteral(ALDRNA_FOLDER);

// The folder of one of the ensemble stand-in engines.
inline QString EnsembleStandIn(const char* kind)
{
    return QStringLiteral(STAND_IN_FOLDER "/ensemble_%1").arg(QLatin1String(kind));
}

inline Eigen::MatrixXd ToEigen(const NEWMAT::Matrix& m)
{
    Eigen::MatrixXd out(m.Nrows(), m.Ncols());
    for (int r = 1; r <= m.Nrows(); ++r)
        for (int c = 1; c <= m.Ncols(); ++c)
            out(r - 1, c - 1) = m(r, c);
    return out;
}

inline bool Bitwise(const Eigen::MatrixXd& a, const Eigen::MatrixXd& b)
{
    return a.rows() == b.rows() && a.cols() == b.cols() &&
           std::memcmp(a.data(), b.data(), sizeof(double) * a.size()) == 0;
}
