// The report workbook export as the program wires it: the command enabled
// through the router, the workbook written and handed to the desktop once it
// exists, and a model that cannot be reported told to the user.
#include "app/ShellContext.h"
#include "app/program/ProgramServices.h"
#include "document/CAmeldoDoc.h"
#include "modelfile/ModelFile.h"
#include "modelfile/catalogue/CataloguePath.h"
#include "modelfile/sheetio/sheetio.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"

#include "ReportModelFixture.h"
#include "support/FakeShell.h"
#include "support/document/DocumentTestHarness.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using Answer = UserPrompt::Answer;
using Kind = ScriptedPrompt::Kind;

// Stands for the desktop: records each file it is asked to open and whether
// the file was there at that moment.
class OpenRecorder : public QObject
{
    Q_OBJECT
public:
    // Keeps the path together with the state of the file at the time of the request; checking
    // later could not tell whether the file was written before or after it.
    struct Request
    {
        QString path;
        bool existed;
    };
    std::vector<Request> requests;

public slots:
    // Called by Qt through its name, as given to setUrlHandler, so it must remain a slot named
    // "open" that takes a QUrl.
    void open(const QUrl& url)
    {
        requests.push_back({url.toLocalFile(), QFileInfo::exists(url.toLocalFile())});
    }
};

class WorkbookExportProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // From here on file URLs go to the recorder, so no spreadsheet program is started by the
        // test.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
        SetCatalogueFolder(AMELDO_REPO_DATA_DIR);

        // The old view goes first because it was built on the document that the next line
        // replaces.
        h.view.reset();
        h.doc = std::make_unique<CAmeldoDoc>(ProgramServices::MakeDocumentServices(shell));
        h.view = std::make_unique<RecordingView>(h.doc.get(), &h.log);

        dadoModelo m;
        CDados_Ameldo d;
        exporting::test::FillReportModel(m, d);
        ModelFileError error;
        // The model is written and opened again rather than filled in place, so the document holds
        // what the program itself would load.
        ASSERT_EQ(WriteModelFile(d, P("terrenos.ald").toStdString(), true, error), 1) << error.message;
        ASSERT_TRUE(h.doc->OnOpenDocument(P("terrenos.ald")));
        // The export tests rest on a fitted model; a file that lost this state would make them
        // fail for another reason.
        ASSERT_EQ(h.doc->m_Modelo.m_RL.Calculado, 1);

        main = std::make_unique<FakeMainFrame>("main", &routeLog);
        frame = new FakeChildFrame("frame", &routeLog);
        // Built on the document and the frame, the view gives the router a way from the active
        // window to the model.
        view = new FakeView("view", &routeLog, h.doc.get(), frame);
        frame->SetActiveView(view);
        shell.Router().SetMainFrame(main.get());
        main->resize(640, 480);
        main->show();
        QMdiSubWindow* sub = main->AddChild(frame);
        main->Area()->setActiveSubWindow(sub);
        // Window activation arrives through events, so the test waits until the child is really
        // active before any command is routed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->Area()->activeSubWindow() == sub; }));
    }

    void TearDown() override
    {
        // The router holds a plain pointer to the main frame, so it is cleared before the frame is
        // destroyed.
        shell.Router().SetMainFrame(nullptr);
        main.reset();
        // The recorder is a member of this fixture; the handler must not stay registered once it
        // is gone.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        SetCatalogueFolder({});
    }

    QString P(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    bool Shown(quint16 id)
    {
        QAction* action = shell.Router().Action(id);
        // The enabled state is read only after this refresh, so the answer fits the present
        // document and not an earlier one.
        shell.Router().UpdateAll();
        return action->isEnabled();
    }

    std::vector<ScriptedPrompt::Record> Messages()
    {
        // File-name requests are also in the records; leaving them out lets an empty result mean
        // that the user was told nothing.
        std::vector<ScriptedPrompt::Record> out;
        for (const auto& r : h.prompt.Script().Records())
            if (r.kind == Kind::Message)
                out.push_back(r);
        return out;
    }

    // Members are destroyed in reverse order, so the folder outlives the document and the shell
    // outlives the harness whose document was built on its services.
    QTemporaryDir dir;
    ShellContext shell;
    OpenRecorder opener;
    DocumentTestHarness h;
    CallLog routeLog;
    std::unique_ptr<FakeMainFrame> main;
    FakeChildFrame* frame = nullptr;
    FakeView* view = nullptr;
};

std::vector<std::string> SheetNames(const QString& path)
{
    const sheetio::Workbook wb = sheetio::ReadWorkbook(path.toStdString());
    std::vector<std::string> names;
    // Sheets are numbered from 1, so the loop includes sheetCount itself.
    for (std::size_t i = 1; i <= wb.sheetCount(); ++i)
        names.push_back(wb.sheet(i).name());
    return names;
}

TEST_F(WorkbookExportProgram, WritesTheWorkbookThenAsksTheDesktopToOpenIt)
{
    EXPECT_TRUE(Shown(ID_EXPORTAR_EXCEL));
    // Given without an extension; the workbook is expected as "relatorio.xlsx".
    h.prompt->ExpectSaveFile(P("relatorio"));
    EXPECT_TRUE(shell.Router().Execute(ID_EXPORTAR_EXCEL));

    EXPECT_EQ(SheetNames(P("relatorio.xlsx")),
              (std::vector<std::string>{"Modelo", "Resultados", "Variáveis", "Dados", "Residuos", "Aderência",
                                        "Estimativas", "NBR 14653-2"}));
    ASSERT_EQ(opener.requests.size(), 1u);
    EXPECT_EQ(opener.requests[0].path, P("relatorio.xlsx"));
    EXPECT_TRUE(opener.requests[0].existed);
    EXPECT_TRUE(Messages().empty());
    // No override cursor may be left over, or the program would go on looking busy after the
    // export.
    EXPECT_FALSE(QGuiApplication::overrideCursor());

    // The catalogue of the program's data folder names the area.
    const sheetio::Workbook wb = sheetio::ReadWorkbook(P("relatorio.xlsx").toStdString());
    EXPECT_FALSE(wb.sheet(1).readText(6, 2).empty());
}

TEST_F(WorkbookExportProgram, AModelThatCannotBeReportedIsToldAndNothingIsWritten)
{
    // Switches off the dependent variable, which is the reason the expected message gives for the
    // refusal.
    h.doc->m_Modelo.m_Variaveis.Habilitada(4) = 0;
    h.prompt->ExpectSaveFile(P("recusado"));
    h.prompt->ExpectMessage(QStringLiteral("Não foi possível gerar a planilha \"recusado.xlsx\".\n"
                                           "O modelo não pode ser exportado: a variável dependente"),
                            Answer::Ok);
    // True even though nothing is exported: the result tells that the command was carried out, not
    // that a workbook came of it.
    EXPECT_TRUE(shell.Router().Execute(ID_EXPORTAR_EXCEL));

    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Não foi possível gerar a planilha")));
    EXPECT_EQ(messages[0].icon, UserPrompt::Icon::Error);
    // The refusal leaves no file under the chosen name, not even a partial one, and the desktop is
    // not asked to open anything.
    EXPECT_FALSE(QFileInfo::exists(P("recusado.xlsx")));
    EXPECT_TRUE(opener.requests.empty());
    EXPECT_FALSE(QGuiApplication::overrideCursor());

    // The next command still runs.
    h.doc->m_Modelo.m_Variaveis.Habilitada(4) = 1;
    h.prompt->ExpectSaveFile(P("depois"));
    EXPECT_TRUE(shell.Router().Execute(ID_EXPORTAR_EXCEL));
    EXPECT_TRUE(QFileInfo::exists(P("depois.xlsx")));
    // Just the second export reached the desktop, since the count was still 0 after the refusal.
    EXPECT_EQ(opener.requests.size(), 1u);
}

} // namespace

#include "WorkbookExportProgramTest.moc"
