// Bagging and pruning with the real engine on the teacher model (16 rows, 2
// inputs, 2 hidden units): the result saved to the model file, opened again
// and evaluated gives what it gave before saving.
#include "document/rna/CBagginDlg.h"
#include "document/rna/CPruneDlg.h"
#include "document/rna/NetworkEvaluation.h"
#include "document/rna/SavedTeacherDocument.h"
#include "document/rna/commands/BaggingRNACommand.h"
#include "document/rna/commands/PodaRNACommand.h"

#include "document/rna/RnaTestHelpers.h"
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>

namespace {

// The tolerance is relative to the value before saving: an estimate of 1474 may move by about
// 1.5e-9, an estimate of 0 not at all. The margin absorbs the rounding of the numbers written to
// the workbook.
void ExpectSameEstimates(const Eigen::VectorXd& before, const Eigen::VectorXd& after)
{
    ASSERT_EQ(before.size(), after.size());
    // Two empty vectors would otherwise pass, since the loop would compare nothing.
    ASSERT_GT(before.size(), 0);
    for (Eigen::Index k = 0; k < before.size(); ++k)
        EXPECT_NEAR(after[k], before[k], 1e-12 * std::abs(before[k])) << "item " << k;
}

TEST(RealEngineRoundTrip, BaggedNetworksSavedAndReopenedGiveTheSameEstimates)
{
    SavedTeacherDocument t(std::make_unique<BaggingRNACommand>(TrainingEnvironment{kEngine, 20241217}));
    // The handler has to be queued before OnCommand, which opens the dialog it answers.
    t.h.prompt->ExpectDialog([](QDialog& dialog) {
        auto& d = static_cast<CBagginDlg&>(dialog);
        d.CountEdit()->setText(QStringLiteral("5"));
        d.EpochsEdit()->setText(QStringLiteral("100"));
        d.OnIniciar();
        EXPECT_TRUE(d.RunCompleted());
        return QDialog::Accepted;  // "Fechar" keeps and saves the ensemble
    });
    t.doc->OnCommand(BaggingRNACommand::kId);
    ASSERT_EQ(t.Rna().nRNAS, 5);
    ASSERT_EQ(t.doc->m_Dados.BuildNetworkMatrices(), 1);
    // A copy, so that the networks before and after saving get the very same inputs.
    const Eigen::MatrixXd items = t.doc->m_Dados.m_EntradaRNA;
    Eigen::VectorXd before;
    ASSERT_TRUE(ProjectBaggedNetworks(t.doc->m_Modelo, t.doc->m_Dados.m_PesosBagging, items, before,
                                      kEngine));

    // ReadBack points d at m, so m is declared first and outlives it.
    dadoModelo m;
    CDados_Ameldo d;
    ASSERT_TRUE(t.ReadBack(m, d));
    EXPECT_EQ(m.m_RNA.bagging, 1);
    EXPECT_EQ(m.m_RNA.nRNAS, 5);
    Eigen::VectorXd after;
    // Model and ensemble weights both come from the file here; only the inputs are carried over
    // from before.
    ASSERT_TRUE(ProjectBaggedNetworks(m, d.m_PesosBagging, items, after, kEngine));
    ExpectSameEstimates(before, after);
}

TEST(RealEngineRoundTrip, PrunedNetworkSavedAndReopenedGivesTheSameEstimates)
{
    SavedTeacherDocument t(std::make_unique<PodaRNACommand>(kEngine));
    t.h.prompt->ExpectDialog([](QDialog& dialog) {
        auto& d = static_cast<CPruneDlg&>(dialog);
        d.IterationsEdit()->setText(QStringLiteral("10"));
        d.OnIniciar();
        EXPECT_TRUE(d.Pruned());
        d.ChoiceRadio(1)->setChecked(true);  // least training error
        return QDialog::Accepted;             // "Aplicar"
    });
    t.doc->OnCommand(PodaRNACommand::kId);
    ASSERT_EQ(t.doc->m_Dados.BuildNetworkMatrices(), 1);
    const Eigen::MatrixXd items = t.doc->m_Dados.m_EntradaRNA;
    Eigen::VectorXd before;
    // Taken after "Aplicar", so these are the estimates of the network the dialog left in memory,
    // which the reopened file has to reproduce.
    ASSERT_TRUE(ProjectNetwork(t.doc->m_Modelo, items, before, kEngine));

    dadoModelo m;
    CDados_Ameldo d;
    ASSERT_TRUE(t.ReadBack(m, d));
    Eigen::VectorXd after;
    ASSERT_TRUE(ProjectNetwork(m, items, after, kEngine));
    ExpectSameEstimates(before, after);
}

}  // namespace
