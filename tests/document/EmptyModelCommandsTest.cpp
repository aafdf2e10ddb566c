// A model with variables and no data row: every command that needs rows is
// either disabled or refuses with a message, opens no dialog and changes
// nothing.
#include "document/CAmeldoDoc.h"
#include "document/rna/commands/BaggingRNACommand.h"
#include "document/rna/commands/PodaRNACommand.h"
#include "document/rna/commands/TreinamentoRNACommand.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "support/document/DocumentTestHarness.h"

#include <gtest/gtest.h>

#include <QDialog>

#include <vector>

namespace {

// Answers every message with Ok and rejects every dialog, recording both.
class RecordingPrompt : public UserPrompt {
public:
    // Texts and window titles are kept in the order shown, for the test to inspect after the
    // command has finished.
    std::vector<QString> messages;
    std::vector<QString> dialogs;
    FileAnswer OpenFile(const FileRequest&) override { return {}; }
    FileAnswer SaveFile(const FileRequest&) override { return {}; }
    // Rejecting makes a command that does open a dialog back out at once, while the title stays
    // behind as evidence.
    int RunDialog(QDialog& dialog) override
    {
        dialogs.push_back(dialog.windowTitle());
        return QDialog::Rejected;
    }

protected:
    Answer ShowMessage(const QString& text, Icon, Buttons, const QString&) override
    {
        messages.push_back(text);
        return Answer::Ok;
    }
};

// Builds three enabled variables with the dependent at position 2 and no rows, so a refusal can be
// put down to the missing data.
void FillEmptyModel(CAmeldoDoc& doc)
{
    dadoModelo& m = doc.m_Modelo;
    // The third argument is the number of data rows, here 0.
    m.Initialize(3, 3, 0, 1, 1);
    m.m_Variaveis.Nome = {L"Área", L"Frente", L"Preço"};
    m.m_Variaveis.Tipo << 1, 1, 1;
    m.m_Variaveis.Habilitada << 1, 1, 1;
    m.m_RL.VarDep = 2;
    m.m_RL.NvConsid = 3;
    doc.m_Dados.BindWithoutDataRows(m);
}

TEST(EmptyModelCommands, RefusedWithAMessageOrDisabled)
{
    const struct {
        const char* name;
        quint16 id;
    } commands[] = {
        {"Calcular", ID_RL_CALCULAR},
        {"Regressão Não Linear", ID_RNL_CALCULAR},
        {"Durbin-Watson", ID_DURBIN_WATSON},
        {"Análise de Variância", ID_ANALISE_VARIANCIA},
        {"Calcular DEA", 421},
        {"Treinamento", TreinamentoRNACommand::kId},
        {"Bagging", BaggingRNACommand::kId},
        {"Poda", PodaRNACommand::kId},
    };
    // Every command gets its own harness and model, so one that does change something cannot
    // affect the next.
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        DocumentTestHarness h;
        h.doc->RegisterCommand(std::make_unique<TreinamentoRNACommand>(TrainingEnvironment{}));
        h.doc->RegisterCommand(std::make_unique<BaggingRNACommand>(TrainingEnvironment{}));
        h.doc->RegisterCommand(std::make_unique<PodaRNACommand>(QString()));
        FillEmptyModel(*h.doc);
        const std::vector<std::wstring> names = h.doc->m_Modelo.m_Variaveis.Nome;
        auto recorder = std::make_unique<RecordingPrompt>();
        // Ownership moves to InstallPrompt on the next line; this reference keeps the recorder
        // reachable while it is installed. The call hands back the previous prompt, which is put
        // back after the run.
        RecordingPrompt& prompt = *recorder;
        auto scripted = InstallPrompt(std::move(recorder));

        CmdUi ui(c.id);
        const bool handled = h.doc->OnUpdateCommand(c.id, ui);
        // A command without an update handler counts as disabled, and ui is read only when a
        // handler has set it.
        const bool enabled = handled && ui.IsEnabled();
        if (enabled)
            h.doc->OnCommand(c.id);
        // Runs posted work while the recorder is still installed, so late messages and dialogs are
        // caught as well.
        DocumentTestHarness::RunPosted();
        const auto recorded = InstallPrompt(std::move(scripted));  // keeps the records alive

        EXPECT_TRUE(!enabled || !prompt.messages.empty()) << "enabled, and nothing was said";
        // The streamed text is evaluated only on failure, when dialogs has at least one entry, so
        // front() is never called on an empty vector.
        EXPECT_TRUE(prompt.dialogs.empty()) << prompt.dialogs.front().toStdString();
        for (const QString& m : prompt.messages)
            std::printf("%s: %s\n", c.name, m.toUtf8().constData());
        EXPECT_EQ(h.doc->m_Modelo.m_RL.Nd, 0);
        EXPECT_TRUE(h.doc->m_Dados.m_Linhas.empty());
        EXPECT_EQ(h.doc->m_Modelo.m_Variaveis.Nome, names);
        EXPECT_EQ(h.files->writes.size(), 0u);
    }
}

}  // namespace
