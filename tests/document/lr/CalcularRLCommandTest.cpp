// The command's ways out: every one that stores no results leaves the model
// as the command found it.
#include "LrDocument.h"
#include "LrFixture.h"

#include "shell/CommandIds.h"
#include "document/CFitRLDlg.h"
#include "document/FitRLOptionsModel.h"
#include "kit/MarkupLabel.h"
#include "support/document/TestFrame.h"

#include <QDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Answer = UserPrompt::Answer;
using lrtest::LrDocument;
using lrtest::SameModel;
using lrtest::Snapshot;

// Choices that change the record and the variable order: Frente enabled,
// 20 models, Area in logarithm.
void ScriptChanges(LrDocument& d)
{
    d.prompt->ExpectDialog([](QDialog& dialog) {
        auto& o = dynamic_cast<CFitRLDlg&>(dialog).Options();
        // These choices give the command something to undo. Without them, the unchanged-model
        // checks would pass even if the dialog's options were never rolled back.
        o.rows[3].independent = true;
        o.rows[1].transformacao = 3;
        o.numeroModelos.current = 20;
        return QDialog::Accepted;
    });
}

bool Has(const std::vector<std::string>& points, const std::string& point)
{
    return std::find(points.begin(), points.end(), point) != points.end();
}

// Returns the command's checkpoints that follow the first occurrence of last, leaving out the
// dialog's own "#RLDLG" entries. A missing marker gives an empty list, the same as a marker with
// nothing after it.
std::vector<std::string> After(const std::vector<std::string>& points, const std::string& last)
{
    const auto at = std::find(points.begin(), points.end(), last);
    std::vector<std::string> rest;
    // at + 1 is formed just when the marker was found, because stepping past end() is undefined.
    for (auto it = at == points.end() ? at : at + 1; it != points.end(); ++it)
        if (it->rfind("#RL", 0) == 0 && it->rfind("#RLDLG", 0) != 0)
            rest.push_back(*it);
    return rest;
}

TEST(LrCommandFailures, MissingLibrary)
{
    QTemporaryDir empty;
    LrDocument d(empty.path());
    ASSERT_TRUE(d.OpenHouses());
    // Taken after opening and before the command, so it holds the state that a failed run has to
    // restore.
    const Snapshot before(d.doc->m_Modelo, d.doc->m_Dados);
    ScriptChanges(d);
    d.prompt->ExpectMessage(QString::fromUtf8("Não foi possível carregar a biblioteca libaldCalcular.so!"),
                            Answer::Ok);
    d.doc->OnCommand(ID_RL_CALCULAR);
    EXPECT_TRUE(SameModel(before, d.doc->m_Modelo, d.doc->m_Dados));
    EXPECT_FALSE(d.doc->IsModified());
    EXPECT_TRUE(d.log.empty());
    const std::vector<std::string> points = d.CheckPoints();
    // The last checkpoint tells how far the run got. A library that cannot be loaded stops it at
    // #RL07, one without the routine at #RL08, and a failed search ends with #RL09.
    EXPECT_EQ(After(points, "#RL04"), (std::vector<std::string>{"#RL05", "#RL06", "#RL07"}));
}

TEST(LrCommandFailures, LibraryWithoutTheExport)
{
    LrDocument d(lrtest::NoExportLibraryFolder());
    ASSERT_TRUE(d.OpenHouses());
    const Snapshot before(d.doc->m_Modelo, d.doc->m_Dados);
    ScriptChanges(d);
    d.prompt->ExpectMessage(QString::fromUtf8("Não foi possível executar a rotina de cálculo !"),
                            Answer::Ok);
    d.doc->OnCommand(ID_RL_CALCULAR);
    EXPECT_TRUE(SameModel(before, d.doc->m_Modelo, d.doc->m_Dados));
    EXPECT_FALSE(d.doc->IsModified());
    EXPECT_EQ(After(d.CheckPoints(), "#RL04"),
              (std::vector<std::string>{"#RL05", "#RL06", "#RL07", "#RL08"}));
}

TEST(LrCommandFailures, FailedSearchThatScribbledIsUndone)
{
    LrDocument d(lrtest::FakeLibraryFolder());
    ASSERT_TRUE(d.OpenHouses());
    const Snapshot before(d.doc->m_Modelo, d.doc->m_Dados);
    ScriptChanges(d);
    d.doc->OnCommand(ID_RL_CALCULAR);  // no message of the command's own
    EXPECT_TRUE(SameModel(before, d.doc->m_Modelo, d.doc->m_Dados));
    EXPECT_FALSE(d.doc->IsModified());
    EXPECT_TRUE(d.log.empty());
    // #RL09 marks the failed search; a successful run writes #RL10 and no #RL09.
    EXPECT_EQ(After(d.CheckPoints(), "#RL04"),
              (std::vector<std::string>{"#RL05", "#RL06", "#RL07", "#RL08", "#RL09"}));
}

TEST(LrCommandFailures, InconsistentModelIsRefusedBeforeTheLibrary)
{
    LrDocument d(lrtest::RealLibraryFolder());
    ASSERT_TRUE(d.OpenHouses());
    // Leaves the projection row with fewer values than the model has numeric variables. It is done
    // before the snapshot, so the comparison expects this damage to remain and nothing else to
    // change.
    d.doc->m_Dados.m_LinhasProj[0]->m_Valores.conservativeResize(2);
    const Snapshot before(d.doc->m_Modelo, d.doc->m_Dados);
    ScriptChanges(d);
    d.prompt->ExpectMessage(QString::fromUtf8(
                                "A variável dependente não é uma variável numérica ou o modelo "
                                "está inconsistente. Verifique as propriedades do modelo."),
                            Answer::Ok);
    d.doc->OnCommand(ID_RL_CALCULAR);
    EXPECT_EQ(d.prompt->Records().back().icon, UserPrompt::Icon::Error);
    EXPECT_TRUE(SameModel(before, d.doc->m_Modelo, d.doc->m_Dados));
    // Stopping at #RL05 shows that the refusal comes before the loading steps #RL06 and #RL07.
    EXPECT_EQ(After(d.CheckPoints(), "#RL04"), (std::vector<std::string>{"#RL05"}));
}

// Gives Idade, the third numeric value of a row, the same value 5 in every data row, so it has no
// variation to fit. Passed to OpenHouses to alter the data before the document opens.
void ConstantIdade(dadoModelo&, CDados_Ameldo& dados)
{
    for (auto& row : dados.m_Linhas)
        row->m_Valores(2) = 5;
}

TEST(LrCommandFailures, FecharAfterAFailedDataCheckWritesNothing)
{
    LrDocument d(lrtest::RealLibraryFolder());
    ASSERT_TRUE(d.OpenHouses(ConstantIdade));
    const Snapshot before(d.doc->m_Modelo, d.doc->m_Dados);
    QString shown;
    d.prompt->ExpectDialog([&shown](QDialog& dialog) {
        auto& dlg = dynamic_cast<CFitRLDlg&>(dialog);
        dlg.Options().numeroModelos.current = 20;
        dlg.Options().rows[3].independent = true;
        // accept() runs the dialog's data check, which fails and leaves the dialog open with its
        // message. The text is copied out now because the dialog is gone once the command returns.
        dlg.accept();  // "Calcular": Idade is constant
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        shown = dlg.MessageText()->Text();
        return QDialog::Rejected;  // "Fechar"
    });
    d.doc->OnCommand(ID_RL_CALCULAR);
    EXPECT_EQ(shown, QString::fromUtf8("A variável Idade é constante!"));
    EXPECT_TRUE(SameModel(before, d.doc->m_Modelo, d.doc->m_Dados));
    // #RL05 follows an accepted dialog, so nothing may come after #RL04 when it is closed with
    // "Fechar".
    EXPECT_TRUE(After(d.CheckPoints(), "#RL04").empty());
    EXPECT_TRUE(d.log.empty());
}

TEST(LrCommandFrame, LockedModelGetsOnlyTheMessage)
{
    LrDocument d(lrtest::RealLibraryFolder());
    ASSERT_TRUE(d.OpenHouses());
    // Both flags matter: the model is protected and has not been released with its password. The
    // command must stop before #RL02, with the message as its sole prompt.
    d.doc->m_Modelo.m_Senha.m_bProtegido = true;
    d.doc->m_Modelo.m_Senha.m_bLiberado = false;
    d.prompt->ExpectMessage(QStringLiteral("Modelo protegido por senha !"), Answer::Ok);
    d.doc->OnCommand(ID_RL_CALCULAR);
    EXPECT_EQ(d.prompt->Records().size(), 1u);
    EXPECT_FALSE(Has(d.CheckPoints(), "#RL02"));
}

TEST(LrCommandFrame, SizeCheck)
{
    struct Case {
        int k, n;
        bool refused;
    };
    // Two variables are refused with two rows and pass with three; one variable is refused even
    // with five rows. Each case opens its own document, because the counts are overwritten in the
    // loaded model.
    for (const Case c : {Case{2, 2, true}, Case{1, 5, true}, Case{2, 3, false}}) {
        LrDocument d(lrtest::RealLibraryFolder());
        ASSERT_TRUE(d.OpenHouses());
        d.doc->m_Modelo.m_RL.NvConsid = c.k;
        d.doc->m_Modelo.m_RL.NdConsid = c.n;
        if (c.refused)
            d.prompt->ExpectMessage(QString::fromUtf8("Total de dados ou variáveis habilitadas"),
                                    Answer::Ok);
        else
            d.prompt->ExpectDialog([](QDialog&) { return QDialog::Rejected; });
        d.doc->OnCommand(ID_RL_CALCULAR);
        // The size check comes before #RL04, so that checkpoint is present exactly when the case
        // was not refused.
        EXPECT_EQ(Has(d.CheckPoints(), "#RL04"), !c.refused) << c.k << " " << c.n;
    }
}

TEST(LrCommandFrame, ProjectionThatStaysOpenStopsSilently)
{
    LrDocument d(lrtest::RealLibraryFolder());
    ASSERT_TRUE(d.OpenHouses());
    ASSERT_TRUE(d.doc->OpenWindow(WindowKind::Projecao));
    // The frame refuses to close, so the command has to give up before #RL03, without a prompt and
    // with the window still open.
    static_cast<TestFrame*>(d.doc->WindowMember(WindowKind::Projecao).data())->refuseClose = true;
    d.doc->OnCommand(ID_RL_CALCULAR);
    EXPECT_TRUE(d.doc->IsWindowOpen(WindowKind::Projecao));
    EXPECT_TRUE(d.prompt->Records().empty());
    EXPECT_FALSE(Has(d.CheckPoints(), "#RL03"));
    // Lifts the refusal before the document is destroyed at the end of the test.
    static_cast<TestFrame*>(d.doc->WindowMember(WindowKind::Projecao).data())->refuseClose = false;
}

TEST(LrCommandFrame, CancelledSavePromptStopsSilently)
{
    LrDocument d(lrtest::RealLibraryFolder());
    ASSERT_TRUE(d.OpenHouses());
    // An unsaved change makes the command ask about saving first. Cancel must end it before #RL04
    // and leave the document marked as modified.
    d.doc->SetModifiedFlag(true);
    d.prompt->ExpectMessage(QString::fromUtf8("Salvar alterações"), Answer::Cancel);
    d.doc->OnCommand(ID_RL_CALCULAR);
    EXPECT_EQ(d.prompt->Records().size(), 1u);
    EXPECT_FALSE(Has(d.CheckPoints(), "#RL04"));
    EXPECT_TRUE(d.doc->IsModified());
}

}  // namespace
