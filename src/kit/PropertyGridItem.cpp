/*
 * Holds the state of one grid row and carries it into an in-place editor and back. The setters of
 * what the row shows store first and then ask the grid to redraw, while NotifyChanged is the
 * separate path that reports a change. CreateEditor builds the editing controls from the
 * constraints, range and buttons set beforehand, and CommitEditor reads the text back and says
 * whether it differs.
 */
#include "kit/PropertyGridItem.h"

#include "kit/PropertyEditor.h"
#include "kit/PropertyGrid.h"

#include <QComboBox>
#include <QLineEdit>

PropertyGridItem::PropertyGridItem(const QString& caption, const QString& value,
                                   const QString& description)
    : m_caption(caption), m_value(value), m_description(description)
{
}

PropertyGridItem::~PropertyGridItem() = default;

void PropertyGridItem::Refresh()
{
    // A row that is in no grid yet has nothing to redraw, so it can be filled before it is added.
    if (m_grid)
        m_grid->UpdateNode(this);
}

void PropertyGridItem::NotifyChanged()
{
    if (m_grid)
        m_grid->ItemChanged(this);
}

void PropertyGridItem::SetCaption(const QString& caption)
{
    m_caption = caption;
    Refresh();
}

void PropertyGridItem::SetValue(const QString& value)
{
    m_value = value;
    Refresh();
}

void PropertyGridItem::SetDescription(const QString& description)
{
    m_description = description;
    Refresh();
}

void PropertyGridItem::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    Refresh();
}

void PropertyGridItem::SetHidden(bool hidden)
{
    m_hidden = hidden;
    Refresh();
}

void PropertyGridItem::SetImage(const QIcon& image)
{
    m_image = image;
    Refresh();
}

void PropertyGridItem::SetCaptionColor(const QColor& color)
{
    m_captionColor = color;
    Refresh();
}

void PropertyGridItem::AddConstraint(const QString& text, qint64 data)
{
    m_constraints.push_back(Constraint{text, data});
}

void PropertyGridItem::ClearConstraints()
{
    m_constraints.clear();
}

// The comparison is exact and case-sensitive, and the first of two equal constraints wins.
int PropertyGridItem::GetCurrentIndex() const
{
    const QString value = GetValue();
    for (std::size_t i = 0; i < m_constraints.size(); ++i)
        if (m_constraints[i].text == value)
            return static_cast<int>(i);
    return -1;
}

void PropertyGridItem::AddSpinButton(int minimum, int maximum)
{
    m_spin = true;
    SetRange(minimum, maximum);
}

void PropertyGridItem::AddSlider(int minimum, int maximum)
{
    m_slider = true;
    SetRange(minimum, maximum);
}

void PropertyGridItem::SetRange(int minimum, int maximum)
{
    // Bounds given in reverse are swapped, so 10 and 5 become 5 to 10; std::clamp in CreateEditor
    // needs them in order.
    m_min = std::min(minimum, maximum);
    m_max = std::max(minimum, maximum);
}

int PropertyGridItem::AddInplaceButton(const QString& text)
{
    m_buttons.push_back(text);
    return static_cast<int>(m_buttons.size()) - 1;
}

bool PropertyGridItem::IsEditable() const
{
    return !m_category && !m_readOnly && !HasCheckBox();
}

PropertyEditor* PropertyGridItem::CreateEditor(QWidget* parent)
{
    auto* editor = new PropertyEditor(parent);
    if (!m_constraints.empty()) {
        QComboBox* combo = editor->AddComboBox(!m_listOnly);
        for (const Constraint& c : m_constraints)
            combo->addItem(c.text, QVariant::fromValue(c.data));
        const int index = GetCurrentIndex();
        if (index >= 0)
            combo->setCurrentIndex(index);
        else if (combo->isEditable())
            combo->setEditText(GetValue());
    } else {
        editor->AddLineEdit(GetValue());
    }
    if (m_spin || m_slider) {
        bool ok = false;
        // Text that is no whole number reads as 0 and is then clamped: in a range of 5 to 10,
        // "abc" starts the controls at 5.
        const int number = std::clamp(GetValue().toInt(&ok), m_min, m_max);
        if (m_spin)
            editor->AddSpinBox(m_min, m_max, number);
        if (m_slider)
            editor->AddSlider(m_min, m_max, number);
    }
    for (int i = 0; i < m_buttons.size(); ++i)
        editor->AddButton(m_buttons[i], i);
    return editor;
}

bool PropertyGridItem::CommitEditor(PropertyEditor& editor)
{
    const QString text = editor.Text();
    if (text == m_value)
        return false;
    // SetValue is virtual, so a derived row's own way of storing the text runs here.
    SetValue(text);
    return true;
}
