/*
 * Turns the number stored in a row's kValorRole into a picture and name, and a drop-down choice
 * back into that number. Painting looks it up in the Kinds of the row's group; editing fills a
 * combo box from the same Kinds, so combo index and stored value mean the same thing. A choice
 * marks the combo and emits commitData, upon which the view calls setModelData to write the role.
 * Cells that are not kind cells get the base class's drawing and no editor.
 */
#include "dataedit/IconKindDelegate.h"

#include "dataedit/CIconListProp.h"

#include <QComboBox>

#include <algorithm>

IconKindDelegate::IconKindDelegate(Kinds numericas, Kinds texto, QObject* parent)
    : QStyledItemDelegate(parent), m_numericas(std::move(numericas)), m_texto(std::move(texto))
{
}

namespace {

// Dynamic property set on a combo box once the user has picked an entry; setModelData reads it to
// tell a choice from a mere close.
constexpr const char* kEscolhido = "escolhido";

bool IsKindCell(const QModelIndex& index)
{
    // The presence of kNumericaRole marks a variable's row, whatever its value: false still means
    // a text variable, while a row without the role has no kind.
    return index.column() == 1 && index.data(CIconListProp::kNumericaRole).isValid();
}

}  // namespace

void IconKindDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const
{
    // The base goes first because it fills text, icon and font from the model; the kind's own
    // values must then overwrite them.
    QStyledItemDelegate::initStyleOption(option, index);
    if (!IsKindCell(index))
        return;
    const Kinds& kinds = KindsOf(index.data(CIconListProp::kNumericaRole).toBool());
    const int valor = index.data(CIconListProp::kValorRole).toInt();
    // Both lists are checked because they are separate: with five names and four icons, value 4
    // draws nothing rather than reading past the icons.
    if (valor >= 0 && valor < kinds.nomes.size() && static_cast<size_t>(valor) < kinds.icones.size()) {
        option->text = kinds.nomes[valor];
        option->icon = kinds.icones[static_cast<size_t>(valor)];
        option->features |= QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasDisplay;
        option->decorationSize = QSize(16, 16);
    } else {
        option->text.clear();
        option->icon = QIcon();
    }
    if (index.data(CIconListProp::kAlteradaRole).toBool())
        option->font.setBold(true);
}

QSize IconKindDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Zero means not measured yet. The height is taken once, with the font of the first row asked
    // about, and then reused for every row.
    if (m_editorHeight == 0) {
        // The editor as createEditor makes it, with the widest kind.
        QComboBox combo;
        combo.setFont(option.font);
        combo.setIconSize(QSize(16, 16));
        for (const Kinds* kinds : {&m_numericas, &m_texto})
            for (qsizetype i = 0; i < kinds->nomes.size() && static_cast<size_t>(i) < kinds->icones.size(); ++i)
                combo.addItem(kinds->icones[static_cast<size_t>(i)], kinds->nomes[i]);
        m_editorHeight = combo.sizeHint().height();
    }
    // Only ever raises the height, so a row whose own content is taller than the drop-down keeps
    // it.
    size.setHeight(std::max(size.height(), m_editorHeight));
    return size;
}

QWidget* IconKindDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                        const QModelIndex& index) const
{
    // Names are the names page's business: only the kind is edited here.
    if (!IsKindCell(index))
        return nullptr;
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("tipos"));
    combo->setEditable(false);
    combo->setIconSize(QSize(16, 16));
    const Kinds& kinds = KindsOf(index.data(CIconListProp::kNumericaRole).toBool());
    for (qsizetype i = 0; i < kinds.nomes.size(); ++i)
        combo->addItem(kinds.icones[static_cast<size_t>(i)], kinds.nomes[i]);
    // A choice is a commit: the row takes it at once, as the list did.
    connect(combo, &QComboBox::activated, this, [this, combo] {
        // Must be set before commitData is emitted, since setModelData runs from that signal and
        // ignores a combo without the mark.
        combo->setProperty(kEscolhido, true);
        // createEditor is const, so the captured this is too, while emitting the signal needs a
        // non-const object.
        auto* self = const_cast<IconKindDelegate*>(this);
        emit self->commitData(combo);
    });
    return combo;
}

void IconKindDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    if (!IsKindCell(index)) {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        return;
    }
    editor->setGeometry(option.rect);
}

void IconKindDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo || !IsKindCell(index)) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    combo->setCurrentIndex(index.data(CIconListProp::kValorRole).toInt());
}

void IconKindDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo || !IsKindCell(index)) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // Closing the drop-down without a choice leaves the row untouched.
    if (!combo->property(kEscolhido).toBool() || combo->currentIndex() < 0)
        return;
    // Only the index is stored, not the name: picking the third entry writes 2, and
    // initStyleOption then draws nomes[2] and icones[2].
    model->setData(index, combo->currentIndex(), CIconListProp::kValorRole);
}
