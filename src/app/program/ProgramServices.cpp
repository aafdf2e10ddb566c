/*
 * Wires the program together. RegisterTemplates gives the application a template each for models,
 * spreadsheets and reports, made of functions that create a document, load it and open its frame.
 * The model template calls MakeDocumentServices for every document it creates, so services are
 * built when a document is needed, not at registration. The functions keep references to the
 * application or its shell, which therefore must outlive the templates, and they look up the main
 * window and the open documents only when they run.
 */
#include "app/program/ProgramServices.h"

#include "app/program/ProgramChartPrompts.h"
#include "chart/CVexChart.h"

#include "app/program/FilterGridViewFactory.h"
#include "app/program/ProgramDialogs.h"
#include "app/program/ProgramProjectionReport.h"
#include "app/program/ProgramReportDocuments.h"
#include "app/program/SiblingExportService.h"
#include "app/program/WorkbookExportService.h"
#include "app/startup/StartDialog.h"
#include "dataedit/CDadosFrame.h"
#include "dataedit/CFilterBarGridFrame.h"
#include "dataedit/ExportSettingsDialogFactory.h"
#include "projection/CProjetarFrame.h"
#include "projection/ProjecaoValores.h"
#include "projection/ProjectionPageRegistry.h"

#include "app/CChildFrame.h"
#include "app/CDocChildFrame.h"
#include "app/CMainFrame.h"
#include "shell/DocumentFrames.h"
#include "app/MainFrameShellHooks.h"
#include "app/MdiWindowFactory.h"
#include "app/ShellContext.h"
#include "shell/CAmeldoOptions.h"
#include "app/startup/CAmeldoApp.h"
#include "app/startup/DocTemplateRegistry.h"
#include "app/startup/SiblingImporter.h"
#include "document/CAmeldoDoc.h"
#include "document/WorkbookModelFileStore.h"
#include "document/commands/DataVariableCommands.h"
#include "exchange/ui/SiblingImport.h"
#include "document/rna/commands/BaggingRNACommand.h"
#include "document/rna/commands/PodaRNACommand.h"
#include "document/rna/commands/TreinamentoRNACommand.h"
#include "modelfile/catalogue/CListaVariaveis.h"
#include "modelfile/catalogue/CataloguePath.h"
#include "report/view/CTerDoc.h"
#include "report/view/CTerView.h"
#include "spreadsheet/CXLSDoc.h"
#include "spreadsheet/CXLSFrame.h"
#include "views/analysis/CResultados.h"
#include "views/analysis/CResultadosLinear.h"
#include "views/analysis/CExibirVariaveisTab.h"
#include "views/analysis/CGraficoVariaveis.h"
#include "views/analysis/CCorrelacoesView.h"
#include "views/analysis/CPCAView.h"
#include "views/fit/FitResultWindows.h"
#include "views/variables/CAmeldoView.h"
#include "kit/ColumnChooser.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <utility>

namespace {

class ProgramCatalogue : public VariableCatalogue
{
public:
    std::shared_ptr<CListaVariaveis> open() override
    {
        // Each call makes a new list from the default path. Nothing is cached here, so two callers
        // never share one list object.
        auto list = std::make_shared<CListaVariaveis>(CatalogueDefaultPath());
        return list;
    }
};

QWidget* OpenModelFrame(ShellContext& shell, DocumentBase& document)
{
    CMainFrame* main = shell.MainFrame();
    auto* model = qobject_cast<CAmeldoDoc*>(&document);
    if (!main || !model)
        return nullptr;
    // This factory serves the one frame and ends with the function. The windows a document opens
    // later come from the factory in its DocumentServices.
    MdiWindowFactory factory(*main);
    CChildFrame* frame = factory.OpenFrame(*model, &CAmeldoView::Create, true);
    // The model's title, numbered when it has several windows.
    if (frame)
        DocumentFrames::Retitle(model);
    return frame;
}

// A report has one view: another window on it is refused.
QWidget* OpenReportFrame(ShellContext& shell, DocumentBase& document)
{
    CMainFrame* main = shell.MainFrame();
    auto* report = qobject_cast<CTerDoc*>(&document);
    if (!main || !report || report->GetView())
        return nullptr;
    auto* frame = new CDocChildFrame(report);
    frame->SetView(new CTerView(report));
    // The frame joins the MDI area before it is shown; shown without a parent it would be a
    // separate top-level window. The area also takes ownership of it, which is why a raw pointer
    // is enough here.
    main->MdiArea()->addSubWindow(frame);
    frame->showMaximized();
    DocumentFrames::Retitle(report);
    return frame;
}

// Every file opened that is not a model or a spreadsheet goes to the sibling
// import, which tells the user why it refused.
class ProgramSiblingImporter : public SiblingImporter
{
public:
    explicit ProgramSiblingImporter(CAmeldoApp& app) : m_app(app) {}

    int ImportSiblingModel(dadoModelo& record, CDados_Ameldo& data, QString sourcePath,
                           QString& newPath) override
    {
        // The leading :: picks the free function; without it the name would resolve to this
        // method. The callback lets the import ask whether a path is already open in the program,
        // whatever kind of document holds it.
        return ::ImportSiblingModel(record, data, std::move(sourcePath), newPath, [this](const QString& path) {
            return m_app.Templates().FindOpen(path) != nullptr;
        });
    }

private:
    CAmeldoApp& m_app;
};

} // namespace

// Makes a complete new set of services at each call. Without a main window the window factory is
// skipped and services.windows keeps its initial value, while the other services are still filled
// in.
DocumentServices ProgramServices::MakeDocumentServices(ShellContext& shell)
{
    DocumentServices services;
    services.files = std::make_shared<WorkbookModelFileStore>();
    services.shell = std::make_shared<MainFrameShellHooks>(shell);
    if (CMainFrame* main = shell.MainFrame()) {
        auto windows = std::make_shared<MdiWindowFactory>(*main);
        // Only the address of Create is passed for each kind; no window is built during
        // registration.
        windows->Register(WindowKind::Variaveis, &CExibirVariaveisTab::Create);
        windows->Register(WindowKind::GraficoVariaveis, &CGraficoVariaveis::Create);
        RegisterFitResultWindows(*windows);
        windows->Register(WindowKind::Correlacoes, &CCorrelacoesView::Create);
        windows->Register(WindowKind::PCA, &CPCAView::Create);
        // The data editing window folds the main window's panes to give
        // the grids the room, and so does the projection window for its
        // result panes; they come back after it.
        auto foldingPanes = [main](auto create) {
            // Wraps a Create function in one with the same parameters, so it registers like the
            // others. Both captures are copies because the wrapper runs long after this function
            // has returned. The panes are folded only when a window was really made, and the
            // parent has to be the MDI sub-window, whose activation governs the folding.
            return [main, create](CAmeldoDoc& document, QWidget* parent) {
                QWidget* window = create(document, parent);
                if (window)
                    main->FoldPanesWhileActive(qobject_cast<QMdiSubWindow*>(parent));
                return window;
            };
        };
        windows->Register(WindowKind::Dados, foldingPanes(&CDadosFrame::Create));
        windows->Register(WindowKind::Projecao, foldingPanes(&CProjetarFrame::Create));
        // Registered without the wrapper, so opening this window does not fold the main window's
        // panes.
        windows->Register(WindowKind::OperarDados, &CFilterBarGridFrame::Create);
        services.windows = windows;
    }
    // What the projection window computes, where its report goes and the
    // pages it makes; the results view's linearisation dialog.
    services.projection = std::make_shared<ProjecaoValores>();
    services.projectionReport = std::make_shared<ProgramProjectionReport>();
    services.projectionPages = std::make_shared<ProjectionPageRegistry>(ProjectionPageRegistry::Standard());
    services.linearisationFactory = &CResultadosLinear::Create;
    services.catalogue = std::make_shared<ProgramCatalogue>();
    // Needs services.catalogue to be set already: built earlier, the dialogs would get a null
    // catalogue and the wizard would run with empty lists. Both members point to the same
    // ProgramCatalogue.
    services.dialogs = std::make_shared<ProgramDialogs>(services.catalogue);
    // The exports stay disabled until their writers are installed.
    services.exports.settingsDialog = std::make_shared<ExportSettingsDialogFactory>();
    services.exports.workbook = std::make_shared<WorkbookExportService>();
    services.exports.reports = std::make_shared<ProgramReportDocuments>();
    services.exports.siblings = std::make_shared<SiblingExportService>();
    services.libraryFolder = QCoreApplication::applicationDirPath();
    // This assignment replaces the whole command list, so the three factories below have to be
    // appended after it.
    services.commands = DataVariableCommand::Factories();
    const QString folder = services.libraryFolder;
    // The folder is captured by value, since the factory is called after this function's locals
    // are gone. Each call makes a new command, so no state passes from one to the next.
    services.commands.push_back([folder] {
        return std::make_unique<TreinamentoRNACommand>(TrainingEnvironment{folder, 0});
    });
    services.commands.push_back([folder] {
        return std::make_unique<BaggingRNACommand>(TrainingEnvironment{folder, 0});
    });
    services.commands.push_back([folder] { return std::make_unique<PodaRNACommand>(folder); });
    return services;
}

void ProgramServices::RegisterTemplates(CAmeldoApp& app)
{
    app.SetStartDialog(std::make_shared<StartDialog>());
    app.SetDataSheetViewFactory(std::make_shared<FilterGridViewFactory>());
    app.SetSiblingImporter(std::make_shared<ProgramSiblingImporter>(app));
    // Every chart's picture and print dialogs go through the program's prompt.
    static ProgramChartPrompts chartPrompts;
    // The charts receive the object's address, so it has to outlive this function. The static
    // lasts until the program exits and is built only once, even if the registration runs again.
    CVexChart::SetDefaultPrompts(&chartPrompts);
    ShellContext& shell = app.Shell();
    DocTemplate::Factories model;
    // Runs for each new model document, not now. That delay matters: MakeDocumentServices needs
    // the main window to set up the window factory, and registration may come before there is one.
    model.createDocument = [&shell, &app]() -> DocumentBase* {
        DocumentServices services = MakeDocumentServices(shell);
        // Added here and not in MakeDocumentServices because the check needs the application,
        // while that function is given only the shell.
        services.exports.isOpenModel = [&app](const QString& path) {
            return app.Templates().FindOpen(path) != nullptr;
        };
        return new CAmeldoDoc(std::move(services));
    };
    // The static_cast relies on the document having come from createDocument of this same
    // template. Pairing functions of different templates would make the cast invalid without any
    // error.
    model.newDocument = [](DocumentBase& document) { return static_cast<CAmeldoDoc&>(document).OnNewDocument(); };
    model.openDocument = [](DocumentBase& document, const QString& path) {
        return static_cast<CAmeldoDoc&>(document).OnOpenDocument(path);
    };
    model.createFrame = [&shell](DocumentBase& document) { return OpenModelFrame(shell, document); };
    app.Templates().Add(std::make_unique<DocTemplate>(DocTemplate::Kind::Model, std::move(model)));

    // Surveys open read-only as spreadsheets; they are never made from nothing.
    DocTemplate::Factories xls;
    xls.createDocument = [&app]() -> DocumentBase* {
        auto* document = new CXLSDoc;
        // A reference to the document's own member, so the assignments below fill it in place.
        NewModelServices& services = document->m_newModel;
        // Made without a catalogue, so a new-model wizard started from a spreadsheet has empty
        // area and typology lists.
        services.dialogs = std::make_shared<ProgramDialogs>();
        services.files = std::make_shared<WorkbookModelFileStore>();
        services.equations = theOptions.m_nEquacoes;
        services.isOpenModel = [&app](const QString& path) {
            return app.Templates().FindOpen(path) != nullptr;
        };
        // The model template is looked up at the moment of the call, so the order in which the
        // templates are added does not matter. Without one the request does nothing.
        services.openModel = [&app](const QString& path) {
            if (DocTemplate* model = app.Templates().Find(DocTemplate::Kind::Model))
                model->OpenDocumentFile(path, true);
        };
        return document;
    };
    xls.openDocument = [](DocumentBase& document, const QString& path) {
        return static_cast<CXLSDoc&>(document).OnOpenDocument(path);
    };
    xls.createFrame = [&shell](DocumentBase& document) -> QWidget* {
        return CXLSFrame::OpenFrame(static_cast<CXLSDoc&>(document), shell.MainFrame());
    };
    app.Templates().Add(std::make_unique<DocTemplate>(DocTemplate::Kind::Spreadsheet, std::move(xls)));

    DocTemplate::Factories report;
    // A report takes no services. Its view comes later, when OpenReportFrame makes the frame.
    report.createDocument = []() -> DocumentBase* { return new CTerDoc; };
    report.newDocument = [](DocumentBase& document) { return static_cast<CTerDoc&>(document).OnNewDocument(); };
    report.openDocument = [](DocumentBase& document, const QString& path) {
        return static_cast<CTerDoc&>(document).OpenInBackground(path);
    };
    report.createFrame = [&shell](DocumentBase& document) { return OpenReportFrame(shell, document); };
    app.Templates().Add(std::make_unique<DocTemplate>(DocTemplate::Kind::Report, std::move(report)));
}
