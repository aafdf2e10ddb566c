#include "app/CChildFrame.h"

#include "app/CMainFrame.h"
#include "shell/DocumentFrames.h"
#include "shell/FrameCloseRule.h"
#include "app/ShellContext.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "shell/StringTable.h"
#include "shell/ViewBase.h"
#include "document/CAmeldoDoc.h"
#include "kit/DocumentIcons.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

CChildFrame::CChildFrame(ShellContext& shell, CAmeldoDoc* document, QWidget* parent)
    : MaximisedSubWindow(document, parent), m_shell(shell)
{
    setWindowIcon(DocumentIcons::Model());
    // The column bar floats above the main window; it never docks.
    m_columnBar = new QWidget(this, Qt::Tool);
    m_columnBar->setObjectName(QStringLiteral("columnBar"));
    m_columnBar->setWindowTitle(StringTable::Caption(ID_VIEW_LISTA_COLUNAS));
    auto* layout = new QVBoxLayout(m_columnBar);
    layout->setContentsMargins(4, 4, 4, 4);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->geometry().height() : 0;
    m_columnBar->resize(130, 200);
    m_columnBar->move(100, screenHeight / 3);
    m_columnBar->hide();
}

CChildFrame::~CChildFrame()
{
    // The panes must refill with no current model before the views go; while
    // another window of the model stays open, the model stays current.
    CAmeldoDoc* document = GetDocument();
    if (document && m_shell.CurrentDoc() == document && DocumentFrames::Count(document) <= 1) {
        m_shell.SetCurrentDoc(nullptr);
        CommandRouter& router = m_shell.Router();
        CMainFrame* main = m_shell.MainFrame();
        router.Post(ID_PAINEL_RESULTADOS_ATUALIZAR, main);
        router.Post(ID_PAINEL_PLANILHA_ATUALIZAR, main);
        router.Post(ID_PAINEL_DADOS_ATUALIZAR, main);
    }
}

CAmeldoDoc* CChildFrame::GetDocument() const
{
    return static_cast<CAmeldoDoc*>(FrameDocument());
}

void CChildFrame::SetDocument(CAmeldoDoc* document)
{
    SetFrameDocument(document);
}

void CChildFrame::SetView(QWidget* view)
{
    setWidget(view);
    if (auto* v = dynamic_cast<ViewBase*>(view))
        SetActiveView(v);
}

void CChildFrame::SetColumnBarContent(QWidget* content)
{
    if (m_columnContent && m_columnContent != content)
        delete m_columnContent.data();
    m_columnContent = content;
    if (content) {
        content->setParent(m_columnBar);
        m_columnBar->layout()->addWidget(content);
        content->show();
    }
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    // A content with its own close rule asks first. When it leaves the
    // document saved (or the user's "Não" left nothing unsaved), the
    // last-frame question would only ask again; otherwise it still asks.
    if (auto* rule = dynamic_cast<FrameCloseRule*>(widget())) {
        if (!rule->CanCloseFrame()) {
            event->ignore();
            return;
        }
        const CAmeldoDoc* document = GetDocument();
        if (!document || !document->IsModified()) {
            AcceptClose(event);
            return;
        }
    }
    MaximisedSubWindow::closeEvent(event);
}

bool CChildFrame::HasCommandHandler(quint16 id) const
{
    return id == ID_VIEW_LISTA_COLUNAS;
}

void CChildFrame::OnCommand(quint16 id)
{
    if (id == ID_VIEW_LISTA_COLUNAS)
        ToggleColumnBar();
}

bool CChildFrame::OnUpdateCommand(quint16 id, CmdUi& ui)
{
    if (id != ID_VIEW_LISTA_COLUNAS)
        return false;
    ui.SetCheck(m_bListaColunas);
    return true;
}

// Wide enough for its title (beside the title bar's buttons) and for the
// longest column name, so that neither reads "L…".
void CChildFrame::FitColumnBar()
{
    const QFontMetrics metrics(m_columnBar->font());
    int width = metrics.horizontalAdvance(m_columnBar->windowTitle()) + 96;
    int height = 200;
    if (m_columnContent) {
        const QSize content = m_columnContent->sizeHint();
        width = std::max(width, content.width() + 8);
        height = std::max(height, std::min(content.height() + 8, 480));
    }
    m_columnBar->resize(std::max(width, m_columnBar->width()), std::max(height, m_columnBar->height()));
}

void CChildFrame::ToggleColumnBar()
{
    m_bListaColunas = 1 - m_bListaColunas;
    if (m_bListaColunas != 0)
        FitColumnBar();
    m_columnBar->setVisible(m_bListaColunas != 0);
}
