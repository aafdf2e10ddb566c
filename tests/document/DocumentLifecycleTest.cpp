/*
 * Follows a document through saving, creation from the new-model sheet and opening, with the
 * user's answers scripted and model files going through the harness's store. A save commits at
 * most one open editor, writes, clears the modified flag and then tells the views and panes. A new
 * model is built once the sheet is accepted and kept only if its first save succeeds; an opened
 * one is read first and may then be stopped by its password. Failures are judged largely by what
 * does not happen, so several tests run the event loop and then compare the log.
 */
#include "shell/CommandIds.h"
#include "document/CAmeldoDoc.h"
#include "document/DocumentCommandRules.h"

#include "support/document/DocumentTestHarness.h"
#include "support/document/TestGridEditor.h"

#include <QDialog>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Answer = UserPrompt::Answer;
using Kind = ScriptedPrompt::Kind;

// Answers for a scripted dialog, which is passed in but left untouched: the sheet's contents come
// from the values set on the harness's dialogs.
int Accept(QDialog&)
{
    return QDialog::Accepted;
}
int Reject(QDialog&)
{
    return QDialog::Rejected;
}

// Leaves an empty file on disk, which is what makes a later save treat the target as existing. The
// name passes through fromLatin1, so keep it to ASCII; a UTF-8 accented letter would come out as
// two characters.
QString MakeFile(const QTemporaryDir& dir, const char* name)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

// ---------------------------------------------------------------------------
// Save

// Logs the document's modified flag when the views are told of a save.
class ModifiedProbe : public ViewBase
{
public:
    ModifiedProbe(DocumentBase* doc, CallLog* log) : ViewBase(doc), m_log(log) {}
    void OnUpdate(ViewBase*, int) override
    {
        m_log->push_back(GetDocument()->IsModified() ? "modified true" : "modified false");
    }

private:
    CallLog* m_log;
};

// Starts with a modified model whose file already exists, so a save has a flag to clear and writes
// with newFile false.
class DocumentSaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = MakeFile(dir, "modelo.ald");
        FillSmallModel(h.doc->m_Modelo);
        h.doc->SetPathName(path);
        h.doc->SetModifiedFlag(true);
        // The probe first, so the flag is logged before the hint.
        h.view.reset();
        probe = std::make_unique<ModifiedProbe>(h.doc.get(), &h.log);
        h.view = std::make_unique<RecordingView>(h.doc.get(), &h.log);
    }

    void TearDown() override { probe.reset(); }

    // Opens a frame and puts an editing view in it.
    void OpenEditor(WindowKind kind, QPointer<QWidget>& viewMember, const char* name)
    {
        ASSERT_TRUE(h.doc->OpenWindow(kind));
        auto* editor = new TestGridEditor(name, &h.log);
        editor->setParent(h.doc->WindowMember(kind));
        viewMember = editor;
    }

    std::string Write(bool newFile) const
    {
        return "write(" + path.toStdString() + ", newFile = " + (newFile ? "true" : "false") + ")";
    }

    DocumentTestHarness h;
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<ModifiedProbe> probe;
};

TEST_F(DocumentSaveTest, ASaveCommitsOneEditorWritesAndRefreshesThePanes)
{
    OpenEditor(WindowKind::Dados, h.doc->m_pViewDados, "dados");
    OpenEditor(WindowKind::Projecao, h.doc->m_pViewProjecao, "projecao");
    h.log.clear();

    EXPECT_TRUE(h.doc->OnSaveDocument(path));
    // Two editors are open but one commit appears. It comes before the write so that pending edits
    // reach the file, and the flag is already clear when the views get hint 1; a view that shows
    // the modified state would otherwise read the old one.
    EXPECT_EQ(h.log, (CallLog{"commit(dados)", Write(false), "modified false",
                              "hint 1 (sender null)", "send 32922", "send 32923", "send 32921"}));
}

TEST_F(DocumentSaveTest, OneEditorIsCommittedByPrecedence)
{
    OpenEditor(WindowKind::Dados, h.doc->m_pViewDados, "dados");
    OpenEditor(WindowKind::Projecao, h.doc->m_pViewProjecao, "projecao");
    OpenEditor(WindowKind::OperarDados, h.doc->m_pViewOperarDados, "operar");
    // Together with the test above, where Dados wins over Projecao, the fourth row gives the order
    // Dados, Projecao, OperarDados.
    const struct
    {
        const char* name;
        bool dados, projecao, operar;
        std::optional<std::string> commit;
    } cases[] = {
        {"edição apenas", true, false, false, "commit(dados)"},
        {"projeção apenas", false, true, false, "commit(projecao)"},
        {"operação apenas", false, false, true, "commit(operar)"},
        {"projeção e operação", false, true, true, "commit(projecao)"},
        {"nenhum", false, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The frames stay alive; only the members say which are open.
        const QPointer<QWidget> frames[] = {h.windows->Frames()[0].data(),
                                            h.windows->Frames()[1].data(),
                                            h.windows->Frames()[2].data()};
        // Frames() follows the order in which the editors were opened: 0 Dados, 1 Projecao, 2
        // OperarDados. The view members stay set in all the rows, so the choice must go by the
        // frame members; the row with none open would otherwise still commit.
        h.doc->m_pFrameDados = c.dados ? frames[0] : nullptr;
        h.doc->m_pFrameProjecao = c.projecao ? frames[1] : nullptr;
        h.doc->m_pFrameOperarDados = c.operar ? frames[2] : nullptr;
        h.log.clear();
        EXPECT_TRUE(h.doc->OnSaveDocument(path));
        ASSERT_FALSE(h.log.empty());
        if (c.commit) {
            EXPECT_EQ(h.log[0], *c.commit);
            EXPECT_EQ(h.log[1], Write(false));
        } else {
            EXPECT_EQ(h.log[0], Write(false));
        }
    }
}

TEST_F(DocumentSaveTest, AMissingTargetIsWrittenAsANewFile)
{
    // Not created on disk, unlike path, so the writer is told that the file is new.
    const QString fresh = dir.filePath(QStringLiteral("novo.ald"));
    EXPECT_TRUE(h.doc->OnSaveDocument(fresh));
    ASSERT_EQ(h.files->writes.size(), 1u);
    EXPECT_EQ(h.files->writes[0], std::make_pair(fresh, true));
}

TEST_F(DocumentSaveTest, AFailedWriteChangesNothingElse)
{
    h.files->failWrites = true;
    h.prompt->ExpectMessage(InMemoryModelFileStore::WriteFailureText(path), Answer::Ok);
    h.log.clear();
    EXPECT_FALSE(h.doc->OnSaveDocument(path));
    // The write attempt is the whole log: no hint and no pane message follow it, and the flag
    // stays set because the changes are still unsaved.
    EXPECT_EQ(h.log, CallLog{Write(false)});
    EXPECT_TRUE(h.doc->IsModified());
    // Saving now reports through the writer alone.
    h.prompt->ExpectMessage(InMemoryModelFileStore::WriteFailureText(path), Answer::Ok);
    h.doc->SaveNow();
    EXPECT_TRUE(h.doc->IsModified());
}

TEST_F(DocumentSaveTest, AReadOnlyFileIsSavedUnderAnotherName)
{
    // Taking away write permission leads SaveModified to ask for another name after the answer
    // Yes, so the script holds a question and then a file name.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    h.doc->SetTitle(QStringLiteral("modelo.ald"));
    const QString other = dir.filePath(QStringLiteral("copia"));
    h.prompt->ExpectMessage(QString::fromUtf8("Salvar alterações em modelo.ald?"), Answer::Yes);
    h.prompt->ExpectSaveFile(other);
    EXPECT_TRUE(h.doc->SaveModified());

    const ScriptedPrompt::Record& ask = h.prompt->Records().at(1);
    EXPECT_EQ(ask.kind, Kind::SaveFile);
    EXPECT_EQ(ask.request.nameFilters, QStringList{QStringLiteral("Modelos do Ameldo (*.ald)")});
    EXPECT_FALSE(ask.request.mustExist);
    ASSERT_EQ(h.files->writes.size(), 1u);
    // The chosen name had no extension; .ald is added to the written path, and the document takes
    // on that path and a matching title.
    EXPECT_EQ(h.files->writes[0].first, other + QStringLiteral(".ald"));
    EXPECT_EQ(h.doc->GetPathName(), other + QStringLiteral(".ald"));
    EXPECT_EQ(h.doc->GetTitle(), QStringLiteral("copia.ald"));
    EXPECT_FALSE(h.doc->IsModified());
}

// ---------------------------------------------------------------------------
// New model

struct Var
{
    const char* nome;
    // 1 is numeric and 2 is text. A classificacao of 7 marks the variable as dependent, which
    // counts for numeric ones alone.
    int tipo;
    int classificacao;
};

dadoVariaveis Variables(std::initializer_list<Var> vars)
{
    const int n = static_cast<int>(vars.size());
    dadoVariaveis v;
    // Sets each integer column to n entries, because the document refuses a sheet whose columns
    // differ in length. Nome and Descricao grow by one entry per variable in the loop below and
    // reach the same n.
    for (Eigen::VectorXi* column : {&v.Crescimento, &v.Tipo, &v.Classificacao, &v.Continua,
                                    &v.Decimais, &v.Reserva, &v.Habilitada, &v.VarVinculada,
                                    &v.Unitario, &v.LarguraColuna, &v.TransformacaoRL})
        column->setZero(n);
    int j = 0;
    for (const Var& var : vars) {
        v.Nome.push_back(QString::fromUtf8(var.nome).toStdWString());
        v.Descricao.emplace_back();
        v.Tipo(j) = var.tipo;
        v.Classificacao(j) = var.classificacao;
        v.Habilitada(j) = 1;
        v.VarVinculada(j) = 2; // the sheet's own value; a new model links nothing
        ++j;
    }
    return v;
}

class NewModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        h.dialogs->ident.m_Nome = L"Apartamentos Centro";
        h.dialogs->ident.m_AreaConcentracao = 3;
        h.dialogs->senha.m_Texto = L"segredo1";
        // Protected but already released, so the new model comes out with its password kept and
        // yet not locked.
        h.dialogs->senha.m_bProtegido = true;
        h.dialogs->senha.m_Tipo = 1;
        h.dialogs->senha.m_bLiberado = true;
    }

    // The sheet accepted, "Sim" to saving, and a path chosen.
    bool CreateAndSave(const dadoVariaveis& vars)
    {
        h.dialogs->variaveis = vars;
        h.prompt->ExpectDialog(Accept);
        // Part of the text is enough for the script: the full question also carries a number and a
        // question mark, which a later test matches by pattern.
        h.prompt->ExpectMessage(QString::fromUtf8("Salvar alterações em Ameldo"), Answer::Yes);
        h.prompt->ExpectSaveFile(target);
        return h.doc->OnNewDocument();
    }

    DocumentTestHarness h;
    QTemporaryDir dir;
    // Initialised from dir, so it has to stay declared after it. The fixture does not create the
    // file, and the first save therefore writes it as new.
    QString target = dir.filePath(QStringLiteral("novo.ald"));
};

TEST_F(NewModelTest, TheDependentIsTheFirstNumericVariableMarkedDependente)
{
    // VarDep is an index among all the variables, text ones included. In the second row Bairro is
    // marked but is text and Area is numeric but unmarked, so Valor at index 2 is taken and Total
    // after it is ignored. Without a candidate the value is -1.
    const struct
    {
        const char* name;
        dadoVariaveis vars;
        int varDep;
    } cases[] = {
        {"nenhuma dependente", Variables({{"Area", 1, 1}, {"Bairro", 2, 3}, {"Frente", 1, 2}}), -1},
        {"duas dependentes, texto antes",
         Variables({{"Bairro", 2, 7}, {"Area", 1, 1}, {"Valor", 1, 7}, {"Total", 1, 7}}), 2},
        {"a primeira", Variables({{"Valor", 1, 7}, {"Area", 1, 1}}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentTestHarness local;
        local.dialogs->variaveis = c.vars;
        local.prompt->ExpectDialog(Accept);
        local.prompt->ExpectMessage(QString::fromUtf8("Salvar alterações em"), Answer::Yes);
        local.prompt->ExpectSaveFile(target);
        ASSERT_TRUE(local.doc->OnNewDocument());
        EXPECT_EQ(local.doc->m_Modelo.m_RL.VarDep, c.varDep);
    }
}

TEST_F(NewModelTest, ANewModelIsBuiltFromTheSheetAndSavedBeforeItIsShown)
{
    ASSERT_TRUE(CreateAndSave(
        Variables({{"Bairro", 2, 7}, {"Area", 1, 1}, {"Valor", 1, 7}, {"Padrao", 2, 4}})));

    const dadoModelo& m = h.doc->m_Modelo;
    // Four variables, of which Area and Valor are numeric, give Nv 4 and NvNum 2. The model starts
    // with one data row and one projection row, and the row lists of m_Dados must agree with those
    // counts.
    EXPECT_EQ(m.m_RL.Nv, 4);
    EXPECT_EQ(m.m_RL.NvNum, 2);
    EXPECT_EQ(m.m_RL.Nd, 1);
    EXPECT_EQ(m.m_RL.NdProj, 1);
    EXPECT_EQ(m.m_RL.Ne, 0);
    EXPECT_EQ(h.doc->m_Dados.m_Linhas.size(), 1u);
    EXPECT_EQ(h.doc->m_Dados.m_LinhasProj.size(), 1u);
    EXPECT_EQ(m.m_Variaveis.VarVinculada, Eigen::VectorXi::Constant(4, -1));
    EXPECT_EQ(m.m_Variaveis.Nome[3], L"Padrao");
    EXPECT_EQ(m.m_Ident.m_Nome, L"Apartamentos Centro");
    EXPECT_EQ(m.m_Senha.m_Texto, L"segredo1");
    EXPECT_TRUE(m.m_Senha.m_bProtegido);
    EXPECT_EQ(m.m_Senha.m_Tipo, 1);
    EXPECT_FALSE(h.doc->IsLocked());
    // The sheet opened with area of concentration 1 and typology 1.
    EXPECT_EQ(h.dialogs->lastPreset.m_AreaConcentracao, 1);
    EXPECT_EQ(h.dialogs->lastPreset.m_Tipologia, 1);

    // Titled "Ameldo<n>" until saved, then by its file.
    const auto& records = h.prompt->Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].text, ScriptedDocumentDialogs::SheetTitle());
    EXPECT_TRUE(QRegularExpression(QString::fromUtf8("^Salvar alterações em Ameldo[0-9]+\\?$"))
                    .match(records[1].text)
                    .hasMatch())
        << records[1].text.toStdString();
    EXPECT_EQ(records[2].request.proposedName.right(4), QStringLiteral(".ald"));

    ASSERT_EQ(h.files->writes.size(), 1u);
    EXPECT_EQ(h.files->writes[0], std::make_pair(target, true));
    EXPECT_EQ(h.doc->GetPathName(), target);
    EXPECT_EQ(h.doc->GetTitle(), QStringLiteral("novo.ald"));
    EXPECT_TRUE(h.doc->m_bAberto);
    EXPECT_FALSE(h.doc->IsModified());

    // The post was queued during OnNewDocument but is delivered by the event loop, by which time
    // the model is saved and has its title.
    h.log.clear();
    DocumentTestHarness::RunPosted();
    EXPECT_EQ(h.log, CallLog{"post 32802"});
}

TEST_F(NewModelTest, ANewModelNotSavedIsNotKept)
{
    const dadoVariaveis vars = Variables({{"Area", 1, 1}, {"Valor", 1, 7}});
    const struct
    {
        const char* name;
        std::function<void(ScriptedPrompt&)> script;
        bool incompleteTable = false;
    } cases[] = {
        {"folha cancelada", [](ScriptedPrompt& p) { p.ExpectDialog(Reject); }},
        {"Não",
         [](ScriptedPrompt& p) {
             p.ExpectDialog(Accept);
             p.ExpectMessage(QString::fromUtf8("Salvar alterações em"), Answer::No);
         }},
        {"Cancelar",
         [](ScriptedPrompt& p) {
             p.ExpectDialog(Accept);
             p.ExpectMessage(QString::fromUtf8("Salvar alterações em"), Answer::Cancel);
         }},
        {"nome do arquivo cancelado",
         [](ScriptedPrompt& p) {
             p.ExpectDialog(Accept);
             p.ExpectMessage(QString::fromUtf8("Salvar alterações em"), Answer::Yes);
             // An empty name is how the script says that the file dialog was cancelled.
             p.ExpectSaveFile(QString());
         }},
        // A sheet whose columns disagree would be read past their end.
        {"tabela de variáveis incompleta", [](ScriptedPrompt& p) { p.ExpectDialog(Accept); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentTestHarness local;
        local.dialogs->variaveis = vars;
        c.script(local.prompt.Script());
        // Tipo is cut to one entry while the other columns hold two. The sheet is accepted and no
        // save question is scripted, so the refusal has to come before that question.
        if (c.incompleteTable)
            local.dialogs->variaveis.Tipo.resize(1);
        EXPECT_FALSE(local.doc->OnNewDocument());
        EXPECT_TRUE(local.files->writes.empty());
        EXPECT_FALSE(local.doc->m_bAberto);
        DocumentTestHarness::RunPosted();
        EXPECT_TRUE(local.log.empty()); // nothing posted
    }
}

TEST_F(NewModelTest, AFailedFirstSaveIsNotKept)
{
    h.files->failWrites = true;
    h.dialogs->variaveis = Variables({{"Area", 1, 1}, {"Valor", 1, 7}});
    h.prompt->ExpectDialog(Accept);
    h.prompt->ExpectMessage(QString::fromUtf8("Salvar alterações em Ameldo"), Answer::Yes);
    h.prompt->ExpectSaveFile(target);
    h.prompt->ExpectMessage(InMemoryModelFileStore::WriteFailureText(target), Answer::Ok);
    EXPECT_FALSE(h.doc->OnNewDocument());
    EXPECT_FALSE(h.doc->m_bAberto);
    EXPECT_TRUE(h.doc->IsModified());
    DocumentTestHarness::RunPosted();
    // The failed attempt is logged, but no post follows it, unlike after a successful first save.
    EXPECT_EQ(h.log, CallLog{"write(" + target.toStdString() + ", newFile = true)"});
}

// ---------------------------------------------------------------------------
// Open

class OpenModelTest : public ::testing::Test
{
protected:
    // Set beforehand so that a clean flag after opening proves it was cleared. No save question is
    // scripted, so opening is expected not to ask about the earlier changes.
    void SetUp() override { h.doc->SetModifiedFlag(true); }

    void AddModel(bool protegido, int tipo)
    {
        h.files->AddFile(path, [protegido, tipo](CDados_Ameldo& d) {
            FillSmallModel(*d.m_pModelo);
            d.m_pModelo->m_Senha.m_Texto = protegido ? L"segredo1" : L"";
            d.m_pModelo->m_Senha.m_bProtegido = protegido;
            d.m_pModelo->m_Senha.m_Tipo = tipo;
        });
    }

    DocumentTestHarness h;
    QString path = QStringLiteral("/modelos/casas.ald");
};

TEST_F(OpenModelTest, AFileThatCannotBeReadIsNotOpened)
{
    h.files->failReads = true;
    // A protected model of type 2 would bring a password prompt; none is counted, so the read
    // failure ends the opening first.
    AddModel(true, 2);
    h.prompt->ExpectMessage(InMemoryModelFileStore::ReadFailureText(path), Answer::Ok);
    EXPECT_FALSE(h.doc->OnOpenDocument(path));
    EXPECT_EQ(h.dialogs->passwordPromptsMade, 0);
    EXPECT_FALSE(h.doc->m_bAberto);
    DocumentTestHarness::RunPosted();
    EXPECT_EQ(h.log, CallLog{"read(/modelos/casas.ald)"});
}

TEST_F(OpenModelTest, ThePasswordDecidesWhetherAndHowTheModelOpens)
{
    enum class Prompt { None, Ok, Cancel };
    // Cancelling the password has two outcomes: type 1 opens the model locked, type 2 does not
    // open it. The locked value of that last row is not compared, because the loop moves on when a
    // model is refused.
    const struct
    {
        const char* name;
        bool protegido;
        int tipo;
        Prompt prompt;
        bool opens;
        bool locked;
    } cases[] = {
        {"sem senha", false, 0, Prompt::None, true, false},
        {"tipo 1, senha certa", true, 1, Prompt::Ok, true, false},
        {"tipo 1, cancelado", true, 1, Prompt::Cancel, true, true},
        {"tipo 2, senha certa", true, 2, Prompt::Ok, true, false},
        {"tipo 2, cancelado", true, 2, Prompt::Cancel, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentTestHarness local;
        local.files->AddFile(path, [&c](CDados_Ameldo& d) {
            FillSmallModel(*d.m_pModelo);
            d.m_pModelo->m_Senha.m_bProtegido = c.protegido;
            d.m_pModelo->m_Senha.m_Tipo = c.tipo;
        });
        if (c.prompt != Prompt::None)
            local.prompt->ExpectDialog(c.prompt == Prompt::Ok ? Accept : Reject);
        EXPECT_EQ(local.doc->OnOpenDocument(path), c.opens);
        EXPECT_EQ(local.dialogs->passwordPromptsMade, c.prompt == Prompt::None ? 0 : 1);
        if (c.prompt != Prompt::None) {
            EXPECT_EQ(local.prompt->Records().at(0).text, ScriptedDocumentDialogs::PasswordTitle());
        }
        EXPECT_EQ(local.doc->m_bAberto, c.opens);
        if (!c.opens)
            continue;
        EXPECT_EQ(local.doc->IsLocked(), c.locked);
        // Three answers must agree on the lock: IsLocked, the unlock command, which is on for a
        // locked model, and CheckProtection, which refuses one with a message.
        EXPECT_EQ(DocumentCommandEnabled(ID_MODELO_DESPROTEGER, local.doc->m_Modelo,
                                         local.doc->IsLocked()),
                  c.locked);
        if (c.locked)
            local.prompt->ExpectMessage(QString::fromUtf8("Modelo protegido por senha !"),
                                        Answer::Ok);
        EXPECT_EQ(local.doc->CheckProtection(), !c.locked);
    }
}

TEST_F(OpenModelTest, AnOpenedModelIsCleanAndShowsItsPanes)
{
    AddModel(false, 0);
    EXPECT_TRUE(h.doc->OnOpenDocument(path));
    EXPECT_FALSE(h.doc->IsModified());
    EXPECT_TRUE(h.doc->m_bAberto);
    EXPECT_EQ(h.doc->GetPathName(), path);
    EXPECT_EQ(h.doc->GetTitle(), QStringLiteral("casas.ald"));
    EXPECT_EQ(h.doc->m_Modelo.m_RL.Nd, 10);
    // The results pane is shown within the call, while the posted message waits for the event
    // loop. The log is kept between the two comparisons, so the second one also proves the order.
    EXPECT_EQ(h.log, (CallLog{"read(/modelos/casas.ald)", "show results pane"}));
    DocumentTestHarness::RunPosted();
    EXPECT_EQ(h.log, (CallLog{"read(/modelos/casas.ald)", "show results pane", "post 32922"}));
}

} // namespace
