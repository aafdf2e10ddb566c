// What the network windows tell while and after they run: the pruning
// progress bar and the reason a training could not be concluded.
#include "document/rna/CPruneDlg.h"
#include "document/rna/CRNAMsg.h"
#include "document/rna/NetworkLayout.h"
#include "document/rna/TeacherModel.h"
#include "document/rna/commands/TreinamentoRNACommand.h"
#include "document/rna/RandomPruneJob.h"
#include "core/model/dadoRNA.h"
#include "shell/TraceLog.h"

#include "support/ScriptedPrompt.h"
#include "support/TempEnvironmentGuard.h"
#include "support/TestApplication.h"
#include "support/document/DocumentTestHarness.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>

#include <vector>

namespace {

const QString kEngine = QStringLiteral(ALDRNA_FOLDER);

// A network of 4 inputs and 3 hidden units over 80 rows: 19 weights, pruned
// down to the engine's last two.
PruneJob SmallJob()
{
    return RandomPruneJob({7, 4, 3, 80, [](int i) { return i % 2 == 0 ? -0.2 : 0.3; }, 20});
}

} // namespace

// Empty before "Iniciar" (no busy animation), the share of the weights
// already removed while it runs, full once it has ended.
TEST(NetworkRuns, ThePruningBarShowsTheShareOfTheWorkDone)
{
    EnsureTestApplication();
    ScopedPrompt prompt;
    CPruneDlg d(SmallJob(), kEngine);
    auto* bar = d.findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_LT(bar->minimum(), bar->maximum()) << "a busy bar before the start";
    EXPECT_EQ(bar->value(), bar->minimum());

    // 4 x 3 + 1 x 4 weights (with the biases) at the first step, 2 at the
    // last: the share done after step n is (19 - n) / (19 - 2).
    std::vector<int> steps;
    std::vector<double> shares;
    QObject::connect(&d, &CPruneDlg::stepShown, &d, [&](int n) {
        steps.push_back(n);
        shares.push_back(double(bar->value() - bar->minimum()) / (bar->maximum() - bar->minimum()));
    });
    d.OnIniciar();
    ASSERT_TRUE(d.Pruned());
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps.front(), 19);
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_NEAR(shares[i], (19.0 - steps[i]) / 17.0, 1.0 / 17.0) << "step " << steps[i];
    EXPECT_EQ(shares.front(), 0.0);
    EXPECT_EQ(bar->value(), bar->maximum()) << "not full at the end";
}

// Batch backpropagation with a learning rate that makes the error grow
// without bound: the message keeps its words and says why, and the trace
// log holds the engine's figures.
TEST(NetworkRuns, ATrainingThatDivergesSaysWhyAndLeavesTheFiguresInTheTrace)
{
    TempEnvironmentGuard env;
    SetTraceFolderForTesting(env.TempPath().toStdString());
    {
        QTemporaryDir dir;
        DocumentTestHarness h;
        const QString path = dir.filePath(QStringLiteral("modelo.ald"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        teacher::Fill(h.doc->m_Modelo, h.doc->m_Dados);
        h.doc->SetPathName(path);
        h.doc->SetTitle(QStringLiteral("modelo.ald"));
        dadoRNA& rna = h.doc->m_Modelo.m_RNA;
        rna.metodo = 2;          // batch backpropagation
        rna.FatorConv = 100.0;   // the largest step the options take
        rna.k = 200;
        h.doc->RegisterCommand(std::make_unique<TreinamentoRNACommand>(TrainingEnvironment{kEngine, 0}));
        h.prompt->ExpectDialog([](QDialog&) { return QDialog::Accepted; });
        h.prompt->ExpectDialog([](QDialog& d) {
            static_cast<CRNAMsg&>(d).Start();
            return QDialog::Accepted;
        });
        h.prompt->ExpectMessage(QStringLiteral("Não foi possível concluir o treinamento!"), UserPrompt::Answer::Ok);
        h.doc->OnCommand(TreinamentoRNACommand::kId);
        ASSERT_FALSE(h.prompt->Records().empty());
        const QString message = h.prompt->Records().back().text;
        EXPECT_TRUE(message.startsWith(QStringLiteral("Não foi possível concluir o treinamento!"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("cresceu sem limite"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("outro algoritmo"))) << message.toStdString();
        // The options dialog's words, and a warning's icon.
        EXPECT_TRUE(message.contains(QStringLiteral(" épocas."))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("Taxa de Aprendizagem menor"))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("iterações"))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("convergência"))) << message.toStdString();
        EXPECT_EQ(h.prompt->Records().back().icon, UserPrompt::Icon::Warning);
        EXPECT_EQ(rna.Calculado, 0);
    }
    QFile trace(QDir(env.TempPath())
                    .filePath(QStringLiteral("ameldo_%1.txt").arg(QDate::currentDate().toString(Qt::ISODate))));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString log = QString::fromUtf8(trace.readAll());
    SetTraceFolderForTesting({});
    EXPECT_TRUE(log.contains(QStringLiteral("network training failed"))) << log.toStdString();
    for (const char* figure : {"method 2", "result 2", "passes ", "eta 100", "criterion "})
        EXPECT_TRUE(log.contains(QString::fromLatin1(figure))) << figure << " not in:\n" << log.toStdString();
}
