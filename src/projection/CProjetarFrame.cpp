/*
 * Builds the projection window, with three property grids docked as tabs on the left, a command
 * toolbar with the record field, and the tab view in the centre. Creating the grids registers
 * their items under result keys, and the form view later writes its figures through that map. A
 * choice edited in the regression grid is stored here and followed by a posted projection command,
 * which reads it back from the frame. Closing is deferred to the event loop, and CanCloseFrame
 * settles pending edits and unsaved rows before the window may go.
 */
#include "projection/CProjetarFrame.h"

#include "document/Atualizacao.h"
#include "document/CAmeldoDoc.h"
#include "kit/PropertyGrid.h"
#include "kit/PropertyGridItem.h"
#include "projection/CProjetarFormView.h"
#include "projection/CProjetarTabView.h"
#include "projection/ProjectionResultCaptions.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "shell/FrameBase.h"
#include "shell/StringTable.h"

#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QToolBar>

#include <memory>

namespace {

// StringTable ids of the titles. The pane ids also form the docks' object names, by which Qt
// identifies them in a saved window state.
constexpr int kTituloBarra = 166;
constexpr int kPaneRL = 476;
constexpr int kPaneRNA = 478;
constexpr int kPaneDEA = 482;

// 0 marks a separator.
constexpr quint16 kBotoes[] = {ID_PROJETAR_VALORES, ID_EXTRAPOLACAO, 0, ID_REGISTRO_ADICIONAR,
                               ID_REGISTRO_EXCLUIR, 0, ID_MODELO_PROPRIEDADES, 0,
                               ID_PROJECAO_RELATORIO, 0, ID_REGISTRO_VOLTAR, ID_REGISTRO_AVANCAR,
                               0, ID_PROJECAO_EXPORTAR_XLS};

// The accented captions are UTF-8 literals, so they are decoded explicitly.
QString Texto(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// The order matters: the choices are set before CreatePaneRL reads them, and the item map is
// filled before the tab view, which receives this frame, is created. The record field has no
// parent until CriarBarra puts it in the toolbar.
CProjetarFrame::CProjetarFrame(CAmeldoDoc& document, QWidget* parent)
    : QMainWindow(parent),
      m_pEditRegistro(new QLineEdit),
      m_pBarraEdicao(new QToolBar(StringTable::Get(kTituloBarra), this)),
      m_wndPropRL(nullptr),
      m_wndPropRNA(nullptr),
      m_wndPropDEA(nullptr),
      m_pDoc(&document)
{
    // The equation the model holds is the one chosen until the user picks
    // another.
    m_escolhas.equacao = document.m_Modelo.m_RL.NeSelec;
    // A QMainWindow is a top-level window by default; this flag lets it sit inside its parent
    // widget.
    setWindowFlags(Qt::Widget);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    m_pPaneRL = CriarPane(kPaneRL, CreatePaneRL());
    m_pPaneRNA = CriarPane(kPaneRNA, CreatePaneRNA());
    m_pPaneDEA = CriarPane(kPaneDEA, CreatePaneDEA());
    addDockWidget(Qt::LeftDockWidgetArea, m_pPaneRL);
    tabifyDockWidget(m_pPaneRL, m_pPaneRNA);
    tabifyDockWidget(m_pPaneRNA, m_pPaneDEA);
    setTabPosition(Qt::LeftDockWidgetArea, QTabWidget::South);
    // Of the three tabbed panes, the regression one is brought to the front.
    m_pPaneRL->raise();
    CriarBarra();

    // The tab view tells this frame of itself once its pages are linked.
    auto* tab = new CProjetarTabView(document, this, this);
    setCentralWidget(tab);
}

CProjetarFrame::~CProjetarFrame() = default;

// The first update runs only after the constructor has returned, when panes, toolbar and central
// widget all exist.
QWidget* CProjetarFrame::Create(CAmeldoDoc& document, QWidget* parent)
{
    auto* frame = new CProjetarFrame(document, parent);
    if (auto* tab = qobject_cast<CProjetarTabView*>(frame->centralWidget()))
        tab->OnInitialUpdate();
    return frame;
}

QDockWidget* CProjetarFrame::CriarPane(int titulo, QWidget* grade)
{
    auto* pane = new QDockWidget(StringTable::Get(titulo), this);
    pane->setObjectName(QStringLiteral("pane%1").arg(titulo));
    // DockWidgetClosable is left out, so the user can move or float a pane but has no button to
    // close it.
    pane->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    pane->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    pane->setMinimumWidth(240);
    pane->setWidget(grade);
    return pane;
}

void CProjetarFrame::CriarBarra()
{
    m_pBarraEdicao->setObjectName(QStringLiteral("barraEdicao"));
    m_pBarraEdicao->setMovable(false);
    m_pBarraEdicao->setFloatable(false);
    m_pBarraEdicao->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(Qt::TopToolBarArea, m_pBarraEdicao);
    CommandRouter* router = CommandRouter::Current();
    // The router's own action is preferred, so the button is the same QAction the router holds for
    // that command. Without a router, or without an action for the id, a plain one with the
    // table's caption is made and carries the id as its data.
    for (const quint16 id : kBotoes) {
        if (id == 0) {
            m_pBarraEdicao->addSeparator();
            continue;
        }
        QAction* action = router ? router->Action(id) : nullptr;
        if (!action) {
            action = new QAction(StringTable::Caption(id), this);
            action->setData(id);
        }
        m_pBarraEdicao->addAction(action);
    }
    // Display only: it takes neither typing nor focus, and its text comes through SetRecordText.
    m_pEditRegistro->setObjectName(QStringLiteral("m_pEditRegistro"));
    m_pEditRegistro->setReadOnly(true);
    m_pEditRegistro->setFixedWidth(140);
    m_pEditRegistro->setFocusPolicy(Qt::NoFocus);
    m_pBarraEdicao->addWidget(m_pEditRegistro);
}

QWidget* CProjetarFrame::CreatePaneRL()
{
    // A second call returns the existing grid; building it again would point the keys in m_itens
    // at other items.
    if (m_wndPropRL)
        return m_wndPropRL;
    m_wndPropRL = new PropertyGrid(this);
    PropertyGrid& g = *m_wndPropRL;
    g.setObjectName(QStringLiteral("m_wndPropRL"));
    g.SetTheme(7);
    g.ShowToolBar(false);
    g.ShowHelp(true);
    // Only the regression pane keeps its values in the narrower part.
    g.SetDivider(0.6);
    using R = ProjectionResult;
    // The grid takes the item over and the map keeps a plain pointer, valid only while the grid
    // keeps the item. Each key needs its own item, since registering a key again replaces the
    // earlier pointer.
    auto item = [this, &g](PropertyGridItem* categoria, const QString& titulo, R chave) {
        PropertyGridItem* novo = g.AddChild(categoria, std::make_unique<PropertyGridItem>(titulo));
        m_itens[chave] = novo;
        return novo;
    };

    using C = ProjectionCategory;
    auto rotulado = [&item](PropertyGridItem* categoria, R chave) { return item(categoria, ResultCaption(chave), chave); };
    PropertyGridItem* unitario = g.AddCategory(CategoryCaption(C::Unitario));
    for (R chave : {R::UnitarioMinimo, R::UnitarioMedio, R::UnitarioMaximo})
        rotulado(unitario, chave);
    PropertyGridItem* total = g.AddCategory(CategoryCaption(C::Total));
    for (R chave : {R::TotalMinimo, R::TotalMedio, R::TotalMaximo})
        rotulado(total, chave);
    PropertyGridItem* predicao = g.AddCategory(CategoryCaption(C::Predicao));
    for (R chave : {R::PredicaoTotalMinimo, R::PredicaoTotalMaximo, R::PredicaoUnitMinimo, R::PredicaoUnitMaximo})
        rotulado(predicao, chave);
    g.Expand(predicao);
    PropertyGridItem* arbitrio = g.AddCategory(CategoryCaption(C::ArbitrioRL));
    rotulado(arbitrio, R::ArbitrioMinimo);
    rotulado(arbitrio, R::ArbitrioMaximo);
    g.Expand(unitario);
    g.Expand(total);
    g.Expand(arbitrio);

    // The items start on the choices' defaults ("80%", "Moda").
    PropertyGridItem* parametros = g.AddCategory(CategoryCaption(C::Parametros));
    m_pNivelConfianca = rotulado(parametros, R::NivelConfianca);
    const QStringList niveis = ConfidenceLevelTexts();
    for (const QString& nivel : niveis)
        m_pNivelConfianca->AddConstraint(nivel);
    // The stored choice is an index into this list, and OnValorAlterado stores the item's index
    // back. The constraints must therefore keep the order of ConfidenceLevelTexts. An index
    // outside the list gives an empty text, not an error.
    m_pNivelConfianca->SetValue(niveis.value(m_escolhas.nivelConfianca));
    m_pNivelConfianca->SetListOnly(true);
    m_pEstimativaPela = rotulado(parametros, R::EstimativaPela);
    const QStringList estimativas = EstimatorTexts();
    for (const QString& como : estimativas)
        m_pEstimativaPela->AddConstraint(como);
    // Same rule as above: the order of EstimatorTexts is the meaning of m_escolhas.estimativaPela.
    m_pEstimativaPela->SetValue(estimativas.value(m_escolhas.estimativaPela));
    m_pEstimativaPela->SetListOnly(true);

    PropertyGridItem* coeficientes = g.AddCategory(CategoryCaption(C::Coeficientes));
    // No entries are added here. OnValorAlterado takes the item's index as the zero-based equation
    // number, so whatever fills the list has to follow the model's order.
    m_pCorrelacao = rotulado(coeficientes, R::Correlacao);
    g.Expand(coeficientes);
    m_pCorrelacao->SetListOnly(true);
    g.Expand(parametros);

    // Connected last, so the starting values set above cannot reach OnValorAlterado and post a
    // projection while the window is being built.
    connect(&g, &PropertyGrid::ValueChanged, this, &CProjetarFrame::OnValorAlterado);
    return m_wndPropRL;
}

// Shows results only: ValueChanged is not connected, unlike in the regression grid. MostrarRun
// writes these items when the network has run.
QWidget* CProjetarFrame::CreatePaneRNA()
{
    if (m_wndPropRNA)
        return m_wndPropRNA;
    m_wndPropRNA = new PropertyGrid(this);
    PropertyGrid& g = *m_wndPropRNA;
    g.setObjectName(QStringLiteral("m_wndPropRNA"));
    g.SetTheme(7);
    g.ShowToolBar(false);
    g.ShowHelp(true);
    using R = ProjectionResult;
    // Registers the item under its key, as in CreatePaneRL, but with a literal caption.
    auto item = [this, &g](PropertyGridItem* categoria, const char* titulo, R chave) {
        PropertyGridItem* novo = g.AddChild(categoria, std::make_unique<PropertyGridItem>(Texto(titulo)));
        m_itens[chave] = novo;
        return novo;
    };
    PropertyGridItem* rna = g.AddCategory(Texto("Valor RNA"));
    item(rna, "Unitário", R::RnaUnitario);
    item(rna, "Total", R::RnaTotal);
    PropertyGridItem* bagging = g.AddCategory(Texto("Valor RNA - Bagging"));
    item(bagging, "Unitário", R::RnaBagUnitario);
    item(bagging, "Total", R::RnaBagTotal);
    PropertyGridItem* arbitrio = g.AddCategory(Texto("Campo de Arbítrio"));
    item(arbitrio, "RNA Mínimo", R::RnaMinimo);
    item(arbitrio, "RNA Máximo", R::RnaMaximo);
    item(arbitrio, "RNA Bag Mínimo", R::RnaBagMinimo);
    item(arbitrio, "RNA Bag Máximo", R::RnaBagMaximo);
    g.Expand(rna);
    g.Expand(arbitrio);
    // Bagging opens once a bagged projection is shown.
    g.Collapse(bagging);
    return m_wndPropRNA;
}

QWidget* CProjetarFrame::CreatePaneDEA()
{
    if (m_wndPropDEA)
        return m_wndPropDEA;
    m_wndPropDEA = new PropertyGrid(this);
    PropertyGrid& g = *m_wndPropDEA;
    g.setObjectName(QStringLiteral("m_wndPropDEA"));
    g.SetTheme(7);
    g.ShowToolBar(false);
    g.ShowHelp(true);
    using R = ProjectionResult;
    // Registered like the others, so ResultItem finds these keys too.
    auto item = [this, &g](PropertyGridItem* categoria, const char* titulo, R chave) {
        m_itens[chave] = g.AddChild(categoria, std::make_unique<PropertyGridItem>(Texto(titulo)));
    };
    // Nothing writes these yet.
    PropertyGridItem* dea = g.AddCategory(Texto("Valor DEA"));
    item(dea, "Unitário", R::DeaUnitario);
    item(dea, "Total", R::DeaTotal);
    PropertyGridItem* arbitrio = g.AddCategory(Texto("Campo de Arbítrio"));
    item(arbitrio, "DEA Mínimo", R::DeaMinimo);
    item(arbitrio, "DEA Máximo", R::DeaMaximo);
    g.Expand(dea);
    g.Expand(arbitrio);
    return m_wndPropDEA;
}

// Gives null for a key no pane registered, so callers test the result before writing. The lookup
// uses find because operator[] would insert an empty entry.
PropertyGridItem* CProjetarFrame::ResultItem(ProjectionResult key) const
{
    const auto found = m_itens.find(key);
    return found == m_itens.end() ? nullptr : found->second;
}

void CProjetarFrame::SetRecordText(const QString& text)
{
    m_pEditRegistro->setText(text);
}

// The search starts at the parent and goes up to the nearest FrameBase; the result is null when
// the window is not inside one.
FrameBase* CProjetarFrame::Frame() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = dynamic_cast<FrameBase*>(w))
            return frame;
    return nullptr;
}

CAmeldoDoc* CProjetarFrame::Documento() const
{
    return m_pDoc.data();
}

// Without a router nothing is posted; the choice stays in m_escolhas and the next projection picks
// it up.
void CProjetarFrame::PostProjetar()
{
    if (CommandRouter* router = CommandRouter::Current())
        router->Post(ID_PROJETAR_VALORES, Frame());
}

// Only the equation, the confidence level and the estimator lead to a new projection; a change in
// another item of the grid is ignored.
void CProjetarFrame::OnValorAlterado(PropertyGridItem* item)
{
    CAmeldoDoc* doc = Documento();
    if (!doc || !item)
        return;
    // A value still being typed in the form is taken over first, so the projection posted below
    // works with it.
    if (item == m_pCorrelacao || item == m_pNivelConfianca || item == m_pEstimativaPela)
        ConfirmarEdicao();
    if (item == m_pCorrelacao) {
        const dadoRL& rl = doc->m_Modelo.m_RL;
        const int k = item->GetCurrentIndex();
        // Re-selecting the current equation or an index outside the model's list changes nothing
        // and posts nothing. With Ne = 4, indexes 0 to 3 are accepted, while 4 and -1 are not.
        if (k == rl.NeSelec || k < 0 || k >= rl.Ne)
            return;
        m_escolhas.equacao = k;
        // The equation chosen is the model's from now on.
        OwnModelChange([doc, k] { doc->SelectEquation(k); });
        // Posted after OwnModelChange has returned, so the model already has the new equation and
        // the own-update mark is off.
        PostProjetar();
    } else if (item == m_pNivelConfianca || item == m_pEstimativaPela) {
        // The choice is the frame's; the next projection reads it from here.
        if (item == m_pNivelConfianca)
            m_escolhas.nivelConfianca = item->GetCurrentIndex();
        else
            m_escolhas.estimativaPela = item->GetCurrentIndex();
        PostProjetar();
    }
}

// Inside an MDI area the subwindow is what has to close; without one the frame closes itself. The
// result tells whether the close was accepted, which the callers need to reset their flags.
bool CProjetarFrame::FecharMoldura()
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* moldura = qobject_cast<QMdiSubWindow*>(w))
            return moldura->close();
    return close();
}

// Marks the tab view as the origin of the update for exactly as long as the change runs. The call
// is synchronous, which callers rely on: OnModelos reads a local set inside its function right
// afterwards. The change also runs when there is no tab view.
void CProjetarFrame::OwnModelChange(const std::function<void()>& change)
{
    if (m_pTabView)
        m_pTabView->SetAtualizacaoPropria(true);
    change();
    if (m_pTabView)
        m_pTabView->SetAtualizacaoPropria(false);
}

// The close is queued so that the view or handler asking for it can return before the window may
// be destroyed. m_bFechando drops repeated requests until this one is refused.
void CProjetarFrame::RequestClose()
{
    if (m_bFechando)
        return;
    m_bFechando = true;
    // The frame may be gone by the time the queued call runs; the guarded pointer is then null and
    // the call does nothing.
    const QPointer<CProjetarFrame> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self)
                return;
            // CanCloseFrame asks; a refusal lets later requests ask again.
            const bool fechou = self->FecharMoldura();
            // Tested again because the close itself may have deleted the frame.
            if (self && !fechou)
                self->m_bFechando = false;
        },
        Qt::QueuedConnection);
}

// Closes without asking about unsaved changes.
void CProjetarFrame::CloseWithoutPrompt()
{
    // Set before the test below, so a close that is already queued also goes through without the
    // question.
    m_bSemPergunta = true;
    if (m_bFechando)
        return;
    m_bFechando = true;
    const QPointer<CProjetarFrame> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self)
                return;
            const bool fechou = self->FecharMoldura();
            // A refused close takes back both flags; otherwise the next ordinary close would skip
            // the question.
            if (self && !fechou) {
                self->m_bFechando = false;
                self->m_bSemPergunta = false;
            }
        },
        Qt::QueuedConnection);
}

// Passed on to the form page, which holds the edit; without a tab view or form there is nothing to
// confirm.
void CProjetarFrame::ConfirmarEdicao()
{
    if (m_pTabView && m_pTabView->m_pFormView)
        m_pTabView->m_pFormView->ConfirmarEdicao();
}

// True lets the window close, false keeps it open. The question comes up only when the document is
// marked as modified.
bool CProjetarFrame::CanCloseFrame()
{
    // What was typed without Enter counts as a change to ask about.
    ConfirmarEdicao();
    // Tested after ConfirmarEdicao, so even a close without a question first takes over what was
    // typed.
    if (m_bSemPergunta)
        return true;
    CAmeldoDoc* doc = Documento();
    if (!m_pTabView || !doc || !doc->IsModified())
        return true;
    // During a RequestClose the flag is already true, in a close from elsewhere it is false. The
    // earlier value is kept so that a refusal restores the right state, and while the question is
    // open further requests are ignored.
    const bool fechando = m_bFechando;
    m_bFechando = true;
    if (!doc->SaveModified()) {
        m_bFechando = fechando;
        return false;
    }
    // SaveModified returned true but the document is still modified: the user chose not to save.
    // After a successful save this block is skipped.
    if (doc->IsModified()) {
        // "Não": this window's rows are dropped; the document's own unsaved
        // changes stay marked unless this window's were all there was.
        m_pTabView->DescartarLinhas();
        if (m_pTabView->SomenteAlteracoesProprias())
            doc->SetModifiedFlag(false);
    }
    return true;
}
