/*
 * Builds the edit toolbar and puts the two data tabs under it, then carries text between the
 * toolbar's boxes and the active grid. The grids push their cell position, cell value and Enter
 * direction in through the ControlesEdicao setters. In the other direction, Enter in the value box
 * or loss of its focus makes the active view of the enclosing FrameBase take the text. That frame
 * is looked up through the parent widgets at each use, so nothing here keeps a pointer to it.
 */
#include "dataedit/CDadosFrame.h"

#include "dataedit/CDadosEditView.h"
#include "dataedit/CDadosViewTab.h"
#include "kit/datagrid/DataTableModel.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "shell/FrameBase.h"
#include "shell/StringTable.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QTimer>
#include <QToolBar>

namespace {

constexpr int kTituloBarra = 166;
constexpr int kIconeDireita = 32896;
constexpr int kIconeAbaixo = 32897;

// 20 x 20: an arrow to the right (Enter moves right) or down.
QIcon IconeEnter(int icone)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1F, 0x4E, 0x9A));
    // The down arrow is the right arrow turned a quarter clockwise. Rotation about the origin
    // moves the drawing out of the pixmap, and the shift by 20 brings it back: point (x, y) lands
    // on (20 - y, x), so the tip (17, 10) goes to (10, 17).
    if (icone == kIconeAbaixo) {
        painter.translate(20, 0);
        painter.rotate(90);
    }
    painter.drawRect(QRectF(3, 8, 8, 4));
    painter.drawPolygon(QPolygonF({QPointF(10, 3), QPointF(17, 10), QPointF(10, 17)}));
    return QIcon(pixmap);
}

} // namespace

CDadosFrame::CDadosFrame(CAmeldoDoc& document, QWidget* parent)
    : QMainWindow(parent),
      m_pEditValor(new QLineEdit),
      m_pEditRegistro(new QLineEdit),
      m_pBarraEdicao(new QToolBar(StringTable::Get(kTituloBarra), this))
{
    // QMainWindow makes itself a top-level window by default; this flag keeps it embedded in its
    // parent.
    setWindowFlags(Qt::Widget);
    m_pBarraEdicao->setObjectName(QStringLiteral("barraEdicao"));
    m_pBarraEdicao->setIconSize(QSize(20, 20));
    m_pBarraEdicao->setMovable(false);
    m_pBarraEdicao->setFloatable(false);
    addToolBar(Qt::TopToolBarArea, m_pBarraEdicao);

    m_pEditRegistro->setReadOnly(true);
    m_pEditRegistro->setFixedWidth(140);
    m_pEditRegistro->setFocusPolicy(Qt::NoFocus);
    m_pBarraEdicao->addWidget(m_pEditRegistro);

    // The command goes through the router to the active grid view.
    CommandRouter* router = CommandRouter::Current();
    // Without a router a plain action stands in, so the icon calls here and in SetIconeEnter have
    // an object to work on.
    m_pBotaoEnter = router ? router->Action(ID_DIRECAO_ENTER_ATRIBUIR) : new QAction(this);
    m_pBotaoEnter->setIcon(IconeEnter(kIconeDireita));
    m_pBarraEdicao->addAction(m_pBotaoEnter);

    m_pEditValor->setFixedWidth(280);
    m_pEditValor->setMaxLength(DataTableModel::kMaxCaracteresEdicao);
    m_pEditValor->installEventFilter(this);
    connect(m_pEditValor, &QLineEdit::returnPressed, this, &CDadosFrame::GravarValor);
    m_pBarraEdicao->addWidget(m_pEditValor);
    m_pBarraEdicao->addWidget(new QLabel(QStringLiteral("   ")));

    // Comes last because the tab view's constructor already activates a grid, which may write to
    // the toolbar through this frame; the boxes and the button must exist by then.
    m_pViewTab = new CDadosViewTab(document, *this, this);
    setCentralWidget(m_pViewTab);
}

CDadosFrame::~CDadosFrame()
{
    // The box dies with the toolbar, after this frame's part of the object.
    m_pEditValor->removeEventFilter(this);
}

QWidget* CDadosFrame::Create(CAmeldoDoc& document, QWidget* parent)
{
    return new CDadosFrame(document, parent);
}

// The nearest FrameBase among the ancestors, or null while the window sits in none; callers test
// for that.
FrameBase* CDadosFrame::Frame() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = dynamic_cast<FrameBase*>(w))
            return frame;
    return nullptr;
}

void CDadosFrame::SetTextoValor(const QString& texto)
{
    m_pEditValor->setText(texto);
}

QString CDadosFrame::TextoValor() const
{
    return m_pEditValor->text();
}

void CDadosFrame::SetValorSomenteLeitura(bool somenteLeitura)
{
    m_pEditValor->setReadOnly(somenteLeitura);
}

void CDadosFrame::SetTextoRegistro(const QString& texto)
{
    m_pEditRegistro->setText(texto);
}

void CDadosFrame::SetIconeEnter(int icone)
{
    m_pBotaoEnter->setIcon(IconeEnter(icone));
}

void CDadosFrame::MostrarBarraEdicao(bool mostrar)
{
    m_pBarraEdicao->setVisible(mostrar);
}

bool CDadosFrame::CanCloseFrame()
{
    const FrameBase* frame = Frame();
    if (!frame || !frame->GetActiveView())
        return true;
    return m_pViewTab->SalvarAoFechar();
}

// Reached from both returnPressed and focus loss, so one edit can arrive here twice. Without a
// frame, or when its active view is not a grid, the text stays in the box.
void CDadosFrame::GravarValor()
{
    const FrameBase* frame = Frame();
    if (auto* view = frame ? dynamic_cast<CDadosEditView*>(frame->GetActiveView()) : nullptr)
        view->OnSairValor();
}

bool CDadosFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pEditValor) {
        if (event->type() == QEvent::FocusIn) {
            // After the click that gave the focus has placed the cursor.
            QTimer::singleShot(0, m_pEditValor, &QLineEdit::selectAll);
        } else if (event->type() == QEvent::FocusOut) {
            // Written while the box still holds the user's text. The event is then passed on to
            // the base class, so the box handles its own focus change as usual.
            GravarValor();
            m_pEditValor->selectAll();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
