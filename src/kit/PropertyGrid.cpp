/*
 * Keeps a list of owned items and shows it as a two-column tree, with each node carrying a pointer
 * back to its item. An edit starts in EditItem, which notes the row and asks the view to open it.
 * The view calls the delegate, the delegate calls back for the editor, and the editor's signals
 * end in FinishEdit. A commit goes through the view once more to ReadEditor, which stores the
 * value and reports it. m_editor and m_editItem describe the one open edit, and m_rebuilding
 * silences tree signals while nodes are thrown away. Nodes must go before the items they point at.
 */
#include "kit/PropertyGrid.h"

#include "kit/PropertyEditor.h"

#include <QAction>
#include <QFrame>
#include <QHeaderView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

// Creates the rows' own editors and hands what the user typed back to the
// grid; the tree's model only carries what is shown.
class PropertyGridDelegate : public QStyledItemDelegate
{
public:
    explicit PropertyGridDelegate(PropertyGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

    // Runs inside the view's editItem call. The row comes from m_editItem, so EditItem must set it
    // beforehand; when it is null no editor is made. Captions, in column 0, are refused although
    // the editable flag covers the whole row.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        if (index.column() != 1)
            return nullptr;
        auto* node = static_cast<QTreeWidgetItem*>(index.internalPointer());
        Q_UNUSED(node);
        PropertyGridItem* item = m_grid.m_editItem;
        return item ? m_grid.CreateEditorFor(item, parent) : nullptr;
    }
    // Left empty on purpose: the base class would write the model's text into the editor, and that
    // text is only what the row displays.
    void setEditorData(QWidget*, const QModelIndex&) const override {}
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const override
    {
        // The cast gives null for any other kind of widget, which ReadEditor refuses.
        m_grid.ReadEditor(qobject_cast<PropertyEditor*>(editor));
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override
    {
        QRect rect = option.rect;
        // An editor taller than its row hangs over the rows below: a 20 pixel row with an editor
        // that wants 120 gets 120.
        rect.setHeight(std::max(rect.height(), editor->sizeHint().height()));
        editor->setGeometry(rect);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Leaves at least 6 pixels around the text, so a font 14 pixels high gives rows of 20 or
        // more.
        size.setHeight(std::max(size.height(), option.fontMetrics.height() + 6));
        return size;
    }

    // The view closes an editor of its own accord too (another row made
    // current while the value is read): the grid then forgets it, so that
    // it is never closed a second time.
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        m_grid.EditorReleased(editor);
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    // The view answers commitData by calling setModelData before emit returns, so the value has
    // been read by the time Commit ends. closeEditor makes the view let the editor go through
    // destroyEditor.
    void Commit(QWidget* editor) { emit commitData(editor); }
    void Close(QWidget* editor, EndEditHint hint) { emit closeEditor(editor, hint); }

private:
    PropertyGrid& m_grid;
};

namespace {
// Role on column 0 that holds the item's address; ItemOf reads it back.
constexpr int kItemRole = Qt::UserRole + 1;
}

// Members are initialised in the order the class declares them, so m_help exists before the two
// labels that take it as parent. The delegate only stores the reference to the grid, which is
// still under construction here.
PropertyGrid::PropertyGrid(QWidget* parent)
    : QWidget(parent),
      m_toolBar(new QToolBar(this)),
      m_tree(new QTreeWidget(this)),
      m_delegate(new PropertyGridDelegate(*this)),
      m_help(new QFrame(this)),
      m_helpCaption(new QLabel(m_help)),
      m_helpDescription(new QLabel(m_help))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_toolBar->setObjectName("propertyGridToolBar");
    m_toolBar->setIconSize(QSize(16, 16));
    // Hidden explicitly, so that showing the grid does not bring it up; ShowToolBar does.
    m_toolBar->hide();
    AddToolBarCommand(kSortCategorized, tr("Categorizado"), tr("Categorizado"));
    AddToolBarCommand(kSortAlphabetical, tr("Alfabético"), tr("Alfabético"));
    layout->addWidget(m_toolBar);

    m_tree->setColumnCount(2);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setAlternatingRowColors(false);
    m_tree->setUniformRowHeights(false);
    // The view never starts an edit by itself: each must come through EditItem, which sets
    // m_editItem for the delegate.
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setItemDelegate(m_delegate);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    m_tree->header()->setStretchLastSection(true);
    m_tree->setColumnWidth(0, 160);
    // Both are needed: key presses arrive at the tree, mouse and resize events at its viewport.
    m_tree->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);
    // The divider between captions and values can be dragged, as the header
    // that would otherwise carry it is hidden.
    m_tree->viewport()->setMouseTracking(true);
    layout->addWidget(m_tree, 1);

    m_help->setObjectName("propertyGridHelp");
    m_help->setFrameShape(QFrame::StyledPanel);
    auto* helpLayout = new QVBoxLayout(m_help);
    helpLayout->setContentsMargins(4, 2, 4, 2);
    QFont bold = m_helpCaption->font();
    bold.setBold(true);
    m_helpCaption->setFont(bold);
    m_helpDescription->setWordWrap(true);
    m_helpDescription->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    helpLayout->addWidget(m_helpCaption);
    helpLayout->addWidget(m_helpDescription, 1);
    // Room for three lines of text, so that the panel does not vanish under an empty description;
    // a line of 16 pixels gives 56.
    m_help->setMinimumHeight(3 * fontMetrics().height() + 8);
    layout->addWidget(m_help);

    // Rebuilding clears the current row and then restores it. Without the guard listeners would
    // hear of both as if the user had changed the selection.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] {
        if (m_rebuilding)
            return;
        UpdateHelp();
        emit SelectionChanged(GetSelectedItem());
    });
    connect(m_tree, &QTreeWidget::itemClicked, this, &PropertyGrid::OnClicked);
    // The state is kept in the item because the nodes do not survive a rebuild; ApplyViewState
    // puts it back on the new ones.
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        if (PropertyGridItem* item = ItemOf(node); item && !m_rebuilding)
            item->m_expanded = true;
    });
    connect(m_tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) {
        if (PropertyGridItem* item = ItemOf(node); item && !m_rebuilding)
            item->m_expanded = false;
    });
}

// The items die with the members right after this body, while the tree lives on until the base
// class deletes its children. Clearing the tree now leaves no node with a dangling address, and
// the raised flag keeps the clearing from emitting SelectionChanged.
PropertyGrid::~PropertyGrid()
{
    // Editors and nodes first: they point at the items.
    m_rebuilding = true;
    m_tree->clear();
    for (auto& item : m_items)
        item->m_grid = nullptr;
}

QAction* PropertyGrid::AddToolBarCommand(int id, const QString& text, const QString& toolTip)
{
    QAction* action = m_toolBar->addAction(text);
    action->setToolTip(toolTip);
    action->setData(id);
    // Goes through the virtual handler when triggered, so a subclass also receives the commands
    // added by this class's constructor.
    connect(action, &QAction::triggered, this, [this, id] { OnToolBarCommand(id); });
    return action;
}

// An override has to pass the two sort ids on to this version, or the sort buttons stop working.
void PropertyGrid::OnToolBarCommand(int id)
{
    if (id == kSortCategorized)
        SetSortMode(SortMode::Categorized);
    else if (id == kSortAlphabetical)
        SetSortMode(SortMode::Alphabetical);
}

PropertyGridItem* PropertyGrid::AddCategory(const QString& caption, const QString& description)
{
    auto category = std::make_unique<PropertyGridItem>(caption, QString(), description);
    // Set before the item is added, because building the node reads it to choose the bold font and
    // the spanned row.
    category->m_category = true;
    return AddChildItem(nullptr, std::move(category));
}

// The item is kept in m_items, which owns it, and as a plain pointer in its parent's children or
// in m_topLevel. Those pointers stay good when m_items grows, since only the unique_ptrs move. A
// null item is refused with null.
PropertyGridItem* PropertyGrid::AddChildItem(PropertyGridItem* parent,
                                             std::unique_ptr<PropertyGridItem> item)
{
    if (!item)
        return nullptr;
    PropertyGridItem* raw = item.get();
    raw->m_grid = this;
    raw->m_parent = parent;
    if (parent)
        parent->m_children.push_back(raw);
    else
        m_topLevel.push_back(raw);
    m_items.push_back(std::move(item));
    // Alphabetical order may move any row; otherwise the new row just goes
    // at the end of its parent.
    if (m_sortMode == SortMode::Alphabetical || (parent && !parent->m_node))
        Rebuild();
    else {
        QTreeWidgetItem* node = BuildNode(raw, parent ? parent->m_node : nullptr);
        // A row added one by one must widen the captions as a rebuild would:
        // grids filled row by row kept the width of their empty state ("…").
        int need = 0;
        // The item may bring children along, so the whole new subtree is measured, with a list
        // instead of recursion. The full fit, which walks every row, runs only when the column is
        // too narrow: at 160 a need of 150 changes nothing, a need of 200 does.
        std::vector<const QTreeWidgetItem*> pending{node};
        while (!pending.empty()) {
            const QTreeWidgetItem* next = pending.back();
            pending.pop_back();
            need = std::max(need, LabelNeed(next));
            for (int c = 0; c < next->childCount(); ++c)
                pending.push_back(next->child(c));
        }
        if (need > m_tree->columnWidth(0))
            FitLabelColumn();
    }
    return raw;
}

// The members are let go and the editor marked finished before it is closed, so a commit or
// release that closing sets off finds nothing left to act on.
void PropertyGrid::DropEditor()
{
    if (PropertyEditor* editor = m_editor) {
        m_editor = nullptr;
        editor->SetFinished();
        m_delegate->Close(editor, QAbstractItemDelegate::NoHint);
    }
    m_editItem = nullptr;
}

// The order matters: the editor goes first, then the nodes, then the plain pointers and last the
// items that all of them refer to. The sort mode and a column width dragged by the user outlive
// the reset.
void PropertyGrid::ResetContent()
{
    DropEditor();
    m_rebuilding = true;
    m_tree->clear();
    m_rebuilding = false;
    m_topLevel.clear();
    m_items.clear();
    UpdateHelp();
}

// Searches in the order of adding, so with duplicate ids the first row added wins.
PropertyGridItem* PropertyGrid::FindItem(int id) const
{
    for (const auto& item : m_items)
        if (item->GetID() == id)
            return item.get();
    return nullptr;
}

std::vector<PropertyGridItem*> PropertyGrid::Items() const
{
    std::vector<PropertyGridItem*> items;
    for (const auto& item : m_items)
        items.push_back(item.get());
    return items;
}

PropertyGridItem* PropertyGrid::ItemOf(const QTreeWidgetItem* node)
{
    if (!node)
        return nullptr;
    // A node without the role yields 0 and so null. The pointer does not own anything and holds
    // only as long as the item stays in m_items.
    return reinterpret_cast<PropertyGridItem*>(node->data(0, kItemRole).value<quintptr>());
}

// The tree shows the items; it is rebuilt from them whenever the order or
// the set of rows changes, so the items stay the one source of truth.
void PropertyGrid::Rebuild()
{
    // Taken before the tree is cleared, as the selection is known only through the current node.
    PropertyGridItem* selected = GetSelectedItem();
    m_rebuilding = true;
    DropEditor();
    m_tree->clear();
    // The nodes were just deleted. Items that get no new one, like categories in alphabetical
    // order, must hold null and not a stale address.
    for (auto& item : m_items)
        item->m_node = nullptr;

    // Categories disappear and their direct children move to the top level; deeper children stay
    // under their own parent, unsorted. A category with Zoom and Bold followed by a top-level
    // Color gives Bold, Color, Zoom. The stable sort keeps rows with equal captions in their order
    // of adding.
    if (m_sortMode == SortMode::Alphabetical) {
        std::vector<PropertyGridItem*> rows;
        for (PropertyGridItem* top : m_topLevel) {
            if (top->IsCategory())
                rows.insert(rows.end(), top->m_children.begin(), top->m_children.end());
            else
                rows.push_back(top);
        }
        std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) {
            return QString::localeAwareCompare(a->GetCaption(), b->GetCaption()) < 0;
        });
        for (PropertyGridItem* row : rows)
            BuildNode(row, nullptr);
    } else {
        for (PropertyGridItem* top : m_topLevel)
            BuildNode(top, nullptr);
    }
    // A category that was selected has no node in alphabetical order, so the selection is then
    // dropped.
    if (selected && selected->m_node)
        m_tree->setCurrentItem(selected->m_node, 1);
    m_rebuilding = false;
    UpdateHelp();
    FitLabelColumn();
}

// Adds the text, one indentation per level, the icon and 12 pixels of slack. A row inside a
// category is at depth 2 when the root is decorated: text of 80 with an indentation of 20 and no
// icon needs 80 + 40 + 12 = 132. Categories count as 0 because they span both columns.
int PropertyGrid::LabelNeed(const QTreeWidgetItem* node) const
{
    const PropertyGridItem* item = ItemOf(node);
    if (!item || item->IsCategory() || node->isHidden())
        return 0;
    int depth = m_tree->rootIsDecorated() ? 1 : 0;
    for (const QTreeWidgetItem* p = node->parent(); p; p = p->parent())
        ++depth;
    const int icon = node->icon(0).isNull() ? 0 : m_tree->iconSize().width() + 4;
    return QFontMetrics(m_tree->font()).horizontalAdvance(node->text(0)) + depth * m_tree->indentation() + icon + 12;
}

int PropertyGrid::LabelColumnNeed() const
{
    int need = 0;
    // The iterator visits collapsed rows too, so expanding one later does not call for a wider
    // column.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        need = std::max(need, LabelNeed(*it));
    return need;
}

int PropertyGrid::ValueColumnNeed() const
{
    const QFontMetrics metrics(m_tree->font());
    int need = 0;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        const PropertyGridItem* item = ItemOf(*it);
        if (!item || item->IsCategory() || (*it)->isHidden())
            continue;
        int width = metrics.horizontalAdvance((*it)->text(1)) + 12;
        if (item->HasSpinButton()) {
            // The editor's spin box, measured as the editor makes it.
            QSpinBox spin;
            spin.setFont(m_tree->font());
            spin.setRange(item->RangeMin(), item->RangeMax());
            width += spin.minimumSizeHint().width();
        }
        need = std::max(need, width);
    }
    return need;
}

// The scroll bar is counted whether or not it shows, so its appearing does not cut into the
// values.
int PropertyGrid::WidthNeed() const
{
    return LabelColumnNeed() + ValueColumnNeed() + 2 * m_tree->frameWidth()
           + m_tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_tree);
}

// Does nothing once the user has dragged the divider. The share of the room is applied only while
// the grid is visible, as the viewport's width means little before that. With a room of 300, a
// need of 250 is cut to 200, and a need of 100 with a divider of 0.5 is raised to 150. The column
// does not go below 60.
void PropertyGrid::FitLabelColumn()
{
    if (m_labelsSizedByUser)
        return;
    int width = LabelColumnNeed();
    const int room = m_tree->viewport()->width();
    if (room > 0 && isVisible()) {
        width = std::min(width, room * 2 / 3);
        if (m_divider > 0.0)
            width = std::max(width, static_cast<int>(room * m_divider));
    }
    m_tree->setColumnWidth(0, std::max(60, width));
}

// The proportion is a fraction of the viewport's width, 0.4 meaning 40 percent. Set before the
// grid is shown, it takes effect in showEvent.
void PropertyGrid::SetDivider(double proportion)
{
    m_divider = proportion;
    FitLabelColumn();
}

void PropertyGrid::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FitLabelColumn();
}

void PropertyGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isVisible())
        FitLabelColumn();
}

// Subtrees are built detached and inserted whole, so the view's model
// announces one insertion per top-level row.
QTreeWidgetItem* PropertyGrid::BuildNode(PropertyGridItem* item, QTreeWidgetItem* parentNode)
{
    auto* node = new QTreeWidgetItem;
    node->setData(0, kItemRole, QVariant::fromValue(reinterpret_cast<quintptr>(item)));
    // UpdateNode finds the node through the item, so the link has to be in place before that call.
    item->m_node = node;
    if (item->IsCategory()) {
        QFont font = m_tree->font();
        font.setBold(true);
        node->setFont(0, font);
    }
    UpdateNode(item);
    for (PropertyGridItem* child : item->m_children)
        BuildNode(child, node);
    if (parentNode)
        parentNode->addChild(node);
    else
        m_tree->addTopLevelItem(node);
    // Expansion and spanning belong to the view and cannot be set on a detached node. Children are
    // attached to a parent that is still outside the tree, so they skip this, and the call for the
    // subtree's root covers them all.
    if (node->treeWidget())
        ApplyViewState(node);
    return node;
}

// Relies on each node having an item, which holds because BuildNode makes them all.
void PropertyGrid::ApplyViewState(QTreeWidgetItem* node)
{
    PropertyGridItem* item = ItemOf(node);
    if (item->IsCategory())
        node->setFirstColumnSpanned(true);
    for (int i = 0; i < node->childCount(); ++i)
        ApplyViewState(node->child(i));
    node->setExpanded(item->m_expanded);
}

// Copies the item's present state to its row. An item without a node is skipped without loss,
// since BuildNode calls this again when it makes one.
void PropertyGrid::UpdateNode(PropertyGridItem* item)
{
    QTreeWidgetItem* node = item->m_node;
    if (!node)
        return;
    node->setText(0, item->GetCaption());
    if (item->GetCaptionColor().isValid())
        node->setForeground(0, item->GetCaptionColor());
    else
        node->setData(0, Qt::ForegroundRole, QVariant());
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // The view refuses to open an editor on a row without this flag, even when asked by code.
    if (item->IsEditable())
        flags |= Qt::ItemIsEditable;
    node->setFlags(flags);
    node->setHidden(item->IsHidden());
    if (!item->IsCategory()) {
        const QString shown = item->DisplayText();
        node->setText(1, shown);
        node->setToolTip(1, shown);
        node->setIcon(1, item->GetImage());
        // The box is only drawn by the view: without the user-checkable flag it does not toggle
        // the state itself, and OnClicked and the Space key do it through the item.
        if (item->HasCheckBox())
            node->setData(1, Qt::CheckStateRole, item->IsChecked() ? Qt::Checked : Qt::Unchecked);
        node->setForeground(1, item->GetReadOnly() ? palette().brush(QPalette::Disabled, QPalette::Text)
                                                   : palette().brush(QPalette::Text));
    }
    if (item == GetSelectedItem())
        UpdateHelp();
}

// The row is refreshed before the signal, so a listener that looks at the tree finds the new text
// there.
void PropertyGrid::ItemChanged(PropertyGridItem* item)
{
    UpdateNode(item);
    emit ValueChanged(item);
}

// The wish is recorded even when the item has no node and is applied when one is built.
void PropertyGrid::Expand(PropertyGridItem* item)
{
    if (!item)
        return;
    item->m_expanded = true;
    if (item->m_node)
        item->m_node->setExpanded(true);
}

void PropertyGrid::Collapse(PropertyGridItem* item)
{
    if (!item)
        return;
    item->m_expanded = false;
    if (item->m_node)
        item->m_node->setExpanded(false);
}

bool PropertyGrid::IsExpanded(const PropertyGridItem* item) const
{
    return item && item->m_expanded;
}

void PropertyGrid::ShowHelp(bool show)
{
    m_help->setVisible(show);
}

bool PropertyGrid::IsHelpVisible() const
{
    // Asks for the panel's own setting: isVisible would be false whenever the grid itself is not
    // on screen.
    return !m_help->isHidden();
}

QString PropertyGrid::HelpCaption() const
{
    return IsHelpVisible() ? m_helpCaption->text() : QString();
}

QString PropertyGrid::HelpDescription() const
{
    return IsHelpVisible() ? m_helpDescription->text() : QString();
}

void PropertyGrid::UpdateHelp()
{
    PropertyGridItem* item = GetSelectedItem();
    m_helpCaption->setText(item ? item->GetCaption() : QString());
    m_helpDescription->setText(item ? item->GetDescription() : QString());
}

void PropertyGrid::ShowToolBar(bool show)
{
    m_toolBar->setVisible(show);
}

// Setting the mode already in force returns early and so leaves an open editor alone. Categorized
// and None build the same tree, in the order of adding.
void PropertyGrid::SetSortMode(SortMode mode)
{
    if (mode == m_sortMode)
        return;
    m_sortMode = mode;
    Rebuild();
}

PropertyGridItem* PropertyGrid::GetSelectedItem() const
{
    return ItemOf(m_tree->currentItem());
}

// Ignores an item that has no row at present, such as a category in alphabetical order.
void PropertyGrid::SetSelectedItem(PropertyGridItem* item)
{
    if (item && item->m_node)
        m_tree->setCurrentItem(item->m_node, 1);
}

QStringList PropertyGrid::ShownCaptions() const
{
    QStringList captions;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if (!(*it)->isHidden())
            captions << (*it)->text(0);
    return captions;
}

bool PropertyGrid::EditItem(PropertyGridItem* item)
{
    if (!item || item->m_grid != this || !item->m_node || !item->IsEditable() || item->IsHidden())
        return false;
    // An edit still open is committed, not dropped, before the next one starts.
    if (m_editor)
        FinishEdit(m_editor, true);
    m_tree->setCurrentItem(item->m_node, 1);
    // Set after the row is made current and before editItem, because createEditor reads it during
    // that call. m_editor is filled on the way; if it stays null the item offered no editor and
    // the row is forgotten again.
    m_editItem = item;
    m_tree->editItem(item->m_node, 1);
    if (!m_editor) {
        m_editItem = nullptr;
        return false;
    }
    m_editor->setFocus();
    return true;
}

void PropertyGrid::CommitEdit()
{
    if (m_editor)
        FinishEdit(m_editor, true);
}

PropertyEditor* PropertyGrid::CreateEditorFor(PropertyGridItem* item, QWidget* parent)
{
    PropertyEditor* editor = item->CreateEditor(parent);
    if (!editor)
        return nullptr;
    m_editor = editor;
    // Kept for a cancel, which has to undo steps already written to the item.
    m_valueBeforeEdit = item->GetValue();
    // The lambdas carry their own editor, so a late signal from one already replaced fails the
    // comparison in FinishEdit.
    connect(editor, &PropertyEditor::CommitRequested, this, [this, editor] { FinishEdit(editor, true); });
    connect(editor, &PropertyEditor::CancelRequested, this, [this, editor] { FinishEdit(editor, false); });
    connect(editor, &PropertyEditor::NextRequested, this, [this, editor] {
        // FinishEdit clears m_editItem, so the row to go on from is saved first.
        PropertyGridItem* from = m_editItem;
        FinishEdit(editor, true);
        EditNext(from);
    });
    connect(editor, &PropertyEditor::ButtonClicked, this, [this](int index) {
        if (m_editItem)
            emit InplaceButtonClicked(m_editItem, index);
    });
    // Each step is stored and reported at once, so listeners can follow a slider while it moves.
    // Stepping from 5 to 8 and then cancelling puts 5 back in FinishEdit.
    connect(editor, &PropertyEditor::Stepped, this, [this](int value) {
        if (!m_editItem)
            return;
        m_editItem->SetValue(QString::number(value));
        emit ValueChanged(m_editItem);
    });
    return editor;
}

// Reached through the view's commit (Enter, a list choice, the focus
// leaving, another row becoming current): reads the editor once.
void PropertyGrid::ReadEditor(PropertyEditor* editor)
{
    if (!editor || editor->IsFinished() || editor != m_editor || !m_editItem)
        return;
    // Marked before the value is taken, so a focus change during the reading cannot cause a second
    // one. The item is held in a local because the view may release the editor meanwhile, which
    // clears m_editItem.
    editor->SetFinished();
    PropertyGridItem* item = m_editItem;
    // The item decides by its result whether listeners are told; the row is refreshed either way.
    const bool notify = item->CommitEditor(*editor);
    UpdateNode(item);
    if (notify)
        emit ValueChanged(item);
}

void PropertyGrid::EditorReleased(QWidget* editor)
{
    // A release that follows DropEditor finds m_editor already empty, and one for an older editor
    // does not match; neither disturbs a newer edit.
    if (!editor || editor != m_editor)
        return;
    m_editor = nullptr;
    m_editItem = nullptr;
}

// A commit runs through the delegate and the view to ReadEditor and returns here when the value is
// stored. If the editor was read before, ReadEditor declines and only the closing remains. A
// cancel restores the old value unless the edit has already been finished.
void PropertyGrid::FinishEdit(PropertyEditor* editor, bool commit)
{
    if (!editor || editor != m_editor)
        return;
    if (commit) {
        m_delegate->Commit(editor);
    } else if (!editor->IsFinished()) {
        editor->SetFinished();
        // Spin and slider moves wrote the value as they went.
        if (m_editItem && m_editItem->GetValue() != m_valueBeforeEdit)
            m_editItem->SetValue(m_valueBeforeEdit);
    }
    // Checked again because the view may have released the editor while the value was read.
    if (m_editor == editor) {
        // An edit ended because the grid was hidden (its page left) or
        // because the user went elsewhere (another window, another pane)
        // must not pull the focus back into it: that would bring its window
        // back to the front.
        const QWidget* focus = QApplication::focusWidget();
        // Worked out before the editor is closed, since closing it moves the focus. No focus at
        // all counts as staying; focus in another pane does not.
        const bool focusStays = !focus || focus == editor || editor->isAncestorOf(focus) || isAncestorOf(focus);
        m_delegate->Close(editor, commit ? QAbstractItemDelegate::SubmitModelCache
                                         : QAbstractItemDelegate::RevertModelCache);
        m_editor = nullptr;
        m_editItem = nullptr;
        if (m_tree->isVisible() && focusStays)
            m_tree->setFocus();
    }
}

// Walks down the rows as displayed, so children of collapsed rows are passed over, as are
// categories and other rows that cannot be edited. It does not wrap: after the last editable row
// no editor opens.
void PropertyGrid::EditNext(PropertyGridItem* from)
{
    if (!from || !from->m_node)
        return;
    QTreeWidgetItem* node = m_tree->itemBelow(from->m_node);
    for (; node; node = m_tree->itemBelow(node)) {
        PropertyGridItem* item = ItemOf(node);
        if (item && item->IsEditable() && !item->IsHidden()) {
            EditItem(item);
            return;
        }
    }
}

void PropertyGrid::OnClicked(QTreeWidgetItem* node, int column)
{
    PropertyGridItem* item = ItemOf(node);
    if (!item || column != 1)
        return;
    // The whole value cell acts as the check box. A read-only one ignores the click, and no editor
    // is tried.
    if (item->HasCheckBox()) {
        if (!item->GetReadOnly())
            item->Toggle();
        return;
    }
    if (!EditItem(item) || !m_editor || !m_editor->ComboBox())
        return;
    // A click on the arrow, or anywhere on a list that cannot be typed in,
    // opens the list at once, as a drop-down does.
    QComboBox* combo = m_editor->ComboBox();
    // The arrow is taken to be the last stretch of the value column, a scroll bar's width plus 4.
    // With captions of 160 and values of 200 the right edge is 360, and an extent of 17 makes
    // clicks from 339 on open the list.
    const int right = m_tree->header()->sectionViewportPosition(1) + m_tree->header()->sectionSize(1);
    const int arrow = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    if (!combo->isEditable() || m_lastClick.x() >= right - arrow)
        OpenList(combo);
}

void PropertyGrid::OpenList(QComboBox* combo)
{
    // After the click that made the editor has ended, so that its release
    // does not close the list again.
    QTimer::singleShot(0, combo, [combo] {
        if (combo->isVisible())
            combo->showPopup();
    });
}

bool PropertyGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The tree lays its viewport out after this grid's own resize: the
    // captions' share is taken from the room the viewport ends up with.
    if (watched == m_tree->viewport() && event->type() == QEvent::Resize && isVisible())
        FitLabelColumn();
    if (watched == m_tree->viewport()) {
        // The tree gets its size from the layout after this widget was shown
        // or resized: fitted then, the captions would have the room of a tree
        // not yet laid out (a pane behind another tab reads "…" at first show).
        if (event->type() == QEvent::Resize && isVisible())
            FitLabelColumn();
        const bool press = event->type() == QEvent::MouseButtonPress;
        const bool move = event->type() == QEvent::MouseMove;
        const bool release = event->type() == QEvent::MouseButtonRelease;
        if (press || move || release) {
            const int x = static_cast<QMouseEvent*>(event)->position().toPoint().x();
            const int divider = m_tree->columnWidth(0);
            // The divider can be grabbed within 3 pixels on either side: 157 to 163 for a column
            // of 160.
            const bool near = std::abs(x - divider) <= 3;
            // Tested before nearness, as the pointer may outrun the divider. Both columns keep 40
            // pixels, so a room of 300 allows 40 to 260; the inner max keeps the bounds in order
            // when the room is under 80. The events are swallowed so that dragging does not select
            // or click rows.
            if (m_draggingDivider) {
                const int room = m_tree->viewport()->width();
                m_tree->setColumnWidth(0, std::clamp(x, 40, std::max(40, room - 40)));
                m_labelsSizedByUser = true;
                if (release)
                    m_draggingDivider = false;
                return true;
            }
            if (move && near)
                m_tree->viewport()->setCursor(Qt::SplitHCursor);
            else if (move)
                m_tree->viewport()->unsetCursor();
            if (press && near && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                m_draggingDivider = true;
                return true;
            }
            // The filter sees the release before the tree emits itemClicked, so OnClicked finds
            // the position of this very click.
            if (release)
                m_lastClick = static_cast<QMouseEvent*>(event)->position().toPoint();
        }
    }
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        PropertyGridItem* item = GetSelectedItem();
        const bool listKey = key->key() == Qt::Key_F4
                             || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier));
        // F4 and Alt+Down open the editor and its list in one go, as on a plain drop-down.
        if (item && !m_editor && listKey && item->IsEditable() && EditItem(item) && m_editor
            && m_editor->ComboBox()) {
            OpenList(m_editor->ComboBox());
            return true;
        }
        // These keys act on the row only while no editor is open.
        if (item && !m_editor) {
            if (key->key() == Qt::Key_Space && item->HasCheckBox()) {
                if (!item->GetReadOnly())
                    item->Toggle();
                return true;
            }
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                 key->key() == Qt::Key_F2) && item->IsEditable()) {
                EditItem(item);
                return true;
            }
            // Tab starts editing the next editable row instead of leaving the grid. It is consumed
            // even when there is none below, so the focus stays here.
            if (key->key() == Qt::Key_Tab) {
                EditNext(item);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
