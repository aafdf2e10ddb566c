/*
 * Trains the teacher model through TrainNetwork with the progress window played by a script. The
 * script starts the worker, each engine call comes back as progressShown, and the results end up
 * in the model and in PI. The dialog has to be queued before TrainNetwork is called, because that
 * call runs it.
 */
#include "document/rna/CRNAMsg.h"

#include "document/rna/TeacherModel.h"
#include "support/ScriptedPrompt.h"

#include "document/rna/RnaTestHelpers.h"
#include <gtest/gtest.h>

#include <QPushButton>

#include <vector>

namespace {

// The progress window as the prompt would show it: the script starts it,
// and it returns once the worker has ended.
void ExpectProgressWindow(ScopedPrompt& prompt)
{
    prompt->ExpectDialog([](QDialog& d) {
        static_cast<CRNAMsg&>(d).Start();
        return QDialog::Accepted;
    });
}

TEST(ProgressWindow, ShowsEveryCallAndTheBridgeStoresTheLast)
{
    teacher::Model m;
    ScopedPrompt prompt;
    ExpectProgressWindow(prompt);
    CRNAMsg dialog;
    std::vector<int> shown;
    QObject::connect(&dialog, &CRNAMsg::progressShown, [&](int it) { shown.push_back(it); });
    NEWMAT::Matrix W1, W2;
    NEWMAT::ColumnVector PI;
    ASSERT_TRUE(TrainNetwork(&dialog, &m.modelo, &m.dados, W1, W2, PI, Engine()));
    EXPECT_EQ(prompt->Records().front().text, QStringLiteral("Processo de Treinamento"));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(m.modelo.m_RNA.k, static_cast<int>(shown.size()));
    EXPECT_EQ(dialog.EpochText(), QString::number(shown.back()));
    // NEWMAT vectors start at 1, so this index is the last entry, the criterion of the final
    // epoch.
    EXPECT_EQ(m.modelo.m_RNA.ep, PI(PI.Nrows()));
    EXPECT_LT(m.modelo.m_RNA.ep, 1e-10);
    EXPECT_EQ(m.modelo.m_RNA.Calculado, 2);
}

TEST(ProgressWindow, FinalizarPressedWhileCallThreeIsShownStopsAfterFour)
{
    teacher::Model m;
    ScopedPrompt prompt;
    ExpectProgressWindow(prompt);
    CRNAMsg dialog;
    int calls = 0;
    QObject::connect(&dialog, &CRNAMsg::progressShown, [&](int it) {
        ++calls;
        // The click is handled while call 3 is being shown. One more call still arrives before the
        // engine stops, hence 4 for the count, for k and for the length of PI.
        if (it == 3)
            dialog.FinalizarButton()->click();
    });
    NEWMAT::Matrix W1, W2;
    NEWMAT::ColumnVector PI;
    ASSERT_TRUE(TrainNetwork(&dialog, &m.modelo, &m.dados, W1, W2, PI, Engine()));
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(m.modelo.m_RNA.k, 4);
    ASSERT_EQ(PI.Nrows(), 4);
    EXPECT_EQ(m.modelo.m_RNA.ep, PI(4));
    EXPECT_EQ(m.modelo.m_RNA.Calculado, 2);
}

TEST(ProgressWindow, AWindowNeverShownIsNoTraining)
{
    teacher::Model m;
    ScopedPrompt prompt;
    // This script returns without calling Start, so no worker runs and the model must stay marked
    // as not calculated.
    prompt->ExpectDialog([](QDialog&) { return QDialog::Rejected; });
    CRNAMsg dialog;
    NEWMAT::Matrix W1, W2;
    NEWMAT::ColumnVector PI;
    EXPECT_FALSE(TrainNetwork(&dialog, &m.modelo, &m.dados, W1, W2, PI, Engine()));
    EXPECT_EQ(m.modelo.m_RNA.Calculado, 0);
}

}  // namespace
