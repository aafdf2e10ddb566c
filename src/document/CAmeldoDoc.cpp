/*
 * Holds one model with its data in memory and drives its life: creation from a property sheet,
 * reading, saving, and the windows and commands that work on it. Files, dialogs, windows and shell
 * requests go through services, and the constructor fills in missing ones so that later code calls
 * them without null checks. The modified flag ties the saving steps together: OnSaveDocument
 * clears it after a successful write, and OnNewDocument and GuardSavedState read it again to
 * notice a save the user declined. Commands are found by id and run against the document, which
 * lends them its checks, its saving and its window handling.
 */
#include "document/CAmeldoDoc.h"
#include "core/model/ModelChecks.h"

#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "shell/StringTable.h"
#include "shell/TraceLog.h"
#include "document/DocumentStringIds.h"
#include "document/LocalPath.h"
#include "shell/UserPrompt.h"
#include "document/DocumentCommandRules.h"
#include "document/ModelGridEditor.h"
#include "document/AnaliseVarianciaCommand.h"
#include "document/DurbinWatsonCommand.h"
#include "document/RnlStatistics.h"
#include "document/commands/CalcularRNLCommand.h"
#include "core/nlfit/Corvel.h"
#include "document/NoActionCommand.h"
#include "document/OpenWindowCommand.h"
#include "document/PrepareRegressionData.h"
#include "document/commands/CalcularRLCommand.h"
#include "document/dea/commands/CalcularDEACommand.h"
#include "document/rna/NetworkEvaluation.h"
#include "document/commands/ReportExportCommands.h"
#include "core/stats/StatFunctions.h"
#include "core/model/VariableKind.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The template's document name: new models are "Ameldo1", "Ameldo2", ...
const char* const kNomeDocumento = "Ameldo";
// Counts the new models made by this program run.
int g_untitledCount = 0;

// Stand-ins for services a document was made without: files and windows
// fail, the shell ignores requests.
class NoFileStore : public ModelFileStore
{
public:
    // Returning false makes OnOpenDocument stop before it takes over the path and title.
    bool ReadModelFile(const QString&, CDados_Ameldo&) override
    {
        Trace("CAmeldoDoc: sem leitor de arquivos de modelo");
        return false;
    }
    // Returning false keeps the modified flag set, because OnSaveDocument clears it after a
    // successful write.
    bool WriteModelFile(const QString&, bool, CDados_Ameldo&) override
    {
        Trace("CAmeldoDoc: sem gravador de arquivos de modelo");
        return false;
    }
};

// Requests are dropped without a trace, so a document can work with no main window around it.
class NoShell : public ShellHooks
{
public:
    void sendCommand(quint16) override {}
    void postCommand(quint16) override {}
    void resetPanes() override {}
    void showResultsPane() override {}
};

// The null window makes OpenWindow trace the failure and return false; canCreate lets callers find
// out beforehand.
class NoWindows : public WindowFactory
{
public:
    bool canCreate(WindowKind) const override { return false; }
    QWidget* create(WindowKind, CAmeldoDoc&) override { return nullptr; }
    void raise(QWidget*) override {}
};

// Without a sheet OnNewDocument fails. Without a password prompt a protected model counts as not
// unlocked: kind 2 is refused and other kinds open locked.
class NoDialogs : public DocumentDialogs
{
public:
    std::unique_ptr<ModelSheet> createModelSheet(const dadoIdent&) override { return nullptr; }
    std::unique_ptr<QDialog> createPasswordPrompt(CAmeldoDoc&) override { return nullptr; }
};

// A window the user or a command closed stays alive until the event loop
// deletes it; it is hidden by then, explicitly.
bool IsClosing(const QWidget* window)
{
    // A widget that was created but not yet shown is hidden too, but without the explicit
    // attribute. Testing both keeps such a new window from being taken for a closing one.
    return window->isHidden() && window->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

bool IsOpen(const QPointer<QWidget>& window)
{
    // The QPointer becomes null by itself when the widget is deleted, so a destroyed window counts
    // as not open.
    return window && !IsClosing(window.data());
}

ModelGridEditor* EditorOf(const QPointer<QWidget>& view)
{
    // Gives null both for a view that is gone and for one that is no ModelGridEditor, so callers
    // need a single test.
    return view ? dynamic_cast<ModelGridEditor*>(view.data()) : nullptr;
}

} // namespace

// Fills the gaps in the services first, then links data and model, then registers the commands.
// The document's own commands come before those of the services, and that order decides which one
// wins when two share an id.
CAmeldoDoc::CAmeldoDoc(DocumentServices services, QObject* parent)
    : DocumentBase(parent), m_services(std::move(services))
{
    if (!m_services.files)
        m_services.files = std::make_shared<NoFileStore>();
    if (!m_services.shell)
        m_services.shell = std::make_shared<NoShell>();
    if (!m_services.windows)
        m_services.windows = std::make_shared<NoWindows>();
    if (!m_services.dialogs)
        m_services.dialogs = std::make_shared<NoDialogs>();
    if (!m_services.deaSolver)
        m_services.deaSolver = &fnAmbrel;
    // The default fitter hands its arguments on unchanged to nlfit::fitTransformed; a caller that
    // supplies its own must keep this same parameter order.
    if (!m_services.nonLinearFitter)
        m_services.nonLinearFitter = [](Eigen::VectorXd& y, Eigen::MatrixXd& X, Eigen::VectorXd& b,
                                        Eigen::VectorXd& lower, Eigen::VectorXd& upper,
                                        Eigen::VectorXi& codes, Eigen::VectorXd& exponents,
                                        Eigen::VectorXd& options, int maxIterations,
                                        Eigen::VectorXd& info,
                                        const std::function<bool(int, double)>& progress) {
            return nlfit::fitTransformed(y, X, b, lower, upper, codes, exponents, options,
                                         maxIterations, info, progress);
        };
    // The folder is read at each call, as the other libraries loaded by name read it.
    if (!m_services.networkEvaluator.evaluate)
        m_services.networkEvaluator.evaluate = [this](const dadoModelo& model, const NEWMAT::Matrix& X,
                                                      NEWMAT::Matrix& Y) {
            return EvaluateNetwork(model, X, Y, m_services.libraryFolder);
        };
    if (!m_services.networkEvaluator.evaluateBagged)
        m_services.networkEvaluator.evaluateBagged = [this](const dadoModelo& model, const NEWMAT::Matrix& bagWeights,
                                                            const NEWMAT::Matrix& X, NEWMAT::Matrix& Y) {
            return EvaluateBaggedNetworks(model, bagWeights, X, Y, m_services.libraryFolder);
        };

    // The data object works on the document's own model through this pointer; both are members, so
    // the pointer stays valid as long as the document does.
    m_Dados.m_pModelo = &m_Modelo;

    // Each pair becomes one OpenWindowCommand. A further window that needs nothing but opening
    // takes one more line here.
    const struct
    {
        quint16 id;
        WindowKind kind;
    } windowCommands[] = {
        {ID_DISTRIBUICAO_FREQUENCIA, WindowKind::DistFrequencia},
        {ID_VALIDAR_MODELO, WindowKind::Validacao},
        {ID_ADERENCIA, WindowKind::Aderencia},
        {ID_RESIDUOS, WindowKind::Residuos},
        {ID_EQUACAO, WindowKind::Equacao},
        {ID_CORRELACOES, WindowKind::Correlacoes},
        {ID_GRAFICO_VARIAVEIS, WindowKind::GraficoVariaveis},
        {ID_PCA, WindowKind::PCA},
    };
    for (const auto& c : windowCommands)
        RegisterCommand(std::make_unique<OpenWindowCommand>(c.id, c.kind));
    RegisterCommand(std::make_unique<NoActionCommand>(ID_VARIAVEIS_HABILITAR));
    RegisterCommand(std::make_unique<DurbinWatsonCommand>());
    RegisterCommand(std::make_unique<CalcularRLCommand>());
    RegisterCommand(std::make_unique<CalcularRNLCommand>());
    RegisterCommand(std::make_unique<AnaliseVarianciaCommand>());
    RegisterCommand(std::make_unique<CalcularDEACommand>());
    RegisterReportExportCommands(*this);

    // Registered last, so a command made here replaces one registered above with the same id.
    // Empty factories are skipped, and RegisterCommand ignores a factory that returns null.
    for (const DocumentServices::CommandFactory& make : m_services.commands)
        if (make)
            RegisterCommand(make());
}

CAmeldoDoc::~CAmeldoDoc() = default;

// ---------------------------------------------------------------------------
// Life cycle

bool CAmeldoDoc::OnNewDocument()
{
    // The empty path is what later makes DoFileSave ask for a file name. Each failure or
    // cancellation from here on returns false, and m_bAberto becomes true at the very end, once
    // the model is on disk.
    SetPathName({});
    SetModifiedFlag(false);
    // The number is only previewed here. The counter advances after the save, so cancelling
    // "Ameldo1" lets the next attempt use "Ameldo1" again.
    SetTitle(QString::fromLatin1(kNomeDocumento) + QString::number(g_untitledCount + 1));
    ClearWindowMembers();

    dadoIdent preset;
    preset.m_AreaConcentracao = 1;
    preset.m_Tipologia = 1;
    std::unique_ptr<ModelSheet> sheet = m_services.dialogs->createModelSheet(preset);
    if (!sheet) {
        Trace("CAmeldoDoc: a folha de propriedades do modelo não pôde ser criada");
        return false;
    }
    if (Prompt().RunDialog(sheet->dialog()) != QDialog::Accepted)
        return false;

    // A copy, since the sheet is destroyed before the model is saved.
    const dadoVariaveis variaveis = sheet->variaveis();
    const Eigen::Index nv = static_cast<Eigen::Index>(variaveis.Nome.size());
    // A table whose columns disagree would be read past its end later.
    for (Eigen::Index size :
         {static_cast<Eigen::Index>(variaveis.Descricao.size()), variaveis.Crescimento.size(),
          variaveis.Tipo.size(), variaveis.Classificacao.size(), variaveis.Continua.size(),
          variaveis.Decimais.size(), variaveis.Reserva.size(), variaveis.Habilitada.size(),
          variaveis.Unitario.size(), variaveis.LarguraColuna.size(),
          variaveis.TransformacaoRL.size()}) {
        // With five names and a Tipo of four entries, for example, the comparison 4 != 5 refuses
        // the table before the loop below indexes Tipo.
        if (size != nv) {
            Trace("CAmeldoDoc: a tabela de variáveis da folha de propriedades está incompleta");
            return false;
        }
    }
    // Counts the variables whose type is not a text code: five variables of which two are text
    // give 3.
    int nvNum = 0;
    for (Eigen::Index j = 0; j < nv; ++j)
        if (!IsTextCode(variaveis.Tipo(j)))
            ++nvNum;

    // Initialize runs before the assignments so that the sheet's identification, variables and
    // password are what remains in the model.
    m_Modelo.Initialize(static_cast<int>(nv), nvNum, 1, 1, 0);
    m_Modelo.m_Ident = sheet->ident();
    m_Modelo.m_Variaveis = variaveis;
    m_Modelo.m_Senha = sheet->senha();
    sheet.reset();

    // VarVinculada is not among the sizes checked above: this call resizes it to nv and sets each
    // entry to -1.
    m_Modelo.m_Variaveis.VarVinculada.setConstant(nv, -1);
    // Must follow the assignment of m_Variaveis, because the dependent variable is chosen from the
    // variables the model now holds.
    m_Modelo.m_RL.VarDep = m_Modelo.DependentByKind();
    m_Dados.SetModelo(&m_Modelo, true, true);

    m_bAberto = false;
    // Setting the flag makes SaveModified ask. Cancel or a failed write returns false; No returns
    // true but leaves the flag set, so the second test below catches it.
    SetModifiedFlag(true);
    // A model exists only as a saved file.
    if (!SaveModified() || IsModified())
        return false;

    ++g_untitledCount;
    m_bAberto = true;
    m_services.shell->postCommand(ID_DADOS_EDITAR);
    return true;
}

bool CAmeldoDoc::OnOpenDocument(const QString& path)
{
    // Forgets the windows of the previous model without closing them, so none of them is mistaken
    // for a window of the one being read.
    ClearWindowMembers();
    m_Dados.m_pModelo = &m_Modelo;

    if (!m_services.files->ReadModelFile(path, m_Dados))
        return false;

    // A reference into the model, taken after the read because the protection data comes from the
    // file; changes to it take effect in the document at once.
    dadoSenha& senha = m_Modelo.m_Senha;
    if (senha.m_bProtegido) {
        bool ok = false;
        if (std::unique_ptr<QDialog> prompt = m_services.dialogs->createPasswordPrompt(*this))
            ok = Prompt().RunDialog(*prompt) == QDialog::Accepted;
        else
            Trace("CAmeldoDoc: o pedido de senha não pôde ser criado");
        // Kind 2 does not open without the password; kind 1 opens locked.
        if (!ok && senha.m_Tipo == 2)
            return false;
        // This is the value IsLocked reads: a wrong or cancelled password leaves a kind 1 model
        // open but locked. An unprotected model skips the whole block.
        senha.m_bLiberado = ok;
    }

    m_bAberto = true;
    // The reader has read the whole file already: no second check that it
    // can be opened.
    SetPathName(path);
    SetTitle(QFileInfo(path).fileName());
    // Comes after the read and the naming, so a freshly opened model starts as unmodified.
    SetModifiedFlag(false);

    m_services.shell->postCommand(ID_PAINEL_DADOS_ATUALIZAR);
    m_services.shell->showResultsPane();
    return true;
}

bool CAmeldoDoc::OnSaveDocument(const QString& path)
{
    // Missing means "not found": a path that cannot be examined is not new.
    std::error_code error;
    // The overload with an error code does not throw. It returns false both for an absent file and
    // for a failed check, and only the latter sets the error, so the next line can tell them
    // apart.
    const bool exists = std::filesystem::exists(FileSystemPath(path), error);
    const bool missing = !exists && !error;

    // Edits still held in an open grid must reach the model before it is written; otherwise the
    // file would lack them.
    CommitOpenEditor();

    // On failure the flag stays set and neither views nor panes are told, so the document still
    // counts as unsaved.
    if (!m_services.files->WriteModelFile(path, missing, m_Dados))
        return false;

    SetModifiedFlag(false);
    UpdateAllViews(nullptr, ATUALIZA_SALVO);

    m_services.shell->sendCommand(ID_PAINEL_DADOS_ATUALIZAR);
    m_services.shell->sendCommand(ID_PAINEL_PLANILHA_ATUALIZAR);
    m_services.shell->sendCommand(ID_PAINEL_RESULTADOS_ATUALIZAR);
    return true;
}

void CAmeldoDoc::OnCloseDocument()
{
    // The windows close with the document's frames; nothing of its own.
}

void CAmeldoDoc::CommitOpenEditor()
{
    // One editor only, in this order of precedence.
    if (IsOpen(m_pFrameDados)) {
        // The branch is chosen by the open frame alone: if the data frame is open but its view is
        // no editor, the other two are not tried.
        if (ModelGridEditor* editor = EditorOf(m_pViewDados))
            editor->commitToModel();
    } else if (IsOpen(m_pFrameProjecao)) {
        if (ModelGridEditor* editor = EditorOf(m_pViewProjecao))
            editor->commitToModel();
    } else if (IsOpen(m_pFrameOperarDados)) {
        if (ModelGridEditor* editor = EditorOf(m_pViewOperarDados))
            editor->commitToModel();
    }
}

// True means the caller may go on, not that the file was written: it is also the answer for an
// unmodified document and after No. Callers that need a saved file test IsModified again.
bool CAmeldoDoc::SaveModified()
{
    if (!IsModified())
        return true;
    const UserPrompt::Answer answer
        = Prompt().Message(StringTable::Get(kIdsSalvarAlteracoes).arg(GetTitle()),
                           UserPrompt::Icon::Question, UserPrompt::Buttons::YesNoCancel);
    switch (answer) {
    case UserPrompt::Answer::Yes:
        return DoFileSave();
    case UserPrompt::Answer::No:
        // The changes stay unsaved; whoever asked decides what that means.
        return true;
    // Cancel and any other answer stop whatever asked for the save.
    default:
        return false;
    }
}

// Writes to the current path when it can, and otherwise asks for another. False means cancelled or
// not written, and in both cases the document keeps its old path and title.
bool CAmeldoDoc::DoFileSave()
{
    QString path = GetPathName();
    const QFileInfo current(path);
    // Read-only also when the owner's write bit is clear, so that a
    // protected file is not overwritten by a user who may write anyway.
    const bool readOnly = current.exists()
        && (!current.isWritable() || !(current.permissions() & QFileDevice::WriteOwner));
    // A path whose file no longer exists is not read-only, so the model is written there again
    // without asking.
    const bool askPath = path.isEmpty() || readOnly;
    if (askPath) {
        UserPrompt::FileRequest request = UserPrompt::ModelSaveRequest(GetTitle() + QStringLiteral(".ald"));
        request.title = QStringLiteral("Salvar como");
        // The dialog starts in the folder of the read-only file; a model that has no file yet
        // gives no folder.
        request.folder = path.isEmpty() ? QString() : current.absolutePath();
        const UserPrompt::FileAnswer answer = Prompt().SaveFile(request);
        if (answer.Cancelled())
            return false;
        path = answer.path;
    }
    // The name is taken over after the write, so a failed save under a new name leaves the
    // document tied to its former file.
    if (!OnSaveDocument(path))
        return false;
    if (askPath)
        TakeSavedName(path);
    return true;
}

// Call it after a successful write: it moves the document to the new path and then tells the shell
// about it.
void CAmeldoDoc::TakeSavedName(const QString& path)
{
    SetPathName(path);
    SetTitle(QFileInfo(path).fileName());
    m_services.shell->savedUnderName(path);
}

// Asks nothing and drops the result, so the document must already have a path. Callers learn of a
// failure from the modified flag, which stays set.
void CAmeldoDoc::SaveNow()
{
    OnSaveDocument(GetPathName());
}

// An unprotected model is not locked, whatever m_bLiberado holds.
bool CAmeldoDoc::IsLocked() const
{
    return m_Modelo.m_Senha.m_bProtegido && !m_Modelo.m_Senha.m_bLiberado;
}

double CAmeldoDoc::GetCriticalT(int level, int n, int k) const
{
    // The leading :: selects the free function; without it the name would resolve to this method,
    // which would call itself without end.
    return ::GetCriticalT(level, n, k);
}

// ---------------------------------------------------------------------------
// Calculation frame

bool CAmeldoDoc::CheckProtection()
{
    // Tells the user why the calculation stops, so a caller that gets false needs no message of
    // its own.
    if (!IsLocked())
        return true;
    Prompt().Message(StringTable::Get(kIdsModeloProtegido), UserPrompt::Icon::Warning,
                     UserPrompt::Buttons::Ok);
    return false;
}

bool CAmeldoDoc::CheckSize()
{
    // With three variables considered, four rows are the least accepted: 4 >= 3 + 1. With one
    // variable the check fails however many rows there are.
    const dadoRL& rl = m_Modelo.m_RL;
    // A fit needs at least two variables and more rows than variables.
    if (rl.NvConsid >= 2 && rl.NdConsid >= 1 && rl.NdConsid >= rl.NvConsid + 1)
        return true;
    Prompt().Message(StringTable::Get(kIdsDadosInsuficientes), UserPrompt::Icon::Error,
                     UserPrompt::Buttons::Ok);
    return false;
}

bool CAmeldoDoc::CheckLinearResults()
{
    if (ModelChecks::LinearResultsAgree(m_Modelo))
        return true;
    Prompt().Message(StringTable::Get(kIdsResultadosRLIncompativeis), UserPrompt::Icon::Error,
                     UserPrompt::Buttons::Ok);
    return false;
}

bool CAmeldoDoc::CloseDataWindows()
{
    // Both are asked, whatever the first answers.
    const bool dadosClosed = CloseWindow(WindowKind::Dados);
    // The answers are kept in separate variables because joining the calls with && would skip the
    // second window when the first refuses.
    const bool projecaoClosed = CloseWindow(WindowKind::Projecao);
    if (!dadosClosed || !projecaoClosed)
        return false;
    // Reached when both data windows are closed; if either refuses, the variables window stays as
    // it is.
    CloseWindow(WindowKind::Variaveis); // its answer does not matter
    return true;
}

// Stricter than SaveModified: true means no unsaved change is left, so answering No stops the
// caller.
bool CAmeldoDoc::GuardSavedState()
{
    if (!IsModified())
        return true;
    // A declined save leaves the document modified: stop without a word.
    return SaveModified() && !IsModified();
}

bool CAmeldoDoc::MarkAndSave()
{
    // The flag goes up before the save because a successful write clears it. In the reverse order
    // a saved document would end up marked as modified.
    SetModifiedFlag(true);
    SaveNow();
    // The results are in memory either way and the writer reported a
    // failure; the document stays modified so the user can save again.
    return true;
}

bool CAmeldoDoc::NotifyModelChanged()
{
    UpdateAllViews(nullptr, ATUALIZA_MODELO);
    return true;
}

bool CAmeldoDoc::PostRefreshResultPanes()
{
    // Posted, whereas OnSaveDocument sends the same command.
    m_services.shell->postCommand(ID_PAINEL_RESULTADOS_ATUALIZAR);
    return true;
}

bool CAmeldoDoc::PostShowModels()
{
    m_services.shell->postCommand(ID_MODELOS);
    return true;
}

bool CAmeldoDoc::ResetPanes()
{
    m_services.shell->resetPanes();
    return true;
}

// ---------------------------------------------------------------------------
// Changes to the model's equations

bool CAmeldoDoc::ComputeRNLStatistics(dadoModelo& modelo)
{
    // The :: again reaches the free function of the same name, which gets the given model but the
    // document's own data.
    return ::ComputeRNLStatistics(modelo, m_Dados);
}

bool CAmeldoDoc::PrepareRegressionData()
{
    return ::PrepareRegressionData(m_Modelo, m_Dados);
}

// ---------------------------------------------------------------------------
// Windows

QPointer<QWidget>& CAmeldoDoc::WindowMember(WindowKind kind)
{
    // Returns a reference to the member itself, so callers can both test and replace the pointer.
    // A new WindowKind needs its own case: a value without one falls through to
    // m_pFrameOperarDados and would share that window's slot.
    switch (kind) {
    case WindowKind::Equacao:
        return m_pFrameEquacao;
    case WindowKind::Residuos:
        return m_pFrameResiduos;
    case WindowKind::Variaveis:
        return m_pFrameVariaveis;
    case WindowKind::Correlacoes:
        return m_pFrameCorrelacoes;
    case WindowKind::Aderencia:
        return m_pFrameAderencia;
    case WindowKind::GraficoVariaveis:
        return m_pFrameGraficoVariaveis;
    case WindowKind::PCA:
        return m_pFramePCA;
    case WindowKind::Validacao:
        return m_pFrameValidacao;
    case WindowKind::Projecao:
        return m_pFrameProjecao;
    case WindowKind::DistFrequencia:
        return m_pFrameDistFrequencia;
    case WindowKind::Dados:
        return m_pFrameDados;
    case WindowKind::OperarDados:
        break;
    }
    return m_pFrameOperarDados;
}

// Resets the pointers to frames and views together; a new window member belongs in this list too,
// or it would survive a change of model. The widgets themselves are neither closed nor deleted.
void CAmeldoDoc::ClearWindowMembers()
{
    for (QPointer<QWidget>* member :
         {&m_pFrameEquacao, &m_pFrameResiduos, &m_pFrameVariaveis, &m_pFrameCorrelacoes,
          &m_pFrameAderencia, &m_pFrameGraficoVariaveis, &m_pFramePCA, &m_pFrameValidacao,
          &m_pFrameProjecao, &m_pFrameDistFrequencia, &m_pFrameDados, &m_pFrameOperarDados,
          &m_pViewOperarDados, &m_pViewDados, &m_pViewProjecao})
        *member = nullptr;
}

bool CAmeldoDoc::CanCreateWindow(WindowKind kind) const
{
    return m_services.windows->canCreate(kind);
}

bool CAmeldoDoc::IsWindowOpen(WindowKind kind)
{
    return IsOpen(WindowMember(kind));
}

// Keeps at most one tracked window per kind: an open one is raised, and a new one is created
// otherwise. True means a window of that kind is there.
bool CAmeldoDoc::OpenWindow(WindowKind kind)
{
    QPointer<QWidget>& member = WindowMember(kind);
    if (IsOpen(member)) {
        m_services.windows->raise(member.data());
        return true;
    }
    // Gone, or closed and waiting for its deletion: a new one.
    member = nullptr;

    // Exceptions end here as a trace and false, and the member is still null, so a later call can
    // try again.
    QWidget* window = nullptr;
    try {
        window = m_services.windows->create(kind, *this);
    } catch (const std::exception& e) {
        Trace(std::string("CAmeldoDoc: erro ao criar a janela: ") + e.what());
        return false;
    } catch (...) {
        Trace("CAmeldoDoc: erro desconhecido ao criar a janela");
        return false;
    }
    if (!window) {
        Trace("CAmeldoDoc: a janela não pôde ser criada (tipo "
              + std::to_string(static_cast<int>(kind)) + ")");
        return false;
    }
    // Stored before show(), so code that runs while the window appears already finds it through
    // IsWindowOpen and does not create a second one.
    member = window;
    window->show();
    return true;
}

// Also true when no window was open. False means the window refused to close, and then the member
// still points to it.
bool CAmeldoDoc::CloseWindow(WindowKind kind)
{
    QPointer<QWidget>& member = WindowMember(kind);
    if (IsOpen(member)) {
        // close() may delete the window outright; keep a guarded copy.
        const QPointer<QWidget> window = member;
        if (!window->close())
            return false;
    }
    // Cleared even if the widget is still waiting for its deletion, so the next OpenWindow makes a
    // new one.
    member = nullptr;
    // A closing frame takes its view with it.
    if (kind == WindowKind::Dados)
        m_pViewDados = nullptr;
    else if (kind == WindowKind::Projecao)
        m_pViewProjecao = nullptr;
    else if (kind == WindowKind::OperarDados)
        m_pViewOperarDados = nullptr;
    return true;
}

// ---------------------------------------------------------------------------
// Commands

void CAmeldoDoc::RegisterCommand(std::unique_ptr<DocumentCommand> command)
{
    // A null command has no id to register under, so it is ignored.
    if (!command)
        return;
    const quint16 id = command->id();
    // The map owns the command. Registering an id a second time destroys the earlier command and
    // puts the new one in its place.
    m_commands[id] = std::move(command);
}

// Shared by running, updating and asking for a handler, so all three agree on what exists. An
// unknown id and a command that declares itself unavailable both give null. The pointer belongs to
// the map and must not be deleted.
DocumentCommand* CAmeldoDoc::AvailableCommand(quint16 id) const
{
    const auto found = m_commands.find(id);
    if (found == m_commands.end() || !found->second->available(*this))
        return nullptr;
    return found->second.get();
}

bool CAmeldoDoc::HasCommandHandler(quint16 id) const
{
    return AvailableCommand(id) != nullptr;
}

void CAmeldoDoc::OnCommand(quint16 id)
{
    // An id without an available command is ignored silently. The enabling rule of OnUpdateCommand
    // is not applied here, so checks that must hold, such as protection, belong in the command's
    // own run.
    if (DocumentCommand* command = AvailableCommand(id))
        command->run(*this);
}

// The return value says whether the document handles the id, not whether it is enabled: a command
// greyed out by the rules still gives true. On false the ui object is left untouched.
bool CAmeldoDoc::OnUpdateCommand(quint16 id, CmdUi& ui)
{
    if (!AvailableCommand(id))
        return false;
    ui.Enable(DocumentCommandEnabled(id, m_Modelo, IsLocked()));
    return true;
}
