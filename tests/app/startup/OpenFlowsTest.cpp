#include "StartupFixture.h"

#include "app/RecentFileList.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "app/startup/DocTemplateRegistry.h"
#include "app/startup/DocumentTypes.h"
#include "support/ScriptedPrompt.h"
#include "app/CChildFrame.h"
#include "support/document/InMemoryModelFileStore.h"
#include "app/MainFrameShellHooks.h"
#include "app/MdiWindowFactory.h"
#include "shell/CmdUi.h"
#include "document/CAmeldoDoc.h"

#include <QLabel>

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class OpenFlowsTest : public StartupTest
{
protected:
    // Each test begins with the application already started and its main window up. The checks are
    // EXPECT because GoogleTest does not allow a fatal assertion in a constructor.
    OpenFlowsTest()
    {
        // Start gives -1 when the application goes on running and the exit code otherwise. The
        // calls recorded during start-up are then dropped, so that m_calls holds only what the
        // test causes.
        EXPECT_EQ(Start({QStringLiteral("--no-splash")}), -1);
        m_calls.clear();
    }
    RecentFileList& Recent() { return m_shell->RecentFiles(); }
};

} // namespace

TEST_F(OpenFlowsTest, AModelOpensOnceEntersTheRecentListAndIsActivatedAgain)
{
    const QString other = MakeFile(QStringLiteral("outro.ald"));
    const QString model = MakeFile(QStringLiteral("modelo.ald"));
    // The order matters: "modelo.ald" is opened last, so it heads the recent list and its window
    // is in front. Opening "outro.ald" again must therefore really change the active window.
    ASSERT_TRUE(m_app->OpenFileByName(other));
    ASSERT_TRUE(m_app->OpenFileByName(model));
    EXPECT_EQ(Recent().At(0), model);
    EXPECT_EQ(m_made.size(), 2u);

    // The same file by another spelling: no second document, the window
    // comes to the front.
    const QString spelled = QDir(m_env.Path()).filePath(QStringLiteral("./outro.ald"));
    ASSERT_TRUE(m_app->OpenFileByName(spelled));
    EXPECT_EQ(m_made.size(), 2u);
    // Checked besides m_made: the first count shows that no further document was created, this one
    // that both are still registered.
    EXPECT_EQ(m_app->Templates().Documents().size(), 2u);
    EXPECT_EQ(m_app->MainFrame()->MdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("outro.ald"));
}

TEST_F(OpenFlowsTest, SpreadsheetsOpenAsSpreadsheetsAndStayOffTheRecentList)
{
    // The extension is in capitals on purpose: the kind has to be chosen without regard to case.
    const QString book = MakeFile(QStringLiteral("dados.XLSX"));
    ASSERT_TRUE(m_app->OpenFileByName(book));
    ASSERT_EQ(m_made.size(), 1u);
    EXPECT_EQ(m_made[0]->kind, DocTemplate::Kind::Spreadsheet);
    EXPECT_EQ(Recent().Count(), 0);
}

TEST_F(OpenFlowsTest, SiblingFilesGoThroughTheConverter)
{
    auto importer = std::make_shared<FakeImporter>();
    importer->converted = MakeFile(QStringLiteral("convertido.ald"));
    m_app->SetSiblingImporter(importer);
    const QString velkor = MakeFile(QStringLiteral("antigo.vkr"));
    {
        ScopedPrompt prompt;
        prompt->ExpectOpenFile(velkor, 1);
        m_app->OnFileOpen();
    }
    EXPECT_EQ(importer->sources, std::vector<QString>{velkor});
    ASSERT_EQ(m_made.size(), 1u);
    // The document carries the path of the converted model, not of the .vkr source, and the recent
    // list follows it. Reopening from that list thus needs no second conversion.
    EXPECT_EQ(m_made[0]->GetPathName(), importer->converted);
    EXPECT_EQ(Recent().At(0), importer->converted);

    // Refused by the converter (it said why): nothing opens.
    importer->result = 0;
    EXPECT_FALSE(m_app->OpenFileByName(MakeFile(QStringLiteral("ruim.qdl"))));
    EXPECT_EQ(m_made.size(), 1u);
}

TEST_F(OpenFlowsTest, ImportVelkorOpensAModelWithoutTheConverterAndConvertsSpreadsheets)
{
    auto importer = std::make_shared<FakeImporter>();
    // The converter refuses everything here. That the .ald still opens shows it was not asked
    // about it, and the .xls, which is handed to it, leaves a source entry but no document.
    importer->result = 0;
    m_app->SetSiblingImporter(importer);
    const QString model = MakeFile(QStringLiteral("direto.ald"));
    const QString book = MakeFile(QStringLiteral("planilha.xls"));
    {
        ScopedPrompt prompt;
        prompt->ExpectOpenFile(model, 1);
        m_app->OnImportVelkor();
        // Expectations are set one at a time, each just before its command, so the model is
        // answered to the first import and the spreadsheet to the second.
        prompt->ExpectOpenFile(book, 1);
        m_app->OnImportVelkor();
    }
    EXPECT_EQ(importer->sources, std::vector<QString>{book});
    ASSERT_EQ(m_made.size(), 1u);
    EXPECT_EQ(m_made[0]->GetPathName(), model);
}

TEST_F(OpenFlowsTest, WithoutAConverterAForeignFileIsAnInvalidFormat)
{
    // No importer was set on the application, so the .vkr file has nobody to convert it and the
    // refusal is reported by a message.
    ScopedPrompt prompt;
    prompt->ExpectMessage(QStringLiteral("Formato de arquivo inválido!"), UserPrompt::Answer::Ok);
    EXPECT_FALSE(m_app->OpenFileByName(MakeFile(QStringLiteral("c.vkr"))));
    EXPECT_TRUE(m_made.empty());
}

TEST_F(OpenFlowsTest, EachDialogPreselectsItsOwnFilter)
{
    ScopedPrompt prompt;
    // The user switches filters and cancels each time.
    prompt->ExpectOpenFile(QString(), 4);
    m_shell->Router().Execute(ID_FILE_OPEN);
    prompt->ExpectOpenFile(QString(), 2);
    m_shell->Router().Execute(ID_IMPORTAR_EXCEL);
    prompt->ExpectOpenFile(QString(), 0);
    m_shell->Router().Execute(ID_IMPORTAR_VELKOR);
    prompt->ExpectOpenFile(QString(), 3);
    m_shell->Router().Execute(ID_FILE_OPEN);
    const auto& records = prompt->Records();
    ASSERT_EQ(records.size(), 4u);
    // The spreadsheet import opens on a filter of its own, put first, that
    // shows .xlsx and .xls surveys alike; the table's five follow.
    const int expected[] = {0, 0, 1, 0};
    const QString opened[] = {QStringLiteral("Modelos do Ameldo (*.ald)"),
                              QStringLiteral("Planilhas do Excel (*.xlsx *.xls)"),
                              QStringLiteral("Velkor Windows (*.vkr)"), QStringLiteral("Modelos do Ameldo (*.ald)")};
    for (int i = 0; i < 4; ++i) {
        const UserPrompt::FileRequest& request = records[i].request;
        // Fatal, because the next line uses this index to read the filter list.
        ASSERT_EQ(request.selectedFilter, expected[i]) << i;
        EXPECT_EQ(request.nameFilters.at(request.selectedFilter), opened[i]) << i;
        EXPECT_EQ(request.title, QStringLiteral("Abrir"));
        EXPECT_TRUE(request.mustExist);
        // Compares the last five filters with the shared table. With five entries mid starts at 0
        // and takes the whole list; with the six of the spreadsheet import it starts at 1 and
        // skips the dialog's own filter.
        EXPECT_EQ(request.nameFilters.mid(request.nameFilters.size() - 5), GetDocTypeFilter()) << i;
    }
    EXPECT_EQ(records[1].request.nameFilters.size(), 6);
    EXPECT_TRUE(m_made.empty());
}

TEST_F(OpenFlowsTest, ARecentEntryThatNoLongerOpensLeavesTheList)
{
    const QString kept = MakeFile(QStringLiteral("fica.ald"));
    const QString gone = MakeFile(QStringLiteral("some.ald"));
    Recent().Add(kept);
    // Added last, so the missing file stands at the top of the list, which is the entry 57616
    // opens.
    Recent().Add(gone);
    ASSERT_TRUE(QFile::remove(gone));
    m_shell->Router().Execute(57616);
    EXPECT_EQ(Recent().Paths(), QStringList{kept});
    // Either count is accepted: a document may be created before the open fails, or the failure
    // may be noticed earlier. What matters is that none stays registered.
    EXPECT_TRUE(m_made.size() <= 1u);
    EXPECT_TRUE(m_app->Templates().Documents().empty());

    // The same command now opens "fica.ald", which moved up to the top when the missing entry
    // left.
    m_shell->Router().Execute(57616);
    EXPECT_EQ(m_app->Templates().Documents().size(), 1u);
}

TEST_F(OpenFlowsTest, SixModelsKeepTheLastFive)
{
    QStringList opened;
    for (int i = 1; i <= 6; ++i) {
        opened.push_back(MakeFile(QStringLiteral("m%1.ald").arg(i)));
        ASSERT_TRUE(m_app->OpenFileByName(opened.back()));
    }
    // Newest first: m6, m5, m4, m3, m2. The first one opened, m1 at opened[0], has been pushed
    // out.
    EXPECT_EQ(Recent().Paths(), (QStringList{opened[5], opened[4], opened[3], opened[2], opened[1]}));
}

TEST_F(OpenFlowsTest, CloseAsksOnceAndClosesEveryWindowOfTheDocument)
{
    const QString model = MakeFile(QStringLiteral("fechar.ald"));
    ASSERT_TRUE(m_app->OpenFileByName(model));
    // Gives the document a second window, so that closing has more than one to take down.
    m_shell->Router().Execute(ID_WINDOW_NEW);
    EXPECT_EQ(m_app->MainFrame()->MdiArea()->subWindowList().size(), 2);
    m_shell->Router().Execute(ID_FILE_CLOSE);
    // Windows may be destroyed by deferred deletion, which happens only when events are processed,
    // so drain before looking at the lists.
    Drain();
    EXPECT_TRUE(m_app->MainFrame()->MdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(m_app->Templates().Documents().empty());
}

TEST_F(OpenFlowsTest, SaveAsWritesTheModelUnderTheNewPathAndListsIt)
{
    auto store = std::make_shared<InMemoryModelFileStore>();
    DocTemplate::Factories model;
    // The store is captured by value as a shared pointer: the factories, the document's services
    // and the test all hold the same one, and the writes can be read afterwards.
    model.createDocument = [this, store]() -> DocumentBase* {
        DocumentServices services;
        services.files = store;
        // The main window's hooks, as the program gives every model: a
        // model saved under a new name enters the recent files through them.
        services.shell = std::make_shared<MainFrameShellHooks>(*m_shell);
        return new CAmeldoDoc(services);
    };
    // The cast here and in createFrame relies on createDocument above making nothing but
    // CAmeldoDoc.
    model.openDocument = [](DocumentBase& document, const QString& path) {
        return static_cast<CAmeldoDoc&>(document).OnOpenDocument(path);
    };
    model.createFrame = [this](DocumentBase& document) -> QWidget* {
        MdiWindowFactory factory(*m_app->MainFrame());
        QWidget* frame = factory.OpenFrame(static_cast<CAmeldoDoc&>(document),
                                           [](CAmeldoDoc&, QWidget* parent) { return new QLabel(parent); });
        return frame;
    };
    // Points the application at this template, so that opening a model makes a CAmeldoDoc and not
    // the fixture's OpenedDocument.
    m_app->m_pModelDocTemplate =
        m_app->Templates().Add(std::make_unique<DocTemplate>(DocTemplate::Kind::Model, std::move(model)));
    const QString original = QDir(m_env.Path()).filePath(QStringLiteral("original.ald"));
    // The model exists only in the store; nothing is written to the temporary folder.
    store->AddFile(original, [](CDados_Ameldo&) {});
    ASSERT_TRUE(m_app->OpenFileByName(original));
    Drain();

    // Typed without an extension: "novo" has to be saved as "novo.ald", and the document's path,
    // the recent list and the window title must all use the completed name.
    const QString renamed = QDir(m_env.Path()).filePath(QStringLiteral("novo"));
    {
        ScopedPrompt prompt;
        prompt->ExpectSaveFile(renamed);
        m_shell->Router().Execute(ID_FILE_SAVE_AS);
    }
    ASSERT_EQ(store->writes.size(), 1u);
    EXPECT_EQ(store->writes[0].first, renamed + QStringLiteral(".ald"));
    auto* document = qobject_cast<CAmeldoDoc*>(m_app->Templates().Documents().front());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetPathName(), renamed + QStringLiteral(".ald"));
    // Saving under a new name adds an entry and leaves the original one below it.
    EXPECT_EQ(Recent().Paths(), (QStringList{renamed + QStringLiteral(".ald"), original}));
    EXPECT_EQ(m_app->MainFrame()->MdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("novo.ald"));
}

TEST_F(OpenFlowsTest, NewModelIsOfferedOnlyWhenTheTemplateCanMakeOne)
{
    CmdUi enabled(ID_FILE_NEW);
    // The return value says that the command was recognised; whether it is offered is read from
    // the CmdUi afterwards.
    ASSERT_TRUE(m_app->OnUpdateCommand(ID_FILE_NEW, enabled));
    EXPECT_TRUE(enabled.IsEnabled());

    DocTemplate::Factories withoutNew;
    // Only createDocument is set. The empty newDocument is the difference from the fixture's
    // template, and it is what must turn the command off.
    withoutNew.createDocument = [] { return static_cast<DocumentBase*>(new OpenedDocument); };
    m_app->m_pModelDocTemplate =
        m_app->Templates().Add(std::make_unique<DocTemplate>(DocTemplate::Kind::Model, std::move(withoutNew)));
    CmdUi disabled(ID_FILE_NEW);
    ASSERT_TRUE(m_app->OnUpdateCommand(ID_FILE_NEW, disabled));
    EXPECT_FALSE(disabled.IsEnabled());
}
