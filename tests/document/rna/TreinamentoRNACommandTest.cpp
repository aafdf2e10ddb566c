/*
 * Runs the training command and its options dialog on a document filled from the teacher model,
 * with the user's answers scripted beforehand. A test queues the dialogs and messages it expects,
 * issues the command or drives the dialog itself, and then compares the call log, the prompt
 * records and the dadoRNA fields. The cases follow the command along its path: stops before the
 * options dialog, the dialog being closed, an engine that cannot be loaded or fails, and a
 * training that ends with a save.
 */
#include "document/rna/commands/TreinamentoRNACommand.h"

#include "document/rna/CRNAMsg.h"
#include "document/rna/CTreinamentoRNADlg.h"
#include "document/rna/TeacherModel.h"
#include "support/document/DocumentTestHarness.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

using Answer = UserPrompt::Answer;

// A document holding the teacher model under a file path, with the command
// registered on the engine of folder.
struct TrainingDocument {
    // Declared before h and so destroyed after it: the document is gone before its folder is
    // removed.
    QTemporaryDir dir;
    QString path;
    DocumentTestHarness h;

    explicit TrainingDocument(const QString& folder = QStringLiteral(ALDRNA_FOLDER))
    {
        path = dir.filePath(QStringLiteral("modelo.ald"));
        QFile file(path);
        // Opening for writing creates an empty modelo.ald. EXPECT is used because GoogleTest's
        // ASSERT macros return from the function and cannot stand in a constructor.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        teacher::Fill(h.doc->m_Modelo, h.doc->m_Dados);
        h.doc->SetPathName(path);
        h.doc->SetTitle(QStringLiteral("modelo.ald"));
        h.doc->RegisterCommand(
            std::make_unique<TreinamentoRNACommand>(TrainingEnvironment{folder, 0}));
    }
    // Returns a reference, so tests change the document's own model through it.
    dadoRNA& Rna() { return h.doc->m_Modelo.m_RNA; }
    void ExpectOptions(int result)
    {
        // result is captured by value because the lambda runs later, after ExpectOptions has
        // returned. The title check fails the test if some other dialog uses up this answer.
        h.prompt->ExpectDialog([result](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Treinamento RNA"));
            return result;
        });
    }
    void ExpectProgress()
    {
        h.prompt->ExpectDialog([](QDialog& d) {
            // The cast is unchecked, so this script must be the one that meets the progress
            // dialog: queue it after ExpectOptions.
            static_cast<CRNAMsg&>(d).Start();
            return QDialog::Accepted;
        });
    }
};

TEST(TreinamentoRNACommand, UnchangedSettingsTrainAndTheSaveAloneFollows)
{
    TrainingDocument t;
    t.ExpectOptions(QDialog::Accepted);
    t.ExpectProgress();
    t.h.doc->OnCommand(TreinamentoRNACommand::kId);
    const std::string write = "write(" + t.path.toStdString() + ", newFile = false)";
    // The whole log is compared, so an extra, missing or reordered call fails: one write to the
    // same path, then the hint, then the three sends.
    EXPECT_EQ(t.h.log, (CallLog{write, "hint 1 (sender null)", "send 32922", "send 32923",
                                "send 32921"}));
    EXPECT_FALSE(t.h.doc->IsModified());
    EXPECT_EQ(t.Rna().Calculado, 2);
    EXPECT_LT(t.Rna().k, 300);
    EXPECT_LT(t.Rna().ep, 1e-10);
    // Continued from the stored weights: the dialog kept Aleatoria 0.
    EXPECT_EQ(t.Rna().Aleatoria, 0);
}

TEST(TreinamentoRNACommand, RefusalsAndFailures)
{
    {
        TrainingDocument t;  // no enabled dependent
        // -1 stands for no dependent variable.
        t.h.doc->m_Modelo.m_RL.VarDep = -1;
        t.h.prompt->ExpectMessage(QStringLiteral("A variável dependente não está habilitada !"),
                                  Answer::Ok);
        t.h.doc->OnCommand(TreinamentoRNACommand::kId);
        EXPECT_TRUE(t.h.log.empty());
    }
    {
        TrainingDocument t;  // Z enabled and constant: no dialog
        t.h.doc->m_Modelo.m_Variaveis.Habilitada[1] = 1;
        // Raised from 3 to 4 to agree with the variable just enabled.
        t.h.doc->m_Modelo.m_RL.NvConsid = 4;
        t.h.prompt->ExpectMessage(QStringLiteral("A variável Z é constante!"), Answer::Ok);
        t.h.doc->OnCommand(TreinamentoRNACommand::kId);
        // The refusal leaves the earlier training in place.
        EXPECT_EQ(t.Rna().Calculado, 2);
    }
    {
        TrainingDocument t;  // "Fechar": the opening writes stay, nothing else
        // Above the accepted maximum of 100, so the opening replaces it with 5, and that stays
        // even though the dialog is rejected. The document is still not marked as modified.
        t.Rna().NEUROh = 150;
        t.Rna().W1.setZero(5, 3);  // keeps the stored shape check honest
        t.ExpectOptions(QDialog::Rejected);
        t.h.doc->OnCommand(TreinamentoRNACommand::kId);
        EXPECT_EQ(t.Rna().NEUROh, 5);
        EXPECT_EQ(t.Rna().Calculado, 2);
        EXPECT_FALSE(t.h.doc->IsModified());
        EXPECT_TRUE(t.h.log.empty());
    }
    {
        QTemporaryDir empty;  // no engine in the program folder
        TrainingDocument t(empty.path());
        // A copy, taken before the command, to show that the weights survive the failure although
        // Calculado drops to 0.
        const Eigen::MatrixXd w1 = t.Rna().W1;
        t.ExpectOptions(QDialog::Accepted);
        // Two messages are expected, first the library's and then the command's. No progress
        // dialog is queued, as the run does not get that far.
        t.h.prompt->ExpectMessage(
            QString::fromUtf8("Não foi possível carregar a biblioteca libaldRNA.so!"), Answer::Ok);
        t.h.prompt->ExpectMessage(QString::fromUtf8("Não foi possível concluir o treinamento!"),
                                  Answer::Ok);
        t.h.doc->OnCommand(TreinamentoRNACommand::kId);
        EXPECT_EQ(t.Rna().Calculado, 0);
        EXPECT_EQ(t.Rna().bagging, 0);
        EXPECT_EQ(t.Rna().W1, w1);
        EXPECT_TRUE(t.h.files->writes.empty());
    }
    {
        // An engine whose training fails: the command's message alone.
        TrainingDocument t(QStringLiteral(STAND_IN_FOLDER "/failing"));
        const Eigen::MatrixXd w1 = t.Rna().W1;
        t.ExpectOptions(QDialog::Accepted);
        t.ExpectProgress();
        t.h.prompt->ExpectMessage(QString::fromUtf8("Não foi possível concluir o treinamento!"),
                                  Answer::Ok);
        t.h.doc->OnCommand(TreinamentoRNACommand::kId);
        // The options dialog, the progress dialog and one message. The message about loading the
        // library does not appear here.
        EXPECT_EQ(t.h.prompt->Records().size(), 3u);
        EXPECT_EQ(t.Rna().Calculado, 0);
        EXPECT_EQ(t.Rna().W1, w1);
        EXPECT_TRUE(t.h.files->writes.empty());
    }
}

// X2 disabled (NvConsid 2) and only the last `keep` rows considered.
void KeepTwoVariablesAndRows(TrainingDocument& t, int keep)
{
    dadoModelo& m = t.h.doc->m_Modelo;
    // Habilitada and NvConsid are set by hand and must change together; for the rows, DisableRow
    // keeps NdConsid in step.
    m.m_Variaveis.Habilitada[2] = 0;
    m.m_RL.NvConsid = 2;
    // With keep = 3, rows 0 to kRows - 4 are disabled.
    for (int r = 0; r < teacher::kRows - keep; ++r)
        t.h.doc->m_Dados.DisableRow(static_cast<unsigned>(r));
    // A failure here leaves only this helper; the calling test goes on.
    ASSERT_EQ(m.m_RL.NdConsid, keep);
}

TEST(TreinamentoRNACommand, StopsBeforeTheDialogWhenLockedTooSmallOrNotSaved)
{
    {
        TrainingDocument t;  // locked: 147 and nothing else
        dadoSenha& senha = t.h.doc->m_Modelo.m_Senha;
        // The model counts as locked when it is protected and not released, so both flags are set.
        senha.m_bProtegido = true;
        senha.m_Tipo = 1;
        senha.m_bLiberado = false;
        t.h.prompt->ExpectMessage(QStringLiteral("Modelo protegido por senha !"), Answer::Ok);
        t.h.doc->OnCommand(TreinamentoRNACommand::kId);
        EXPECT_EQ(t.h.prompt->Records().size(), 1u);
        EXPECT_TRUE(t.h.log.empty());
        EXPECT_EQ(t.Rna().Calculado, 2);
    }
    {
        TrainingDocument t;  // two variables and two rows: 510
        // Two rows are refused and the three rows of the next block pass, which fixes the limit
        // for two variables.
        KeepTwoVariablesAndRows(t, 2);
        t.h.prompt->ExpectMessage(
            QString::fromUtf8(
                "Total de dados ou variáveis habilitadas insuficiente para esta operação!"),
            Answer::Ok);
        t.h.doc->OnCommand(TreinamentoRNACommand::kId);
        ASSERT_EQ(t.h.prompt->Records().size(), 1u);
        EXPECT_EQ(t.h.prompt->Records().front().icon, UserPrompt::Icon::Error);
        EXPECT_TRUE(t.h.log.empty());
    }
    {
        // Two variables and three rows pass the size check; "Cancelar" at
        // the save prompt then stops without a word.
        TrainingDocument t;
        KeepTwoVariablesAndRows(t, 3);
        t.h.doc->SetModifiedFlag(true);
        t.h.prompt->ExpectMessage(QString::fromUtf8("Salvar alterações"), Answer::Cancel);
        t.h.doc->OnCommand(TreinamentoRNACommand::kId);
        // A single record shows that the options dialog did not open after "Cancelar". The changes
        // stay marked as unsaved.
        EXPECT_EQ(t.h.prompt->Records().size(), 1u);
        EXPECT_TRUE(t.h.log.empty());
        EXPECT_TRUE(t.h.doc->IsModified());
        EXPECT_EQ(t.Rna().Calculado, 2);
    }
}

TEST(TrainingOptionsDialog, OpeningOfATrainedModelAndWhatIniciarStores)
{
    TrainingDocument t;
    // funcao 0 and metodo 9 are out of range, so the dialog shows choice 1 for both, and accept()
    // then stores 1.
    t.Rna().funcao = 0;
    t.Rna().metodo = 9;
    t.Rna().m_bRNA_DEA = 1;
    CTreinamentoRNADlg dlg(*t.h.doc);
    EXPECT_FALSE(dlg.RandomBox()->isChecked());
    EXPECT_TRUE(dlg.RandomBox()->isEnabled());
    EXPECT_FALSE(dlg.HiddenEdit()->isEnabled());
    // Ticking the box unlocks the hidden edit, and it is also why Aleatoria is 1 after accept().
    dlg.RandomBox()->setChecked(true);
    EXPECT_TRUE(dlg.HiddenEdit()->isEnabled());
    EXPECT_TRUE(dlg.FunctionRadio(1)->isChecked());
    EXPECT_TRUE(dlg.MethodRadio(1)->isChecked());
    EXPECT_FALSE(dlg.EnvelopeRadio()->isEnabled());
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(t.Rna().funcao, 1);
    EXPECT_EQ(t.Rna().metodo, 1);
    EXPECT_EQ(t.Rna().m_bRNA_DEA, 0);
    EXPECT_EQ(t.Rna().Aleatoria, 1);
    EXPECT_EQ(t.Rna().FatorConv, 0.01);
    EXPECT_EQ(t.Rna().Momentum_RNA, 0.9);
    EXPECT_TRUE(t.h.doc->IsModified());
}

TEST(TrainingOptionsDialog, RefusedValueKeepsTheDialogOpenWithAWarning)
{
    TrainingDocument t;
    CTreinamentoRNADlg dlg(*t.h.doc);
    dlg.EpochsEdit()->setText(QString());
    t.h.prompt->ExpectMessage(QString::fromUtf8("O número de épocas deve ser superior a 1!"),
                              Answer::Ok);
    dlg.accept();
    // A new QDialog already has the result Rejected, so the test can only ask that it is not
    // Accepted.
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(t.h.prompt->Records().back().icon, UserPrompt::Icon::Warning);
    EXPECT_FALSE(t.h.doc->IsModified());
}

}  // namespace
