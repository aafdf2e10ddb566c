// The sibling import as a user meets it, offscreen: recognition and its
// questions, refusals before the settings dialog, the dialog itself, and a
// whole conversion saved and read back.
#include "exchange/ui/CVkrImportSettingsDialog.h"
#include "exchange/ui/SiblingImport.h"

#include "exchange/VelkorFile.h"
#include "kit/PropertyEditor.h"
#include "kit/PropertyGrid.h"
#include "kit/PropertyValue.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "modelfile/ModelFile.h"
#include "shell/CommandRouter.h"
#include "shell/StringTable.h"
#include "support/ScriptedPrompt.h"
#include "support/exchange/SiblingImportFixtures.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <sys/stat.h>

using sibling_fixtures::Head;
using Answer = UserPrompt::Answer;
using Icon = UserPrompt::Icon;

namespace {

// Looks a message up by its number, so expectations and Transcript compare with the string table's
// own text instead of copies of it. The cast narrows to 16 bits, so an id must lie between 0 and
// 65535.
QString Text(int id)
{
    return StringTable::Get(static_cast<quint16>(id));
}

// One prompt as the test reads it back: the string id (or -1), its icon.
struct Shown {
    // Besides a string id or -1, Transcript stores 0 here for a dialog.
    int id;
    Icon icon;
    bool operator==(const Shown&) const = default;
};

// Rebuilds ids from the recorded texts, in the order the prompts appeared. Whatever is neither a
// listed message nor a dialog, such as a save request or the file writer's own words, stays at -1
// but still takes up its place, so the number of entries equals the number of records.
std::vector<Shown> Transcript(const ScriptedPrompt& prompt)
{
    std::vector<Shown> out;
    for (const auto& r : prompt.Records()) {
        int id = -1;
        // A message id that a test expects has to be in this list, or it reads back as -1 and the
        // comparison fails.
        for (int candidate : {288, 332, 341, 342, 361, 450})
            if (r.kind == ScriptedPrompt::Kind::Message && r.text == Text(candidate))
                id = candidate;
        if (r.kind == ScriptedPrompt::Kind::Dialog)
            id = 0;
        out.push_back({id, r.icon});
    }
    return out;
}

QString Path(const QTemporaryDir& dir, const char* name)
{
    return dir.filePath(QString::fromUtf8(name));
}

// SHA-256 of the whole file, used to show that the source was left untouched. A file that can't be
// opened gives an empty array, which differs from every real digest, even that of an empty file.
QByteArray Hash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Hidden files are included so that a temporary file with a leading dot would be noticed.
// Subfolders are not listed, and the sort by name makes the result comparable with a literal list.
QStringList FolderEntries(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

class SiblingImportUi : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works with paths in a
    // folder that doesn't exist.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Runs the import with its default importers. newPath starts out equal to the source, as a
    // caller with the file already open would have it. The record and data die on return, so tests
    // judge a conversion by the saved file. The record is declared first so that it outlives the
    // data pointing at it.
    int Run(const QString& source)
    {
        dadoModelo record;
        CDados_Ameldo data;
        data.m_pModelo = &record;
        newPath = source;
        return ImportSiblingModel(record, data, source, newPath);
    }

    QTemporaryDir dir;
    CommandRouter router;
    // The path as the last Run left it, which after a successful import is the saved file.
    QString newPath;
};

// ---- recognition and dispatch ------------------------------------------------

enum class Stand { Succeeds, Cancels, Fails };

// One row of the dispatch table: the file's bytes, the scripted answers, and what must have been
// shown, called and returned.
struct DispatchCase {
    const char* name;
    std::vector<std::byte> bytes;
    std::vector<std::pair<int, Answer>> answers; // in order
    std::vector<Shown> shown;
    const char* importer; // "" none
    int result;
    Stand stand = Stand::Succeeds;
};

// Feeds headers to the import with both importers replaced by lambdas that only note their name,
// so recognition, questions and dispatch are tested without any dialog or real conversion.
TEST_F(SiblingImportUi, RecognitionAsksAndDispatches)
{
    const std::vector<std::byte> velkor = Head("Velkor 1.92", "09664");
    const std::vector<std::byte> empty;
    std::vector<std::byte> seventeen = velkor;
    // Cut to 17 bytes, a header that would otherwise be accepted is turned away with no message at
    // all, just like an empty file.
    seventeen.resize(17);
    // Version and trailing number decide together. Velkor 1.92 needs 09664, Quidel 5.4 with 09663
    // goes to the second importer, and Quidel 5.5 with the same number goes to the first. Message
    // 332 has no icon when the header itself is rejected, but the Information icon when the user
    // had already answered Yes to a question.
    const std::vector<DispatchCase> cases = {
        {"Velkor 1.92, Yes", velkor, {{450, Answer::Yes}}, {{450, Icon::None}}, "velkor", 1},
        {"Velkor 1.92, No", velkor, {{450, Answer::No}}, {{450, Icon::None}}, "", 0},
        {"Velkor 2.00", Head("Velkor 2.00", "09664"), {{332, Answer::Ok}}, {{332, Icon::None}}, "", 0},
        {"Velkor with 09663", Head("Velkor 1.92", "09663"), {{332, Answer::Ok}}, {{332, Icon::None}}, "", 0},
        {"Velkor 1.\\xE9", Head("Velkor 1.\xE9", "09664"), {{450, Answer::No}}, {{450, Icon::None}}, "", 0},
        {"Quidel 5.4", Head("Quidel 5.4", "09663"), {{342, Answer::Yes}}, {{342, Icon::None}}, "quidel5", 1},
        {"Quidel 5.5", Head("Quidel 5.5", "09663"), {{342, Answer::Yes}}, {{342, Icon::None}}, "velkor", 1},
        {"Quidel 5.0 without 09663", Head("Quidel 5.0"), {{332, Answer::Ok}}, {{332, Icon::None}}, "", 0},
        {"Quidel 4.0", Head("Quidel 4.0"), {{342, Answer::Yes}, {332, Answer::Ok}},
            {{342, Icon::None}, {332, Icon::Information}}, "", 0},
        {"marker and a zero", Head("HEADERKW-Quidel"), {{288, Answer::Ok}}, {{288, Icon::None}}, "", 0},
        {"marker without the zero", Head("HEADERKW-QuidelX"), {{332, Answer::Ok}}, {{332, Icon::None}}, "", 0},
        {"17 bytes", seventeen, {}, {}, "", 0},
        {"0 bytes", empty, {}, {}, "", 0},
        {"importer cancelled", velkor, {{450, Answer::Yes}}, {{450, Icon::None}}, "velkor", 0, Stand::Cancels},
        {"importer failed", velkor, {{450, Answer::Yes}, {332, Answer::Ok}},
            {{450, Icon::None}, {332, Icon::Information}}, "velkor", 0, Stand::Fails},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file, and the Quidel cases use the .vkr ending too, so
        // only the content can tell the formats apart.
        const QString source = Path(dir, "modelo.vkr");
        sibling_fixtures::WriteBytes(source.toStdString(), c.bytes);
        ScopedPrompt prompt;
        for (const auto& [id, answer] : c.answers)
            prompt->ExpectMessage(Text(id), answer);
        // Stays empty when no importer is called, which is what "" in the table's importer column
        // is compared with.
        std::string ran;
        const QString chosen = Path(dir, "escolhido.ald");
        // Builds an importer that behaves as the case demands. The name is captured by value
        // because it is a parameter of this outer lambda and would be gone by the time the
        // importer runs; the other captures live until the end of the loop pass.
        const auto stand = [&](const char* name) -> SiblingModelImporter {
            return [&, name](dadoModelo&, CDados_Ameldo&, QString src, QString& out, int& cancel) {
                ran = name;
                EXPECT_EQ(src, source);
                // The importer must receive the flag already cleared, since it writes to it only
                // when the user cancels.
                EXPECT_EQ(cancel, 0);
                // Cancelling and failing both return 0, and only this flag separates them: a
                // cancel ends silently, a failure is followed by message 332.
                if (c.stand == Stand::Cancels) {
                    cancel = 1;
                    return 0;
                }
                if (c.stand == Stand::Fails)
                    return 0;
                out = chosen;
                return 1;
            };
        };
        dadoModelo record;
        CDados_Ameldo data;
        data.m_pModelo = &record;
        QString path = source;
        // The order in the braces matters: the first importer serves Velkor files and Quidel 5.5,
        // the second Quidel 5.4.
        const int result = ImportSiblingModel(record, data, source, path, {stand("velkor"), stand("quidel5")});
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(ran, c.importer);
        EXPECT_EQ(Transcript(prompt.Script()), c.shown);
        // The caller's path may change only on success; after a refusal, cancel or failure it must
        // still name the source.
        EXPECT_EQ(path, result ? chosen : source);
    }
}

// Separates two refusals: 332 for something that exists but is not a regular file, 361 for a file
// that is missing or may not be written. Neither gets as far as a question about the format.
TEST_F(SiblingImportUi, OnlyAWritableRegularFileIsOpened)
{
    ASSERT_EQ(::mkdir(Path(dir, "pasta.vkr").toLocal8Bit().constData(), 0755), 0);
    // Opening a pipe for reading waits until a writer turns up, so an import that opened it before
    // checking its type would hang here.
    ASSERT_EQ(::mkfifo(Path(dir, "fila.vkr").toLocal8Bit().constData(), 0644), 0);
    const QString readOnly = Path(dir, "somente.vkr");
    // The content is a header that would be recognised, so only the permissions can cause the
    // refusal.
    sibling_fixtures::WriteBytes(readOnly.toStdString(), Head("Velkor 1.92", "09664"));
    // Root can open a 0444 file for writing, so getting 361 under root as well takes a look at the
    // mode bits, not just an attempt to open.
    ASSERT_EQ(::chmod(readOnly.toLocal8Bit().constData(), 0444), 0);

    const std::pair<const char*, Shown> cases[] = {
        {"pasta.vkr", {332, Icon::None}},
        {"fila.vkr", {332, Icon::None}}, // at once: a pipe is never opened
        {"somente.vkr", {361, Icon::None}}, // also for root
        {"ausente.vkr", {361, Icon::None}},
    };
    for (const auto& [name, shown] : cases) {
        SCOPED_TRACE(name);
        ScopedPrompt prompt;
        prompt->ExpectMessage(Text(shown.id), Answer::Ok);
        EXPECT_EQ(Run(Path(dir, name)), 0);
        EXPECT_EQ(Transcript(prompt.Script()), std::vector<Shown>{shown});
    }
}

// ---- refusals before the dialog ----------------------------------------------

TEST_F(SiblingImportUi, HostileFilesAreRefusedBeforeTheDialog)
{
    using Spoil = std::function<void(sibling_fixtures::VelkorSample&)>;
    // Each entry spoils one header field or value of a sound sample. Indexes count from 0, so with
    // four variables VarVinculada 4 is the first one past the end, and so is NeSelec 100 with Ne
    // 100. VarDep 2 is within range but names the sample's disabled variable.
    const std::vector<std::pair<const char*, Spoil>> hazards = {
        {"NvNum 0", [](auto& s) { s.header->NvNum = 0; }},
        {"NvNum 41", [](auto& s) { s.header->NvNum = 41; }},
        {"NvNum -1", [](auto& s) { s.header->NvNum = -1; }},
        {"Ne 101", [](auto& s) { s.header->Ne = 101; }},
        {"NeSelec 100 with Ne 100", [](auto& s) { s.header->Ne = 100; s.header->NeSelec = 100; }},
        {"VarDep 40", [](auto& s) { s.header->VarDep = 40; }},
        {"VarDep disabled", [](auto& s) { s.header->VarDep = 2; }},
        {"code 8", [](auto& s) { s.header->Transf(1, 0) = 8; }},
        {"VarVinculada = NvNum", [](auto& s) { s.header->VarVinculada = 4; }},
        {"NaN value", [](auto& s) { s.rows[0].Valores[1] = std::numeric_limits<double>::quiet_NaN(); }},
    };
    // Expects the format question, then 332, and nothing else. A settings dialog would add an
    // entry with id 0 to the transcript and break the comparison. The source must keep its bytes
    // and remain the only file in the folder.
    const auto refused = [&](const QString& source, int question) {
        const QByteArray before = Hash(source);
        ScopedPrompt prompt;
        prompt->ExpectMessage(Text(question), Answer::Yes);
        prompt->ExpectMessage(Text(332), Answer::Ok);
        EXPECT_EQ(Run(source), 0);
        EXPECT_EQ(Transcript(prompt.Script()), (std::vector<Shown>{{question, Icon::None}, {332, Icon::Information}}));
        EXPECT_EQ(Hash(source), before);
        EXPECT_EQ(FolderEntries(dir).size(), 1) << FolderEntries(dir).join(", ").toStdString();
    };
    for (const auto& [name, spoil] : hazards) {
        SCOPED_TRACE(name);
        // A new sample for each case keeps one spoiled field from carrying over into the next.
        auto sample = sibling_fixtures::SampleVelkor();
        spoil(sample);
        const QString source = Path(dir, "hostil.vkr");
        sibling_fixtures::WriteBytes(source.toStdString(), sample.Bytes());
        refused(source, 450);
    }
    // The check in refused allows just one file in the folder, so the Velkor file has to go before
    // the Quidel cases write theirs under another name.
    QFile::remove(Path(dir, "hostil.vkr"));
    // The second entry announces more rows than the sample holds, so the row count can't be taken
    // at its word when reading.
    const std::vector<std::pair<const char*, std::function<void(sibling_fixtures::Quidel5Sample&)>>> quidel = {
        {"Quidel nVar 31", [](auto& s) { s.header->NumVariaveis = 31; }},
        {"Quidel rows missing", [](auto& s) { s.header->NumLinhas = 5; }},
    };
    for (const auto& [name, spoil] : quidel) {
        SCOPED_TRACE(name);
        auto sample = sibling_fixtures::SampleQuidel5();
        spoil(sample);
        const QString source = Path(dir, "hostil.qdl");
        sibling_fixtures::WriteBytes(source.toStdString(), sample.Bytes());
        refused(source, 342);
    }
}

// ---- end to end ----------------------------------------------------------------

// Types the password into the dialog's "Senha" row as a user would.
void TypePassword(CVkrImportSettingsDialog& dialog, const QString& text)
{
    // Finds the row by its caption, opens its inline editor and sends real key events. The ASSERT
    // macros leave only this function, so a caller carries on after a failure and has to look at
    // the lock state itself.
    PropertyGrid* grid = dialog.Grid();
    PropertyGridItem* senha = nullptr;
    for (PropertyGridItem* item : grid->Items())
        if (item->GetCaption() == "Senha")
            senha = item;
    ASSERT_NE(senha, nullptr);
    // The editor has to be open before ActiveEditor is asked for its line edit below.
    ASSERT_TRUE(grid->EditItem(senha));
    QLineEdit* edit = grid->ActiveEditor()->LineEdit();
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    // Return commits the text, and posted events may still be waiting after that. The second pass
    // picks up whatever the first leaves queued, before the caller reads the dialog's state.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Plays the user in a scripted settings dialog. If the password didn't unlock it, the answer is
// Rejected, so the import returns 0 and the calling test notices. The cast throws if some other
// dialog is shown.
int Unlock(QDialog& dialog)
{
    auto& settings = dynamic_cast<CVkrImportSettingsDialog&>(dialog);
    TypePassword(settings, QString::fromStdWString(sibling_fixtures::kVelkorPassword));
    return settings.IsLocked() ? QDialog::Rejected : QDialog::Accepted;
}

// Walks through question, password and save name, then reads the written file into a new record,
// so the values checked have passed through both the conversion and the model file format.
TEST_F(SiblingImportUi, VelkorFileConvertedSavedAndReadBack)
{
    const QString source = Path(dir, "antigo.vkr");
    sibling_fixtures::WriteBytes(source.toStdString(), sibling_fixtures::SampleVelkor().Bytes());
    const QByteArray before = Hash(source);
    const QString target = Path(dir, "novo.ald");
    {
        ScopedPrompt prompt;
        prompt->ExpectMessage(Text(450), Answer::Yes);
        prompt->ExpectDialog(Unlock);
        prompt->ExpectSaveFile(target);
        ASSERT_EQ(Run(source), 1);
        // The name picked differs from the one proposed, so this shows that the user's choice is
        // the one reported back.
        EXPECT_EQ(newPath, target);
        const auto& records = prompt->Records();
        ASSERT_EQ(records.size(), 3u);
        EXPECT_EQ(records[1].text, "Importar modelo do Velkor Windows");
        // The proposal keeps the source's folder and base name and swaps the ending: antigo.vkr
        // becomes antigo.ald.
        EXPECT_EQ(records[2].request.proposedName, Path(dir, "antigo.ald"));
        EXPECT_EQ(records[2].request.nameFilters, QStringList{"Modelos do Ameldo (*.ald)"});
    }
    EXPECT_EQ(Hash(source), before);

    dadoModelo record;
    CDados_Ameldo data;
    data.m_pModelo = &record;
    ModelFileError error;
    ASSERT_EQ(ReadModelFile(data, target.toStdString(), error), 1) << error.message;
    const dadoRL& rl = record.m_RL;
    // The file's four variables come after five others, 5 + 4 = 9, so file variable 0 sits at
    // index 5 and variable 3 at index 8.
    EXPECT_EQ(rl.Nv, 9);
    EXPECT_EQ(record.m_Variaveis.Nome[5], L"Preco");
    EXPECT_EQ(record.m_Variaveis.Nome[8], L"Idade");
    // The third of the file's variables, now at index 7, is disabled and must stay so.
    EXPECT_EQ(record.m_Variaveis.Habilitada.segment(5, 4), Eigen::Vector4i(1, 1, 0, 1));
    EXPECT_EQ(record.m_Variaveis.Classificacao.segment(5, 4), Eigen::Vector4i(3, 1, 1, 7));
    // The file's dependent variable 0, moved up by the five places in front.
    EXPECT_EQ(rl.VarDep, 5);
    // Counts the enabled variables including the dependent one: 1 + 1 + 0 + 1.
    EXPECT_EQ(rl.NvConsid, 3);
    EXPECT_EQ(rl.Ne, 2);
    EXPECT_EQ(rl.NeSelec, 1);
    // Three rows less the one marked as not considered.
    EXPECT_EQ(rl.NdConsid, 2);
    // Intercept (the file's dependent slot, 100 + 0 + e/10) last; regressors j1, j3 first.
    EXPECT_DOUBLE_EQ(rl.b(2, 1), 100.1);
    // The regressors close up over disabled variable 2: row 0 holds variable 1 with 100 + 1 +
    // 0/10, and row 1 holds variable 3 with 100 + 3 + 0/10.
    EXPECT_DOUBLE_EQ(rl.b(0, 0), 101.0);
    EXPECT_DOUBLE_EQ(rl.b(1, 0), 103.0);
    EXPECT_EQ(rl.EQ(2, 1), 7);
    EXPECT_EQ(record.m_Ident.m_Tipologia, 8);
    EXPECT_EQ(record.m_Senha.m_Texto, sibling_fixtures::kVelkorPassword);
    EXPECT_TRUE(record.m_Senha.m_bProtegido);
    EXPECT_EQ(record.m_Senha.m_Tipo, 2);
    EXPECT_EQ(record.m_Opcoes.Metodo, 2);
    // Fatal, because the lines below index the rows. The row left out of the calculation is still
    // kept, with its flag set.
    ASSERT_EQ(data.m_Linhas.size(), 3u);
    EXPECT_TRUE(data.m_Linhas[1]->m_bNaoConsiderado);
    EXPECT_EQ(data.m_Linhas[2]->m_Valores[3], 3003.0);
    EXPECT_EQ(data.m_Linhas[0]->m_Textos[0], L"Rua 1");
}

// Four ways to end without a saved model, all run on one source. The two checks after the last
// block cover them together: same bytes, and no other file in the folder.
TEST_F(SiblingImportUi, CancelledDialogsAndAFailedWriteLeaveNoFile)
{
    const QString source = Path(dir, "antigo.vkr");
    sibling_fixtures::WriteBytes(source.toStdString(), sibling_fixtures::SampleVelkor().Bytes());
    const QByteArray before = Hash(source);
    {
        SCOPED_TRACE("settings dialog rejected: silent");
        ScopedPrompt prompt;
        prompt->ExpectMessage(Text(450), Answer::Yes);
        prompt->ExpectDialog([](QDialog&) { return int(QDialog::Rejected); });
        EXPECT_EQ(Run(source), 0);
        // The question and the dialog are all that may appear; a 332 after the user's own cancel
        // would lengthen the transcript.
        EXPECT_EQ(Transcript(prompt.Script()), (std::vector<Shown>{{450, Icon::None}, {0, Icon::None}}));
    }
    {
        SCOPED_TRACE("save dialog cancelled: the user's choice, silent");
        ScopedPrompt prompt;
        prompt->ExpectMessage(Text(450), Answer::Yes);
        prompt->ExpectDialog(Unlock);
        // An empty path is how the script plays a cancelled save dialog.
        prompt->ExpectSaveFile(QString());
        EXPECT_EQ(Run(source), 0);
    }
    {
        SCOPED_TRACE("save into a missing folder: the writer's message, then 332");
        ScopedPrompt prompt;
        prompt->ExpectMessage(Text(450), Answer::Yes);
        prompt->ExpectDialog(Unlock);
        // The folder "falta" is never created, so the write itself has to fail.
        prompt->ExpectSaveFile(Path(dir, "falta/novo"));
        prompt->ExpectMessage(QString(), Answer::Ok); // the writer's own words
        prompt->ExpectMessage(Text(332), Answer::Ok);
        EXPECT_EQ(Run(source), 0);
        const auto shown = Transcript(prompt.Script());
        // Five entries: question, settings dialog, save request, the writer's message and 332. The
        // check is fatal because the next line reads the last of them.
        ASSERT_EQ(shown.size(), 5u);
        EXPECT_EQ(shown[4], (Shown{332, Icon::Information}));
    }
    {
        SCOPED_TRACE("the source itself chosen: one clear message, no \"Formato de arquivo inválido!\" after it");
        ScopedPrompt prompt;
        prompt->ExpectMessage(Text(450), Answer::Yes);
        prompt->ExpectDialog(Unlock);
        // Saving here would replace the very file being imported. Message 341 must refuse it, and
        // the hash at the end shows the source survived.
        prompt->ExpectSaveFile(source);
        prompt->ExpectMessage(Text(341), Answer::Ok);
        EXPECT_EQ(Run(source), 0);
    }
    EXPECT_EQ(Hash(source), before);
    EXPECT_EQ(FolderEntries(dir), QStringList{"antigo.vkr"});
}

// The same route for the other format. No password is typed: the dialog is accepted just as it
// opens.
TEST_F(SiblingImportUi, Quidel5FileConverted)
{
    const QString source = Path(dir, "quidel.qdl");
    sibling_fixtures::WriteBytes(source.toStdString(), sibling_fixtures::SampleQuidel5().Bytes());
    ScopedPrompt prompt;
    prompt->ExpectMessage(Text(342), Answer::Yes);
    prompt->ExpectDialog([](QDialog&) { return int(QDialog::Accepted); });
    prompt->ExpectSaveFile(Path(dir, "quidel.ald"));
    // Fatal, since the lines below rely on three prompt records and on newPath naming a finished
    // file.
    ASSERT_EQ(Run(source), 1);
    EXPECT_EQ(newPath, Path(dir, "quidel.ald"));
    EXPECT_EQ(prompt->Records()[2].request.proposedName, Path(dir, "quidel.ald"));
    // The dialog adds ".ald" to a name typed without one.
    EXPECT_EQ(prompt->Records()[2].request.defaultSuffix, "ald");
    dadoModelo record;
    CDados_Ameldo data;
    data.m_pModelo = &record;
    ModelFileError error;
    ASSERT_EQ(ReadModelFile(data, newPath.toStdString(), error), 1) << error.message;
    EXPECT_EQ(record.m_Ident.m_Tipologia, 4);
    // All 25 characters must come back, none cut off and nothing appended.
    EXPECT_EQ(data.m_Linhas[0]->m_Textos[1], std::wstring(25, L'C'));
}

// ---- the settings dialog ---------------------------------------------------------

class SettingsDialog : public ::testing::Test {
protected:
    // A header with known text and counts, where only the protection flag and the password kind
    // vary. The dialog gets a plain pointer to it, so tests declare the header before the dialog
    // and it outlives it.
    static std::unique_ptr<VelkorHeader> Header(std::uint8_t flag, std::int32_t kind)
    {
        auto h = std::make_unique<VelkorHeader>();
        h->Protegido = flag;
        h->TipoSenha = kind;
        h->Senha = L"Segredo12";
        h->Autor = L"Fulano";
        h->DataCriacao = L"01/02/2003";
        h->NvNum = 7;
        h->Nd = 25;
        return h;
    }

    // Returns the text a row displays. The marker for a missing row keeps it apart from a row that
    // is present but blank, as Autor is while locked. Within this fixture the name hides the Shown
    // struct.
    static QString Shown(CVkrImportSettingsDialog& dialog, const QString& caption)
    {
        for (PropertyGridItem* item : dialog.Grid()->Items())
            if (item->GetCaption() == caption)
                return item->DisplayText();
        return QStringLiteral("<absent>");
    }

    // Finds a button by its Qt object name, so the names used in the tests must match those the
    // dialog sets.
    static QPushButton* Button(QDialog& dialog, const char* name)
    {
        return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    }

    CommandRouter router;
};

// While locked, author and date are blank but the counts are already visible. A wrong password
// leaves everything locked, and the right one fills in the details and enables the import button.
TEST_F(SettingsDialog, PasswordOfKindTwoLocksUntilTyped)
{
    const auto header = Header(1, 2);
    CVkrImportSettingsDialog dialog;
    dialog.SetVelkorHeader(header.get());
    EXPECT_EQ(dialog.windowTitle(), "Importar modelo do Velkor Windows");
    EXPECT_FALSE(Button(dialog, "importar")->isEnabled());
    EXPECT_TRUE(Button(dialog, "importar")->isDefault());
    EXPECT_EQ(Shown(dialog, "Autor"), "");
    EXPECT_EQ(Shown(dialog, "Data de criação"), "");
    EXPECT_EQ(Shown(dialog, "Número de variáveis"), "7");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("primeiroDado")->text(), "1");
    // Prefilled with the header's Nd, so by default all rows are imported, starting at 1.
    EXPECT_EQ(dialog.findChild<QLineEdit*>("quantidadeDados")->text(), "25");
    {
        ScopedPrompt prompt;
        prompt->ExpectMessage("A senha não é valida! Tente novamente.", Answer::Ok);
        TypePassword(dialog, "segredo12"); // letter case counts
        EXPECT_TRUE(dialog.IsLocked());
        EXPECT_EQ(Shown(dialog, "Autor"), "");
    }
    // Typed after the scripted prompt has gone out of scope, since the right password should raise
    // no message.
    TypePassword(dialog, "Segredo12");
    EXPECT_TRUE(Button(dialog, "importar")->isEnabled());
    EXPECT_EQ(Shown(dialog, "Autor"), "Fulano");
    EXPECT_EQ(Shown(dialog, "Data de criação"), "01/02/2003");
}

// With kind 1 the protection flag alone must not lock the dialog: the password row is missing and
// the button works at once.
TEST_F(SettingsDialog, KindOneOpensAtOnceAndLongAuthorsShowWhole)
{
    auto header = Header(1, 1);
    header->Autor = std::wstring(51, L'A'); // the whole field, no zero
    CVkrImportSettingsDialog dialog;
    dialog.SetVelkorHeader(header.get());
    EXPECT_EQ(Shown(dialog, "Senha"), "<absent>");
    EXPECT_TRUE(Button(dialog, "importar")->isEnabled());
    EXPECT_EQ(Shown(dialog, "Autor"), QString(51, 'A'));
}

TEST_F(SettingsDialog, ImportarNeedsWholeNumbers)
{
    const auto header = Header(0, 0);
    CVkrImportSettingsDialog dialog;
    dialog.SetVelkorHeader(header.get());
    dialog.findChild<QLineEdit*>("quantidadeDados")->clear();
    {
        ScopedPrompt prompt;
        prompt->ExpectMessage("Digite um número inteiro.", Answer::Ok);
        Button(dialog, "importar")->click();
        // A dialog that was never closed also reports Rejected, so this says only that the click
        // did not accept it.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(prompt->Records().at(0).icon, Icon::Warning);
    }
    dialog.findChild<QLineEdit*>("quantidadeDados")->setText("3");
    Button(dialog, "importar")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The typed 3 counts, not the 25 from the header.
    EXPECT_EQ(dialog.RowCount(), 3);
}

// Calls the importer directly, without the recognition step, so the dialog is the only prompt to
// script.
TEST_F(SettingsDialog, CancelarSetsTheImportersCancelFlag)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("m.vkr");
    sibling_fixtures::WriteBytes(source.toStdString(), sibling_fixtures::SampleVelkor(false).Bytes());
    ScopedPrompt prompt;
    prompt->ExpectDialog([](QDialog& dialog) {
        // Clicks the real button and passes on the result it left, so the button's own wiring is
        // tested too.
        Button(dialog, "cancelar")->click();
        return dialog.result();
    });
    dadoModelo record;
    CDados_Ameldo data;
    data.m_pModelo = &record;
    QString path;
    // Starts at a value that is neither 0 nor 1, so the 1 found afterwards must have been written
    // by the importer.
    int cancel = 7;
    EXPECT_EQ(ImportVelkorModel(record, data, source, path, cancel), 0);
    EXPECT_EQ(cancel, 1);
}

} // namespace
