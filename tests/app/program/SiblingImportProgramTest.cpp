// The sibling import in the running program: the program's own wiring sends a
// Velkor or Quidel file opened by any route through the converter and opens
// the model it wrote; the desktop files let a file manager hand such files in.
#include "../startup/StartupFixture.h"

#include "app/RecentFileList.h"
#include "app/program/ProgramServices.h"
#include "app/startup/DocTemplateRegistry.h"
#include "document/CAmeldoDoc.h"
#include "shell/StringTable.h"
#include "support/ScriptedPrompt.h"
#include "support/TempEnvironmentGuard.h"
#include "support/exchange/SiblingImportFixtures.h"
#include "shell/TraceLog.h"
#include "app/startup/SplashWindow.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>

namespace {

// Starts the whole application for a test in temporary folders, drives it through its own entry
// points with scripted answers to the prompts, then inspects the documents left open. The
// fixture's constructor sets the environment before it builds the shell, the app and the
// templates; the destructor closes the app and then puts the environment back. Converted models
// are looked up among the documents the templates hold. The desktop entry test needs no running
// program: it reads the packaging files from the source tree and tries their patterns on sample
// file names.
class SiblingImportProgram : public ::testing::Test
{
protected:
    SiblingImportProgram()
    {
        SetTraceFolderForTesting(m_env.TempPath().toStdString());
        // A private runtime folder: no other instance can take the files.
        m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        // Has to come before the shell and the app are built, so that whatever they look up in the
        // runtime folder lands in this test's own directory.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        m_shell = std::make_unique<ShellContext>();
        m_app = std::make_unique<CAmeldoApp>(*m_shell);
        m_app->SetHooks(std::make_unique<RecordingHooks>(m_calls));
        // Templates are registered before Start, so the program already knows its document types
        // when it runs its start-up.
        ProgramServices::RegisterTemplates(*m_app);
        int exitCode = 0;
        // A failure here is recorded but does not stop the constructor: gtest's ASSERT macros
        // return from the function and cannot be used in one.
        EXPECT_TRUE(m_app->Start({QStringLiteral("AmeldoDesk"), QStringLiteral("--no-splash")}, exitCode));
        Drain();
    }
    ~SiblingImportProgram() override
    {
        SplashWindow::HideSplash();
        // With the flag cleared no document counts as changed, so closing has no unsaved work to
        // ask about at a point where no prompt is scripted.
        for (DocumentBase* document : m_app->Templates().Documents())
            document->SetModifiedFlag(false);
        // The main frame goes while the app and the shell still exist, and the drain after it
        // finishes deferred deletions. The app then goes before the shell, because it was built on
        // a reference to it.
        m_app->TakeMainFrame().reset();
        Drain();
        m_app.reset();
        m_shell.reset();
        Drain();
        SetTraceFolderForTesting({});
        // An empty saved value is treated as "was not set", because qgetenv gives an empty array
        // for a missing variable.
        if (m_oldRuntime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
    }

    static void Drain()
    {
        // Handling one event may post another, hence several rounds. Deferred deletions are sent
        // explicitly because processEvents does not deliver them when called outside a running
        // event loop.
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    QString Path(const QString& name) const { return QDir(m_env.Path()).filePath(name); }

    std::vector<CAmeldoDoc*> Models() const
    {
        // The pointers are borrowed: the documents belong to the program, and a pointer is good
        // only while its document stays open. Documents of another class are dropped by the cast.
        std::vector<CAmeldoDoc*> models;
        for (DocumentBase* document : m_app->Templates().Documents())
            if (auto* model = qobject_cast<CAmeldoDoc*>(document))
                models.push_back(model);
        return models;
    }

    TempEnvironmentGuard m_env;
    QTemporaryDir m_runtime;
    QByteArray m_oldRuntime;
    std::unique_ptr<ShellContext> m_shell;
    std::unique_ptr<CAmeldoApp> m_app;
    std::vector<QString> m_calls;
};

TEST_F(SiblingImportProgram, OpeningAVelkorFileOpensTheConvertedModel)
{
    const QString source = Path(QStringLiteral("antigo.vkr"));
    sibling_fixtures::WriteBytes(source.toStdString(), sibling_fixtures::SampleVelkor(false).Bytes());
    {
        ScopedPrompt prompt;
        // The expectations follow the order of the conversion: the question, the dialog, then the
        // name for the new file.
        prompt->ExpectMessage(StringTable::Get(450), UserPrompt::Answer::Yes);
        prompt->ExpectDialog([](QDialog&) { return int(QDialog::Accepted); });
        // The name is given without an extension; the test expects "convertido.ald" further down,
        // so the extension has to be added on the way.
        prompt->ExpectSaveFile(Path(QStringLiteral("convertido")));
        EXPECT_TRUE(m_app->OpenFileByName(source));
        Drain();
    }
    const QString converted = Path(QStringLiteral("convertido.ald"));
    ASSERT_EQ(Models().size(), 1u);
    CAmeldoDoc* model = Models()[0];
    EXPECT_EQ(model->GetPathName(), converted);
    const std::vector<std::wstring> names = {L"Endereço", L"Complemento", L"Bairro", L"Informante", L"Telefone",
        L"Preco", L"Area", L"Frente", L"Idade"};
    EXPECT_EQ(model->m_Modelo.m_Variaveis.Nome, names);
    // The index counts from 0 in the list of names above, so 5 is "Preco".
    EXPECT_EQ(model->m_Modelo.m_RL.VarDep, 5);
    EXPECT_EQ(model->m_Modelo.m_RL.NdConsid, 2);
    // The newest entry is the model written by the conversion, not the source file that was
    // opened.
    EXPECT_EQ(m_shell->RecentFiles().At(0), converted);

    // Import Velkor takes the same way to a second model.
    {
        ScopedPrompt prompt;
        prompt->ExpectOpenFile(source, 0);
        prompt->ExpectMessage(StringTable::Get(450), UserPrompt::Answer::Yes);
        prompt->ExpectDialog([](QDialog&) { return int(QDialog::Accepted); });
        prompt->ExpectSaveFile(Path(QStringLiteral("segundo")));
        m_app->OnImportVelkor();
        Drain();
    }
    ASSERT_EQ(Models().size(), 2u);
    EXPECT_TRUE(m_app->Templates().FindOpen(Path(QStringLiteral("segundo.ald"))) != nullptr);
}

// Yes to the first question does not open the file: a second message follows, OpenFileByName gives
// false and no document is left behind.
TEST_F(SiblingImportProgram, AQuidelFourFileIsAskedAboutThenRefused)
{
    const QString source = Path(QStringLiteral("velho.qdl"));
    sibling_fixtures::WriteBytes(source.toStdString(), sibling_fixtures::Head("Quidel 4.0"));
    ScopedPrompt prompt;
    prompt->ExpectMessage(StringTable::Get(342), UserPrompt::Answer::Yes);
    prompt->ExpectMessage(StringTable::Get(332), UserPrompt::Answer::Ok);
    EXPECT_FALSE(m_app->OpenFileByName(source));
    Drain();
    // Fatal on purpose, since the next line reads the second record by index.
    ASSERT_EQ(prompt->Records().size(), 2u);
    EXPECT_EQ(prompt->Records()[1].icon, UserPrompt::Icon::Information);
    EXPECT_TRUE(m_app->Templates().Documents().empty());
}

// ---- desktop files ------------------------------------------------------------------

const QString kDesktop = QStringLiteral(AMELDO_SOURCE_DIR "/packaging/linux/ameldo-desk.desktop");
// The path is joined from adjacent string literals at compile time, so the macro has to expand to
// a literal.
const QString kMime = QStringLiteral(AMELDO_SOURCE_DIR "/packaging/linux/ameldo-desk.xml");

// A file that cannot be opened gives an empty string, which then fails the caller's MimeType match
// instead of passing unnoticed.
QString Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(SiblingDesktopEntry, SiblingModelTypesReachTheProgram)
{
    // The newline in front ties the key to the start of a line, so a longer key that merely ends
    // in "MimeType" is not taken.
    const QRegularExpressionMatch line =
        QRegularExpression(QStringLiteral("\nMimeType=([^\n]*)\n")).match(Read(kDesktop));
    ASSERT_TRUE(line.hasMatch());
    // The list ends its entries with semicolons; skipping empty parts drops the piece after the
    // last one.
    const QStringList listed = line.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);

    // type → (pattern, case-sensitive)
    std::map<QString, std::pair<QString, bool>> globs;
    QXmlStreamReader xml(Read(kMime));
    // Remembers the enclosing mime-type while the reader moves on, so that a glob met later is
    // filed under it. A second glob for the same type would replace the first.
    QString type;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QStringLiteral("mime-type"))
            type = xml.attributes().value(QStringLiteral("type")).toString();
        if (xml.name() == QStringLiteral("glob"))
            globs[type] = {xml.attributes().value(QStringLiteral("pattern")).toString(),
                xml.attributes().value(QStringLiteral("case-sensitive")) == QStringLiteral("true")};
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();

    const std::pair<const char*, const char*> cases[] = {
        {"application/x-velkor-model", "X.VKR"},
        {"application/x-quidel-model", "m.qdl"},
    };
    for (const auto& [mime, name] : cases) {
        SCOPED_TRACE(mime);
        EXPECT_TRUE(listed.contains(QString::fromLatin1(mime)));
        // Checked before the lookup below, because operator[] on a map would quietly insert a
        // blank entry for a missing type.
        ASSERT_TRUE(globs.count(QString::fromLatin1(mime)));
        const auto& [pattern, caseSensitive] = globs[QString::fromLatin1(mime)];
        EXPECT_FALSE(caseSensitive);
        // The converted wildcard is anchored and has to match the whole name. Case is ignored as
        // the entry declares, which is how "X.VKR" can match a lower-case pattern.
        const QRegularExpression glob(QRegularExpression::wildcardToRegularExpression(pattern),
            QRegularExpression::CaseInsensitiveOption);
        EXPECT_TRUE(glob.match(QString::fromLatin1(name)).hasMatch());
        EXPECT_FALSE(glob.match(QStringLiteral("modelo.ald")).hasMatch());
    }

    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // The checks above have already run at this point; only the validator's own verdict is
    // skipped.
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate não instalado (scripts/setup --test o instala)";
    QProcess run;
    run.start(validator, {kDesktop});
    // False both when the tool does not start and when it takes longer than ten seconds.
    ASSERT_TRUE(run.waitForFinished(10000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardOutput().toStdString();
}

} // namespace
