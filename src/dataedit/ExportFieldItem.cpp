#include "dataedit/ExportFieldItem.h"

#include "kit/PropertyEditor.h"

#include <QComboBox>

ExportFieldItem::ExportFieldItem(const QString& caption) : PropertyGridItem(caption)
{
    SetListOnly(true);
}

void ExportFieldItem::SelectChoice(int index)
{
    const auto& choices = Constraints();
    if (index < 0 || index >= static_cast<int>(choices.size()))
        return;
    m_choice = index;
    SetValue(choices[static_cast<std::size_t>(index)].text);
}

PropertyEditor* ExportFieldItem::CreateEditor(QWidget* parent)
{
    PropertyEditor* editor = PropertyGridItem::CreateEditor(parent);
    // The base finds the entry by its text, which is the first of equal names;
    // and a row without a choice shows none rather than the first entry,
    // which leaving the row would otherwise commit unasked.
    if (QComboBox* combo = editor ? editor->ComboBox() : nullptr)
        combo->setCurrentIndex(m_choice);
    return editor;
}

bool ExportFieldItem::CommitEditor(PropertyEditor& editor)
{
    QComboBox* combo = editor.ComboBox();
    if (!combo || combo->currentIndex() < 0)
        return false;
    const int index = combo->currentIndex();
    if (index == m_choice)
        return false;
    SelectChoice(index);
    return true;
}
