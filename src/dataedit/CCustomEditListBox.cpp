/*
 * Keeps three things in step: the rows of the list widget, the origin pairs in m_vItens and the
 * owner's counter. AddItem and RemoveItem change them together, then refresh the caption and the
 * buttons. Clicks and the Delete key meet in OnClickButton, which commits an open editor, checks
 * CanAct, tells the owner through Command and only then acts. A move is a RemoveItem followed by
 * an AddItem, with m_bSubindo or m_bDescendo telling both that the entry is in transit.
 */
#include "dataedit/CCustomEditListBox.h"

#include "kit/VariableIcons.h"
#include "shell/StringTable.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr quint16 kTooltipNumerica = 230;
constexpr quint16 kTooltipTexto = 231;

// The variables list's own marks: classification 8 (text) and 1
// (quantitative).
constexpr int kIconeTexto = 7;
constexpr int kIconeNumerica = 0;

}  // namespace

CCustomEditListBox::CCustomEditListBox(QWidget* parent)
    : QWidget(parent), m_caption(new QLabel(this)), m_list(new QListWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* top = new QHBoxLayout;
    top->setSpacing(1);
    m_caption->setObjectName(QStringLiteral("legendaLista"));
    top->addWidget(m_caption, 1);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);

    m_list->setObjectName(QStringLiteral("1059"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::SelectedClicked);
    // Lets eventFilter send the Delete key down the same path as the delete button.
    m_list->installEventFilter(this);

    QToolButton* texto =
        AddButton(kNovaVarTexto, VariableIcon(kIconeTexto), StringTable::Get(kTooltipTexto));
    texto->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    QToolButton* numerica = AddButton(kNovaVarNumerica, VariableIcon(kIconeNumerica),
                                      StringTable::Get(kTooltipNumerica));
    numerica->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    AddButton(kExcluir, style()->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Excluir"));
    AddButton(kSubir, style()->standardIcon(QStyle::SP_ArrowUp), QStringLiteral("Mover para cima"));
    AddButton(kDescer, style()->standardIcon(QStyle::SP_ArrowDown),
              QStringLiteral("Mover para baixo"));
    for (int id : {kNovaVarTexto, kNovaVarNumerica, kExcluir, kSubir, kDescer})
        top->addWidget(m_buttons[id]);

    connect(m_list, &QListWidget::itemChanged, this, &CCustomEditListBox::OnItemChanged);
    // A click makes the row current before it selects it: the buttons
    // follow the selection.
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CCustomEditListBox::UpdateButtons);
    // Needs the buttons to exist already, since it dereferences m_buttons[id] without a check. The
    // list is still empty, so delete, up and down start disabled.
    UpdateButtons();
}

QToolButton* CCustomEditListBox::AddButton(int id, const QIcon& icon, const QString& toolTip)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QString::number(id));
    button->setIcon(icon);
    button->setToolTip(toolTip);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, [this, id] { OnClickButton(id); });
    m_buttons[id] = button;
    return button;
}

QToolButton* CCustomEditListBox::Button(int id) const
{
    const auto it = m_buttons.find(id);
    return it == m_buttons.end() ? nullptr : it->second;
}

int CCustomEditListBox::GetCount() const
{
    return m_list->count();
}

QString CCustomEditListBox::GetItemText(int index) const
{
    const QListWidgetItem* item = m_list->item(index);
    return item ? item->text() : QString();
}

// The current row counts only while it is also selected. A list that has a current row but no
// selection gives -1, which disables delete and both moves.
int CCustomEditListBox::GetSelItem() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item && item->isSelected() ? m_list->row(item) : -1;
}

void CCustomEditListBox::SelectItem(int index)
{
    if (QListWidgetItem* item = m_list->item(index)) {
        m_list->setCurrentItem(item);
        m_list->scrollToItem(item);
    }
}

bool CCustomEditListBox::EditItem(int index)
{
    QListWidgetItem* item = m_list->item(index);
    if (!item)
        return false;
    // The view opens no second editor while one is open.
    CommitEdit();
    SelectItem(index);
    m_list->setFocus();
    m_list->editItem(item);
    // While an editor is open, indexWidget returns it for that row, so a non-null result means
    // that editing really started.
    return m_list->indexWidget(m_list->model()->index(index, 0)) != nullptr;
}

// Finds the open editor by asking each row for its widget; with none open, nothing happens. A
// changed name then reaches the owner as Command(kRenomear) through OnItemChanged.
void CCustomEditListBox::CommitEdit()
{
    QAbstractItemDelegate* delegate = m_list->itemDelegate();
    for (int row = 0; row < GetCount(); ++row) {
        if (QWidget* editor = m_list->indexWidget(m_list->model()->index(row, 0))) {
            // The text has to be committed before the editor is closed, because closing discards
            // the editor and what was typed in it.
            emit delegate->commitData(editor);
            emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
}

// The owner's counter takes precedence over the number of rows, so it must be updated before this
// call. Without a format the caption is empty.
void CCustomEditListBox::UpdateCaption()
{
    const int count = m_pnContador ? *m_pnContador : GetCount();
    m_strTitulo = m_pszFormato ? m_pszFormato->arg(count) : QString();
    m_caption->setText(m_strTitulo);
}

int CCustomEditListBox::AddItem(const QString& text, const ItemLista* item, int index)
{
    const bool movendo = m_bSubindo || m_bDescendo;
    // Copied by value before anything changes, so that item may point into m_vItens, whose storage
    // the insert below can move. During a move the item argument is ignored.
    const ItemLista par = movendo ? m_itemMovido : (item ? *item : ItemLista{});
    if (!movendo)
        CommitEdit();
    const int count = GetCount();
    // In a list of 4 entries, index -1 and index 9 both become 4, the end.
    const int pos = index < 0 || index > count ? count : index;

    auto* entry = new QListWidgetItem(text);
    entry->setFlags(entry->flags() | Qt::ItemIsEditable);
    // Keeps OnItemChanged from reporting the insertion to the owner as a rename.
    m_filling = true;
    m_list->insertItem(pos, entry);
    m_filling = false;

    if (m_pnContador)
        ++*m_pnContador;
    // Needs at least pos pairs in the vector, which holds as long as entries come and go through
    // AddItem and RemoveItem.
    m_vItens.insert(m_vItens.begin() + pos, par);
    UpdateCaption();
    // The second half of a move is done. RemoveItem leaves both flags set so that this method can
    // still recognise the move.
    m_bSubindo = false;
    m_bDescendo = false;

    if (!movendo && (par.nOrigem == ORIGEM_NOVA_TEXTO || par.nOrigem == ORIGEM_NOVA_NUMERICA))
        EditItem(pos);
    UpdateButtons();
    return pos;
}

bool CCustomEditListBox::RemoveItem(int index)
{
    // Also turns away the -1 that GetSelItem gives when nothing is selected.
    if (index < 0 || index >= GetCount())
        return false;
    // In a move OnClickButton has already committed the editor.
    if (!m_bSubindo && !m_bDescendo)
        CommitEdit();
    m_filling = true;
    delete m_list->takeItem(index);
    m_filling = false;
    if (m_pnContador)
        --*m_pnContador;
    if (static_cast<std::size_t>(index) < m_vItens.size())
        m_vItens.erase(m_vItens.begin() + index);
    UpdateCaption();
    UpdateButtons();
    return true;
}

// With 3 entries, row 0 can only move down and row 2 only up, while row 1 can do both. Ids other
// than these three are accepted without a selection.
bool CCustomEditListBox::CanAct(int id) const
{
    const int sel = GetSelItem();
    switch (id) {
    case kExcluir:
        return sel >= 0;
    case kSubir:
        return sel > 0;
    case kDescer:
        return sel >= 0 && sel + 1 < GetCount();
    default:
        return true;
    }
}

void CCustomEditListBox::OnClickButton(int id)
{
    // A name being typed belongs to the entry it is typed in, whatever the
    // button does next.
    CommitEdit();
    // A button with nothing to act on changes nothing and tells nobody, so
    // that the page is not marked changed for nothing.
    if (!CanAct(id))
        return;
    // Sent before the list changes, so the owner's handler still finds the entry in its old place.
    // The selection is read after it, because that handler may change the list.
    emit Command(id);
    const int sel = GetSelItem();
    switch (id) {
    case kExcluir:
        RemoveItem(sel);
        // Selects the entry that slid into the freed row, or the new last one: deleting row 2 of 3
        // gives min(2, 1) = 1.
        if (GetCount() > 0)
            SelectItem(std::min(sel, GetCount() - 1));
        break;
    case kSubir:
    case kDescer: {
        // Also right after the removal: moving row 2 down takes it out, the old row 3 becomes row
        // 2, and inserting at 3 lands just behind it.
        const int destino = id == kSubir ? sel - 1 : sel + 1;
        const QString text = GetItemText(sel);
        (id == kSubir ? m_bSubindo : m_bDescendo) = true;
        // Saved before RemoveItem erases the pair from m_vItens; AddItem takes it from here.
        m_itemMovido = m_vItens[static_cast<std::size_t>(sel)];
        RemoveItem(sel);
        AddItem(text, &m_itemMovido, destino);
        SelectItem(destino);
        break;
    }
    default:
        break;
    }
    UpdateButtons();
}

void CCustomEditListBox::OnItemChanged(QListWidgetItem* item)
{
    if (m_filling || !item)
        return;
    emit Command(kRenomear);
}

void CCustomEditListBox::UpdateButtons()
{
    for (int id : {kExcluir, kSubir, kDescer})
        m_buttons[id]->setEnabled(CanAct(id));
}

bool CCustomEditListBox::eventFilter(QObject* watched, QEvent* event)
{
    // The in-place editor takes its own keys; only the list's reach here.
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a plain Delete is consumed; with a modifier the key goes on to the list.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            OnClickButton(kExcluir);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
