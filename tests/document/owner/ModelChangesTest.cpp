// The document's one rule for a change of the model: the change is the
// model's at once, the file is written, and a failed save leaves the model
// modified after the writer's one message; the views learn that the model
// changed and, the save having failed, the panes are refilled as a save
// refills them.

#include "support/document/DocumentTestHarness.h"

#include "shell/CommandIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const QString kPath = QStringLiteral("/nonexistent/modelo.ald");

class ModelChanges : public ::testing::Test
{
protected:
    ModelChanges()
    {
        FillCalculatedModel(h.doc->m_Modelo, 3);
        h.doc->SetPathName(kPath);
    }

    DocumentTestHarness h;
};

TEST_F(ModelChanges, AnEquationChosenIsSavedOrLeftModifiedWithOneMessage)
{
    const std::string write = "write(" + kPath.toStdString() + ", newFile = true)";
    const std::string send = "send ";
    struct Case {
        bool fails;
        CallLog log;
    };
    const Case cases[] = {
        {false,
         {write, "hint 1 (sender null)", send + std::to_string(ID_PAINEL_DADOS_ATUALIZAR),
          send + std::to_string(ID_PAINEL_PLANILHA_ATUALIZAR), send + std::to_string(ID_PAINEL_RESULTADOS_ATUALIZAR),
          "hint 2 (sender null)"}},
        {true,
         {write, "hint 2 (sender null)", send + std::to_string(ID_PAINEL_DADOS_ATUALIZAR),
          send + std::to_string(ID_PAINEL_PLANILHA_ATUALIZAR),
          send + std::to_string(ID_PAINEL_RESULTADOS_ATUALIZAR)}},
    };
    int eq = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fails ? "failed save" : "save");
        h.files->failWrites = c.fails;
        if (c.fails)
            h.prompt->ExpectMessage(InMemoryModelFileStore::WriteFailureText(kPath), UserPrompt::Answer::Ok);
        h.log.clear();
        h.doc->SetModifiedFlag(false);
        ++eq;
        EXPECT_TRUE(h.doc->SelectEquation(eq));
        EXPECT_EQ(h.doc->m_Modelo.m_RL.NeSelec, eq);
        EXPECT_EQ(h.doc->IsModified(), c.fails);
        EXPECT_EQ(h.log, c.log);
        h.prompt->VerifyAllConsumed();
    }
}

TEST_F(ModelChanges, NoEquationOfTheModelChangesNothing)
{
    for (const int eq : {-1, 3}) {
        EXPECT_FALSE(h.doc->SelectEquation(eq)) << eq;
        EXPECT_EQ(h.doc->m_Modelo.m_RL.NeSelec, 0);
    }
    EXPECT_TRUE(h.log.empty());
    EXPECT_FALSE(h.doc->IsModified());
}

TEST_F(ModelChanges, TheModelsListChangesTheModelOnlyThroughTheDocument)
{
    // Cancelled, or the same equation applied: nothing written.
    h.dialogs->modelListChoice = 2;
    h.prompt->ExpectDialog([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(h.doc->ChooseEquation());
    h.dialogs->modelListChoice = 0;
    h.prompt->ExpectDialog([](QDialog&) { return int(QDialog::Accepted); });
    EXPECT_FALSE(h.doc->ChooseEquation());
    EXPECT_TRUE(h.files->writes.empty());
    EXPECT_EQ(h.doc->m_Modelo.m_RL.NeSelec, 0);

    h.dialogs->modelListChoice = 2;
    h.prompt->ExpectDialog([](QDialog&) { return int(QDialog::Accepted); });
    EXPECT_TRUE(h.doc->ChooseEquation());
    EXPECT_EQ(h.doc->m_Modelo.m_RL.NeSelec, 2);
    EXPECT_EQ(h.files->writes.size(), 1u);
    EXPECT_EQ(h.dialogs->lastModelListSelection, 0);
}

TEST_F(ModelChanges, RowsLeftOutInvalidateEveryFitAndAreSaved)
{
    dadoModelo& m = h.doc->m_Modelo;
    h.doc->m_Dados.SetModelo(&m, true, true);
    m.m_RNA.Calculado = 1;
    m.m_RNA.bagging = 1;
    m.m_DEA.Calculado = 1;
    m.m_RNL.Calculado = 1;
    // Rows already considered, or not rows of the data set: nothing.
    EXPECT_FALSE(h.doc->SetRowsConsidered({0, 9}, true));
    EXPECT_FALSE(h.doc->SetRowsConsidered({-1, 10}, false));
    EXPECT_TRUE(h.files->writes.empty());
    EXPECT_EQ(m.m_RL.Calculado, 1);

    EXPECT_TRUE(h.doc->SetRowsConsidered({2, 10, 5}, false));
    EXPECT_FALSE(h.doc->m_Dados.IsRowEnabled(2));
    EXPECT_FALSE(h.doc->m_Dados.IsRowEnabled(5));
    EXPECT_EQ(m.m_RL.NdConsid, 8);
    EXPECT_EQ((std::vector<int>{m.m_RL.Calculado, m.m_RNA.Calculado, m.m_RNA.bagging, m.m_DEA.Calculado,
                                m.m_RNL.Calculado}),
              (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(h.files->writes.size(), 1u);
    EXPECT_FALSE(h.doc->IsModified());
}

} // namespace
