#pragma once
// A pruning job on a network drawn at random, for the tests of the pruning
// window: weights in [-0.5, 0.5], inputs in [0.1, 0.9], and as target a fixed
// linear mix of the inputs.

#include "document/rna/CPruneDlg.h"
#include "document/rna/NetworkLayout.h"
#include "core/model/dadoRNA.h"

#include <random>

struct RandomPruneShape {
    unsigned seed;
    int inputs;
    int hidden;
    int rows;
    double (*coefficient)(int input); // of input i (1-based) in the target
    int maxiter;
};

inline PruneJob RandomPruneJob(const RandomPruneShape& shape)
{
    std::mt19937 gen(shape.seed);
    std::uniform_real_distribution<double> unit(0.1, 0.9), weight(-0.5, 0.5);
    PruneJob job;
    dadoRNA rna;
    rna.NEUROh = shape.hidden;
    rna.funcao = 3;
    rna.m_bRNA_linear_S = 1;
    job.layout = BuildNetLayout(rna);
    job.W1.ReSize(shape.hidden, shape.inputs + 1);
    job.W2.ReSize(1, shape.hidden + 1);
    for (int r = 1; r <= shape.hidden; ++r)
        for (int c = 1; c <= shape.inputs + 1; ++c)
            job.W1(r, c) = weight(gen);
    for (int c = 1; c <= shape.hidden + 1; ++c)
        job.W2(1, c) = weight(gen);
    job.PHI.ReSize(shape.inputs, shape.rows);
    job.Y.ReSize(1, shape.rows);
    for (int k = 1; k <= shape.rows; ++k) {
        double y = 0.0;
        for (int i = 1; i <= shape.inputs; ++i) {
            job.PHI(i, k) = unit(gen);
            y += shape.coefficient(i) * job.PHI(i, k);
        }
        job.Y(1, k) = y;
    }
    job.parms.maxiter = shape.maxiter;
    return job;
}
