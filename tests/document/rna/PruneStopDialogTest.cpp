// A started pruning run on a network of 10 inputs and 10 hidden units over
// 500 rows, stopped from its window: the run ends, the network is the one
// before the run and the window says the run was interrupted.
#include "document/rna/CPruneDlg.h"
#include "document/rna/NetworkLayout.h"
#include "core/model/dadoRNA.h"

#include "document/rna/RandomPruneJob.h"
#include "document/rna/RnaTestHelpers.h"
#include "support/ScriptedPrompt.h"
#include "support/TestApplication.h"
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

namespace {

PruneJob LargeJob()
{
    return RandomPruneJob({41, 10, 10, 500, [](int i) { return i % 3 == 0 ? -0.1 : 0.1; }, 50});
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
