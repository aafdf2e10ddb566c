#include "projection/CProjetarTabView.h"

#include "core/dataedit/GravacaoGrade.h"
#include "document/Atualizacao.h"
#include "document/CAmeldoDoc.h"
#include "core/model/NumberText.h"
#include "projection/CProjetarDadosView.h"
#include "projection/CProjetarFormView.h"
#include "projection/CProjetarFrame.h"
#include "projection/ProjectionPage.h"
#include "projection/ProjectionPageRegistry.h"
#include "shell/FrameBase.h"
#include "shell/StringTable.h"
#include "shell/TraceLog.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QResizeEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kIdsAbaEstimativa = 396;
constexpr int kIdsAbaPontos = 397;
constexpr int kIdsAbaEstimativas = 398;

// A cell of the rows to project as the write-back takes it.
CelulaGrade Celula(const QVariant& valor, bool texto)
{
    if (texto) {
        if (!valor.isValid())
            return std::wstring();
        if (valor.typeId() == QMetaType::Double)
            return FormatShortest(valor.toDouble(), L".");
        return valor.toString().toStdWString();
    }
    if (!valor.isValid())
        return 0.0;
    if (valor.typeId() == QMetaType::QString)
        return valor.toString().toStdWString(); // read as a number by the write-back
    return valor.toDouble();
}

} // namespace

CProjetarTabView::CProjetarTabView(CAmeldoDoc& document, CProjetarFrame* frame, QWidget* parent)
    : QWidget(parent),
      ViewBase(&document),
      m_pTabCtrl(new QTabWidget(this)),
      m_pFrame(frame),
      m_Layout(LayoutVariaveis::De(document.m_Modelo.m_Variaveis)),
      m_bModificadoAoAbrir(document.IsModified())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pTabCtrl);
    m_pTabCtrl->setObjectName(QStringLiteral("m_pTabCtrl"));
    m_pTabCtrl->setTabPosition(QTabWidget::South);
    m_pTabCtrl->setDocumentMode(true);
    CriarPaginas();
    connect(m_pTabCtrl, &QTabWidget::currentChanged, this, [this] { SelecionarAba(); });
}

CProjetarTabView::~CProjetarTabView() = default;

CAmeldoDoc* CProjetarTabView::Documento() const
{
    return dynamic_cast<CAmeldoDoc*>(GetDocument());
}

FrameBase* CProjetarTabView::Frame() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = dynamic_cast<FrameBase*>(w))
            return frame;
    return nullptr;
}

void CProjetarTabView::CriarPaginas()
{
    CAmeldoDoc* doc = Documento();
    if (!doc)
        return;
    // The document's pages, else the program's.
    const ProjectionPageRegistry standard =
        doc->Services().projectionPages ? ProjectionPageRegistry() : ProjectionPageRegistry::Standard();
    const ProjectionPageRegistry& registry =
        doc->Services().projectionPages ? *doc->Services().projectionPages : standard;
    // A page of the wrong class counts as one that could not be made.
    auto criar = [&](const char* classe) -> QWidget* {
        QWidget* page = registry.Create(QString::fromLatin1(classe), *doc, m_pTabCtrl);
        if (page && !dynamic_cast<ProjectionPage*>(page)) {
            Trace(std::string("Projeção: ") + classe + " não é uma página da projeção");
            delete page;
            page = nullptr;
        }
        return page;
    };

    // Pages made before one that failed stay, out of sight, without links.
    auto falhou = [this] {
        for (QWidget* page : {static_cast<QWidget*>(m_pDadosView), static_cast<QWidget*>(m_pFormView)})
            if (page)
                page->hide();
    };
    QWidget* dados = criar(ProjectionPageRegistry::kDados);
    m_pDadosView = qobject_cast<CProjetarDadosView*>(dados);
    if (!m_pDadosView) {
        delete dados;
        return;
    }
    QWidget* form = criar(ProjectionPageRegistry::kForm);
    m_pFormView = qobject_cast<CProjetarFormView*>(form);
    if (!m_pFormView) {
        delete form;
        falhou();
        return;
    }
    m_pGrafView = criar(ProjectionPageRegistry::kGraf);
    if (!m_pGrafView) {
        falhou();
        return;
    }

    ProjectionPageLinks links;
    links.dados = m_pDadosView;
    links.form = m_pFormView;
    links.graf = m_pGrafView;
    links.grid = m_pDadosView;
    links.pontos = &m_pFormView->RangeTable();
    m_pFormView->ConnectPages(links);
    dynamic_cast<ProjectionPage*>(m_pGrafView.data())->ConnectPages(links);
    m_pDadosView->ConnectPages(links);
    if (m_pFrame)
        m_pFrame->SetTabView(this);
    if (FrameBase* frame = Frame())
        frame->SetActiveView(m_pFormView);

    const QSignalBlocker bloqueio(m_pTabCtrl);
    m_pTabCtrl->addTab(m_pFormView, StringTable::Get(kIdsAbaEstimativa));
    m_pTabCtrl->addTab(m_pGrafView, StringTable::Get(kIdsAbaPontos));
    m_pTabCtrl->addTab(m_pDadosView, StringTable::Get(kIdsAbaEstimativas));
    m_pTabCtrl->setCurrentIndex(0);
}

void CProjetarTabView::OnInitialUpdate()
{
    // In the order the pages were made: the form reads the data page's rows.
    if (m_pDadosView)
        m_pDadosView->OnInitialUpdate();
    if (m_pFormView)
        m_pFormView->OnInitialUpdate();
    if (auto* graf = dynamic_cast<ProjectionPage*>(m_pGrafView.data()))
        graf->OnInitialUpdate();
    if (CAmeldoDoc* doc = Documento())
        doc->m_pViewProjecao = this;
}

void CProjetarTabView::SelecionarAba()
{
    const int s = m_pTabCtrl->currentIndex();
    if (s < 0)
        return;
    QWidget* page = m_pTabCtrl->widget(s);
    if (!page)
        return;
    if (auto* view = dynamic_cast<ViewBase*>(page)) {
        if (FrameBase* frame = Frame())
            frame->SetActiveView(view);
    }
    // The page lays itself out for the room it has now.
    QResizeEvent resize(page->size(), page->size());
    QCoreApplication::sendEvent(page, &resize);
    // The form puts the focus into its first item.
    if (page == m_pFormView)
        m_pFormView->OnActivateView(true);
}

bool CProjetarTabView::EhPagina(const ViewBase* view) const
{
    return view && (view == this || view == static_cast<const ViewBase*>(m_pFormView) ||
                    view == static_cast<const ViewBase*>(m_pDadosView) ||
                    view == dynamic_cast<const ViewBase*>(m_pGrafView.data()));
}

void CProjetarTabView::OnUpdate(ViewBase* sender, int hint)
{
    if (hint == ATUALIZA_SALVO) {
        // The file now holds everything: nothing earlier is left unsaved.
        m_bModificadoAoAbrir = false;
        m_bAlteradoFora = false;
    } else if (!m_bAtualizacaoPropria && !EhPagina(sender)) {
        m_bAlteradoFora = true;
    }
    CAmeldoDoc* doc = Documento();
    // The window's own change of the model never makes it ask to close.
    if (hint == ATUALIZA_GERAL || m_bAtualizacaoPropria || !doc || !doc->IsModified() || !m_pFrame)
        return;
    // Asked from the event loop like the pages' own requests of the same
    // update, so that all of them meet one question.
    const QPointer<CProjetarTabView> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self && self->m_pFrame)
                self->m_pFrame->RequestClose();
        },
        Qt::QueuedConnection);
}

void CProjetarTabView::OnFileSave()
{
    if (!m_pFormView || !m_pGrafView || !m_pDadosView || m_bLinhasDescartadas)
        return;
    m_pFormView->ConfirmarEdicao();
    if (!m_pDadosView->m_bLinhasAlteradas)
        return;
    CAmeldoDoc* doc = Documento();
    if (!doc)
        return;

    // A rename since the grid was built still writes onto the same columns.
    const LayoutVariaveis atual = LayoutVariaveis::De(doc->m_Modelo.m_Variaveis);
    if (atual.RenomeacaoDe(m_Layout))
        m_Layout = atual;

    GradeLinhasAvaliacao grade;
    const int n = m_pDadosView->RowCount();
    grade.linhas.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        std::vector<CelulaGrade>& celulas = grade.linhas[static_cast<std::size_t>(i)];
        celulas.reserve(static_cast<std::size_t>(m_Layout.Nv));
        for (int k = 0; k < m_Layout.Nv; ++k)
            celulas.push_back(Celula(m_pDadosView->Cell(i, k), m_Layout.Texto(k)));
    }
    // The last column holds the estimate, not a value of the item.
    const StatusGravacao status = GravarLinhasAvaliacao(grade, 1, m_Layout, doc->m_Modelo, doc->m_Dados);
    if (status != StatusGravacao::Gravado)
        Trace("Projeção: as linhas a projetar não foram gravadas: as variáveis do modelo mudaram");
}
