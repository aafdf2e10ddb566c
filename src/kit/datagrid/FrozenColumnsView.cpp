/*
 * Lays a second table view over the left edge of a base table so that its first columns stay put.
 * It shares the base's model, selection and delegate, so both views show the same cells and the
 * same selected ones. Scrolling is linked in both directions, while Acompanhar copies widths,
 * hidden columns and geometry from the base. Signals and an event filter on the base call it again
 * when the layout changes.
 */
#include "kit/datagrid/FrozenColumnsView.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

FrozenColumnsView::FrozenColumnsView(QTableView* base, int colunas)
    : QTableView(base), m_base(base), m_colunas(colunas)
{
    // The model goes first: a view accepts just a selection model that works on its own model.
    setModel(base->model());
    setSelectionModel(base->selectionModel());
    setItemDelegate(base->itemDelegate());
    setSelectionMode(base->selectionMode());
    setEditTriggers(base->editTriggers());
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(base->verticalScrollMode());
    setFrameShape(QFrame::NoFrame);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setVisible(base->verticalHeader()->isVisible());
    // The base's viewport goes below this view, or it would cover the frozen columns.
    base->viewport()->stackUnder(this);

    // The two connections don't loop, because setValue emits nothing when the value is unchanged.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, base->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(base->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(base->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int coluna) {
        if (coluna < m_colunas)
            Acompanhar();
    });
    connect(base->model(), &QAbstractItemModel::modelReset, this, &FrozenColumnsView::Acompanhar);
    // The viewport is resized once the table has laid out its headers and
    // scroll bars, so its size is final there.
    base->viewport()->installEventFilter(this);
    base->verticalHeader()->installEventFilter(this);
    Acompanhar();
    show();
}

void FrozenColumnsView::Acompanhar()
{
    const QHeaderView* cabecalho = m_base->horizontalHeader();
    int largura = 0;
    for (int c = 0; c < model()->columnCount(); ++c) {
        // A column hidden in the base stays hidden here and adds no width.
        const bool congelada = c < m_colunas && !m_base->isColumnHidden(c);
        setColumnHidden(c, !congelada);
        if (congelada) {
            setColumnWidth(c, m_base->columnWidth(c));
            largura += m_base->columnWidth(c);
        }
    }
    verticalHeader()->setDefaultSectionSize(m_base->verticalHeader()->defaultSectionSize());
    verticalHeader()->setVisible(m_base->verticalHeader()->isVisible());
    horizontalHeader()->setFixedHeight(cabecalho->height());
    const int moldura = m_base->frameWidth();
    const int esquerda = m_base->verticalHeader()->isVisible() ? m_base->verticalHeader()->width() : 0;
    // With a frame of 1, row headings of 40 and frozen columns of 60 and 80, the view starts at 1
    // and is 180 wide.
    setGeometry(moldura, moldura, esquerda + largura,
                m_base->viewport()->height() + cabecalho->height());
    setVisible(largura > 0);
}

bool FrozenColumnsView::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::Hide ||
        event->type() == QEvent::FontChange)
        Acompanhar();
    // The filter just watches; the event still reaches its object.
    return QTableView::eventFilter(object, event);
}
