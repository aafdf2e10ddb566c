// The document's one operation that makes a power the transformation of a
// variable in an equation: the record changes whole or not at all, then the
// rule of every model change follows (saved, every view told, the result
// panes refreshed), a failed save included.
//
// Figures: R's lm(log(y) ~ x1 + I(x2^1.8)) on the eight considered rows of
// the analysis fixture (its equation 1), and the elasticity of x2 as in
// OneVariableRefitTest.
#include "core/model/CDados_Ameldo.h"
#include "document/CAmeldoDoc.h"
#include "support/analysis/AnalysisFixture.h"
#include "support/document/DocumentTestHarness.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

class ApplyExponent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("modelo.ald"));
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        FillAnalysisFixture(h.doc->m_Modelo, h.doc->m_Dados);
        h.doc->SetPathName(m_path);
        m_before = h.doc->m_Modelo.m_RL;
        h.log.clear();
    }

    RefitStatus Apply(int position, double exponent)
    {
        const PowerChange change{position, exponent};
        return h.doc->ApplyExponent(0, std::span<const PowerChange>(&change, 1));
    }

    void ExpectTheRefit() const
    {
        const dadoRL& rl = h.doc->m_Modelo.m_RL;
        EXPECT_EQ(rl.EQ(1, 0), 0);
        EXPECT_EQ(rl.grau(1, 0), 1.8);
        EXPECT_NEAR(rl.b(1, 0), 0.00613407522848613, 1e-12);
        EXPECT_NEAR(rl.CorrReg(0), 0.989056035315459, 1e-12);
        EXPECT_NEAR(rl.crescEst(1, 0), 0.028635458021618671, 1e-12);
        EXPECT_NEAR(h.doc->m_Dados.m_Linhas[0]->m_ValoresEq(0), -0.0874212543045468, 1e-12);
        // The other equation and the selection are not this operation's.
        EXPECT_EQ(rl.NeSelec, m_before.NeSelec);
        EXPECT_EQ(rl.b.col(1), m_before.b.col(1));
    }

    std::string Write() const { return "write(" + m_path.toStdString() + ", newFile = false)"; }

    QTemporaryDir m_dir;
    QString m_path;
    DocumentTestHarness h;
    dadoRL m_before;
};

TEST_F(ApplyExponent, ThePowerBecomesTheModelsAndIsSaved)
{
    EXPECT_EQ(Apply(1, 1.8), RefitStatus::Stored);
    ExpectTheRefit();
    EXPECT_FALSE(h.doc->IsModified());
    // The rule of every change to the model: the save refills the panes.
    EXPECT_EQ(h.log, (CallLog{Write(), "hint 1 (sender null)", "send 32922", "send 32923", "send 32921",
                              "hint 2 (sender null)"}));
    h.log.clear();
    DocumentTestHarness::RunPosted();
    EXPECT_TRUE(h.log.empty());
}

TEST_F(ApplyExponent, AFailedSaveKeepsTheChangeModifiedAndShown)
{
    h.files->failWrites = true;
    h.prompt->ExpectMessage(InMemoryModelFileStore::WriteFailureText(m_path), UserPrompt::Answer::Ok);
    EXPECT_EQ(Apply(1, 1.8), RefitStatus::Stored);
    ExpectTheRefit();
    EXPECT_TRUE(h.doc->IsModified());
    // A failed save refills the panes as a good one does.
    EXPECT_EQ(h.log, (CallLog{Write(), "hint 2 (sender null)", "send 32922", "send 32923", "send 32921"}));
    h.log.clear();
    DocumentTestHarness::RunPosted();
    EXPECT_TRUE(h.log.empty());
}

TEST_F(ApplyExponent, ARefusedRefitChangesNothing)
{
    const struct {
        const char* name;
        int position;
        RefitStatus status;
    } cases[] = {
        {"not a position of the equation", 3, RefitStatus::BadModel},
        {"x1 constant: singular", 1, RefitStatus::Singular},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.status == RefitStatus::Singular)
            for (auto& row : h.doc->m_Dados.m_Linhas)
                row->m_Valores(0) = 5.0;
        EXPECT_EQ(Apply(c.position, 1.8), c.status);
        const dadoRL& rl = h.doc->m_Modelo.m_RL;
        EXPECT_EQ(rl.EQ, m_before.EQ);
        EXPECT_EQ(rl.grau, m_before.grau);
        EXPECT_EQ(rl.b, m_before.b);
        EXPECT_EQ(rl.crescEst, m_before.crescEst);
        EXPECT_FALSE(h.doc->IsModified());
        EXPECT_TRUE(h.log.empty());
    }
}

}  // namespace
