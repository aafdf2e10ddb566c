/*
 * Lays three extra views over a table so that its first rows and columns stay put while the rest
 * scrolls. The constructor creates them on the table's own model and selection, then links scroll
 * bars and section sizes from the table to the views. UpdateGeometry copies the sizes again and
 * places the views over the table's viewport; eventFilter calls it when the table changes size and
 * passes wheel events on to the table.
 */
#include "kit/FrozenSections.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

FrozenSections::FrozenSections(QTableView* table, int rows, int columns)
    : QObject(table), m_table(table), m_rows(rows), m_columns(columns)
{
    // The table needs its model and selection model by now: MakeView copies both pointers once,
    // and UpdateGeometry does not renew them.
    m_left = MakeView("frozenLeft");
    m_top = MakeView("frozenTop");
    m_corner = MakeView("frozenCorner");

    // Each strip follows the table along one axis only: the top rows move sideways, the left
    // columns move up and down. The corner is connected to neither scroll bar and so stays at the
    // start.
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, m_top->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, m_left->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) {
                for (QTableView* view : {m_top, m_left, m_corner})
                    view->setColumnWidth(section, size);
                UpdateGeometry();
            });
    connect(m_table->verticalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        for (QTableView* view : {m_top, m_left, m_corner})
            view->setRowHeight(section, size);
        UpdateGeometry();
    });
    m_table->installEventFilter(this);
    m_tableViewport = m_table->viewport();
    m_tableViewport->installEventFilter(this);
    UpdateGeometry();
}

QTableView* FrozenSections::MakeView(const char* name)
{
    auto* view = new QTableView(m_table);
    view->setObjectName(QString::fromLatin1(name));
    // The model goes first, because setModel gives the view a new selection model, which the next
    // line replaces with the shared one.
    view->setModel(m_table->model());
    view->setSelectionModel(m_table->selectionModel());
    view->setFocusPolicy(Qt::NoFocus);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scroll bar values are copied from the table as plain numbers, so both sides must count in
    // the same unit, items or pixels.
    view->setHorizontalScrollMode(m_table->horizontalScrollMode());
    view->setVerticalScrollMode(m_table->verticalScrollMode());
    view->setFrameShape(QFrame::NoFrame);
    view->setShowGrid(m_table->showGrid());
    view->setStyleSheet(m_table->styleSheet());
    // Wheel and clicks over the headings reach the table underneath.
    view->viewport()->installEventFilter(this);
    CopySections(view);
    view->show();
    return view;
}

void FrozenSections::CopySections(QTableView* view) const
{
    const QAbstractItemModel* model = m_table->model();
    if (!model)
        return;
    for (int c = 0; c < model->columnCount(); ++c)
        view->setColumnWidth(c, m_table->columnWidth(c));
    for (int r = 0; r < model->rowCount(); ++r)
        view->setRowHeight(r, m_table->rowHeight(r));
}

void FrozenSections::UpdateGeometry()
{
    // Rows and columns may have come or gone since the last call: the table's
    // owner calls this after filling it (the model's own signals also come
    // while the table is being destroyed, when nothing may be touched).
    for (QTableView* view : {m_top, m_left, m_corner})
        CopySections(view);
    const QAbstractItemModel* model = m_table->model();
    // A model smaller than the frozen range limits it, and without a model both counts are 0,
    // which hides all three views below.
    const int rows = model ? std::min(m_rows, model->rowCount()) : 0;
    const int columns = model ? std::min(m_columns, model->columnCount()) : 0;
    int height = 0;
    for (int r = 0; r < rows; ++r)
        height += m_table->rowHeight(r);
    int width = 0;
    for (int c = 0; c < columns; ++c)
        width += m_table->columnWidth(c);
    const QRect area = m_table->viewport()->geometry();
    // The grid line after the last frozen section belongs to it.
    const int line = m_table->showGrid() ? 1 : 0;
    // Two frozen rows of 20 pixels with the grid shown give a strip 41 high, cut to the viewport's
    // height if that is less.
    m_top->setGeometry(area.left(), area.top(), area.width(), std::min(area.height(), height + line));
    m_left->setGeometry(area.left(), area.top(), std::min(area.width(), width + line), area.height());
    m_corner->setGeometry(area.left(), area.top(), std::min(area.width(), width + line),
                          std::min(area.height(), height + line));
    m_top->setVisible(rows > 0);
    m_left->setVisible(columns > 0);
    m_corner->setVisible(rows > 0 && columns > 0);
    // Set again here because a value sent while a view was still too small or had fewer sections
    // would have been clamped to its old range.
    m_top->horizontalScrollBar()->setValue(m_table->horizontalScrollBar()->value());
    m_left->verticalScrollBar()->setValue(m_table->verticalScrollBar()->value());
    // The corner covers the place where both strips overlap, so it has to lie on top.
    m_corner->raise();
}

bool FrozenSections::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table || watched == m_tableViewport) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show
            || event->type() == QEvent::LayoutRequest)
            UpdateGeometry();
        // The table must still handle these events itself.
        return false;
    }
    if (event->type() == QEvent::Wheel) {
        // The headings do not scroll by themselves: the table does.
        QCoreApplication::sendEvent(m_table->viewport(), event);
        // Reported as handled, so that the strip does not scroll as well and drift away from the
        // table.
        return true;
    }
    return false;
}
