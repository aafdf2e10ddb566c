// A started pruning run on a network of 10 inputs and 10 hidden units over
// 500 rows, stopped from its window: the run ends, the network is the one
// before the run and the window says the run was interrupted.
#include "document/rna/CPruneDlg.h"
#include "document/rna/NetworkLayout.h"
#include "model/dadoRNA.h"

#include "document/rna/RnaTestHelpers.h"
#include "support/ScriptedPrompt.h"
#include "support/TestApplication.h"
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <random>

namespace {

PruneJob LargeJob()
{
    std::mt19937 gen(41);
    std::uniform_real_distribution<double> unit(0.1, 0.9), weight(-0.5, 0.5);
    constexpr int kInputs = 10, kHidden = 10, kRows = 500;
    PruneJob job;
    dadoRNA rna;
    rna.NEUROh = kHidden;
    rna.funcao = 3;
    rna.m_bRNA_linear_S = 1;
    job.layout = BuildNetLayout(rna);
    job.W1.ReSize(kHidden, kInputs + 1);
    job.W2.ReSize(1, kHidden + 1);
    for (int r = 1; r <= kHidden; ++r)
        for (int c = 1; c <= kInputs + 1; ++c)
            job.W1(r, c) = weight(gen);
    for (int c = 1; c <= kHidden + 1; ++c)
        job.W2(1, c) = weight(gen);
    job.PHI.ReSize(kInputs, kRows);
    job.Y.ReSize(1, kRows);
    for (int k = 1; k <= kRows; ++k) {
        double y = 0.0;
        for (int i = 1; i <= kInputs; ++i) {
            job.PHI(i, k) = unit(gen);
            y += (i % 3 == 0 ? -0.1 : 0.1) * job.PHI(i, k);
        }
        job.Y(1, k) = y;
    }
    job.parms.maxiter = 50;
    return job;
}

TEST(PruneStop, StopFromTheWindowKeepsTheNetworkAndSaysSo)
{
    EnsureTestApplication();
    ScopedPrompt prompt;
    prompt->ExpectMessage(QStringLiteral("A poda foi interrompida; a rede não foi alterada."),
                          UserPrompt::Answer::Ok);
    PruneJob job = LargeJob();
    const Eigen::MatrixXd w1 = ToEigen(job.W1), w2 = ToEigen(job.W2);
    CPruneDlg d(std::move(job), kEngine);
    d.IterationsEdit()->setText(QStringLiteral("50"));
    QElapsedTimer sinceStop;
    // The stop is pressed once the first network was measured and shown.
    QObject::connect(&d, &CPruneDlg::stepShown, &d, [&](int) {
        if (!sinceStop.isValid()) {
            sinceStop.start();
            d.RequestStop();
        }
    });
    d.OnIniciar();
    std::printf("pruning 10 x 10, 500 rows: stopped %lld ms after the request\n",
                static_cast<long long>(sinceStop.elapsed()));
    EXPECT_TRUE(d.Interrupted());
    EXPECT_FALSE(d.Pruned());
    EXPECT_FALSE(d.Running());
    EXPECT_EQ(d.StepsShown(), 1);
    EXPECT_TRUE(Bitwise(ToEigen(d.W1()), w1));
    EXPECT_TRUE(Bitwise(ToEigen(d.W2()), w2));
    EXPECT_TRUE(d.IniciarButton()->isEnabled());
}

// Esc (or the close box) during the run stops it too, and the window closes
// once the engine has returned.
TEST(PruneStop, EscDuringTheRunStopsItAndClosesTheWindow)
{
    EnsureTestApplication();
    ScopedPrompt prompt;
    prompt->ExpectMessage(QStringLiteral("A poda foi interrompida; a rede não foi alterada."),
                          UserPrompt::Answer::Ok);
    PruneJob job = LargeJob();
    const Eigen::MatrixXd w1 = ToEigen(job.W1);
    CPruneDlg d(std::move(job), kEngine);
    QObject::connect(&d, &CPruneDlg::stepShown, &d, [&](int) { d.reject(); });
    d.OnIniciar();
    EXPECT_TRUE(d.Interrupted());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(Bitwise(ToEigen(d.W1()), w1));
}

}  // namespace
