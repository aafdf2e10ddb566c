/*
 * Drives the properties command through an open document, with scripted dialogs and a log of
 * writes, hints and sent commands. Each test opens the old model, prepares the sheet's result and
 * queues how the dialog closes, all before the command is issued, then runs the posted work and
 * checks. The three outcomes covered are an accepted sheet, a cancelled one and one whose variable
 * list cannot be used.
 */
#include "CommandTestSupport.h"

#include "shell/CommandIds.h"
#include "shell/TraceLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ModelPropertiesCommand, RebuildsSavesAndRefreshesThePanes)
{
    // The trace goes to a folder of this test alone, so the files read at the end come from this
    // run.
    QTemporaryDir traces;
    ASSERT_TRUE(traces.isValid());
    SetTraceFolderForTesting(traces.path().toStdString());

    CommandHarness h;
    h.OpenOldModel();
    h.dialogs->propertiesResult = MainResult();
    h.prompt->ExpectDialog([](QDialog&) { return QDialog::Accepted; });
    h.doc->OnCommand(ID_MODELO_PROPRIEDADES);
    h.RunPosted();

    // The sheet was shown as the properties of this model.
    const PropertiesSheetRequest& request = h.dialogs->lastPropertiesRequest;
    EXPECT_EQ(request.look, 4);
    EXPECT_EQ(request.ident.m_Nome, L"Apartamentos");
    EXPECT_EQ(request.variaveis.Nome[4], L"Valor");
    EXPECT_EQ(request.senha.m_Texto, L"segredo-antigo");
    EXPECT_TRUE(request.senha.m_bProtegido);
    EXPECT_TRUE(request.senha.m_bLiberado);

    // The whole log is compared, so an extra write, a missing refresh or a changed order fails
    // here.
    EXPECT_EQ(h.log, (CallLog{"write(/modelos/apartamentos.ald, newFile = true)",
                              "hint 1 (sender null)", "send 32922", "send 32923", "send 32921",
                              "send 32922", "send 32923", "send 32921"}));
    EXPECT_FALSE(h.doc->IsModified());

    // The file holds the rebuilt model: Frente, Valor, Idade | Rua, Bairro.
    ASSERT_EQ(h.written.size(), 1u);
    const CommandHarness::Written& w = h.written.front();
    EXPECT_EQ(w.modelo.m_Ident.m_Nome, L"Apartamentos revistos");
    EXPECT_EQ(w.modelo.m_Senha.m_Texto, L"segredo-novo");
    // Of three rows, the second is marked as not considered, which leaves 2.
    EXPECT_EQ(w.modelo.m_RL.NdConsid, 2);
    EXPECT_EQ(w.modelo.m_RL.NvConsid, 2);
    EXPECT_EQ(w.modelo.m_RL.VarDep, -1);
    EXPECT_EQ(w.modelo.m_Opcoes.neModelos, 50);
    for (int calculado : {w.modelo.m_RL.Calculado, w.modelo.m_RNA.Calculado,
                          w.modelo.m_DEA.Calculado, w.modelo.m_RNL.Calculado})
        EXPECT_EQ(calculado, 0);
    ASSERT_EQ(w.linhas.size(), 3u);
    // The old row was (150, 10, 70000). Frente is new and gets 0, Valor brings 70000, Idade brings
    // 10, and the 150 of Area is gone.
    EXPECT_EQ(w.linhas[1].m_Valores, (Eigen::VectorXd(3) << 0, 70000, 10).finished());
    EXPECT_EQ(w.linhas[1].m_Textos, (std::vector<std::wstring>{L"B", L"Norte"}));
    EXPECT_TRUE(w.linhas[1].m_bNaoConsiderado);
    EXPECT_TRUE(w.linhas[2].m_bMarcado);
    ASSERT_EQ(w.linhasProj.size(), 1u);
    EXPECT_EQ(w.linhasProj[0].m_Valores, (Eigen::VectorXd(5) << 0, 0, 3, 0, 0).finished());

    // Neither password reached the trace.
    SetTraceFolderForTesting({});
    for (const QString& name : QDir(traces.path()).entryList(QDir::Files)) {
        QFile file(QDir(traces.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // Old and new password both begin with "segredo", so one search covers the two.
        EXPECT_FALSE(text.contains("segredo")) << name.toStdString();
    }
}

TEST(ModelPropertiesCommand, ACancelledSheetChangesNothing)
{
    CommandHarness h;
    h.OpenOldModel();
    // The result is a complete, usable one: what keeps it out of the model is the Rejected answer
    // below.
    h.dialogs->propertiesResult = MainResult();
    h.prompt->ExpectDialog([](QDialog&) { return QDialog::Rejected; });
    h.doc->OnCommand(ID_MODELO_PROPRIEDADES);
    h.RunPosted();

    EXPECT_TRUE(h.log.empty());
    EXPECT_EQ(h.doc->m_Modelo.m_Variaveis.Nome[0], L"Area");
    EXPECT_EQ(h.doc->m_Modelo.m_RL.Calculado, 1);
}

TEST(ModelPropertiesCommand, AnUnusableListIsReportedAndNothingIsSaved)
{
    CommandHarness h;
    h.OpenOldModel();
    h.dialogs->propertiesResult = MainResult();
    // This entry normally reads (2, 4). The old table has positions 0 to 4, so 9 points past its
    // end.
    h.dialogs->propertiesResult.lista[1] = {2, 9};
    h.prompt->ExpectDialog([](QDialog&) { return QDialog::Accepted; });
    h.prompt->ExpectMessage(
        QString::fromUtf8("A lista de variáveis do modelo é inconsistente; nada foi alterado."),
        UserPrompt::Answer::Ok);
    h.doc->OnCommand(ID_MODELO_PROPRIEDADES);
    h.RunPosted();

    EXPECT_EQ(h.prompt.Script().Records().back().icon, UserPrompt::Icon::Error);
    EXPECT_TRUE(h.log.empty());
    EXPECT_EQ(h.doc->m_Modelo.m_Variaveis.Nome[0], L"Area");
    EXPECT_FALSE(h.doc->IsModified());
}

} // namespace
