/*
 * Implements a row whose value lives in an active cell, with a second cell kept as its default.
 * The kind of the active cell decides which control CreateEditor builds, and CommitEditor must
 * read back the same control, so the two switches have to agree. After a commit the cell is
 * already written when Apply runs, and Apply redraws the row.
 */
#include "kit/PropertyValue.h"

#include "kit/PropertyEditor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

PropertyValue::PropertyValue(const QString& name, const QString& description,
                             PropertyCell::Kind activeKind, PropertyCell::Kind defaultKind)
    : PropertyGridItem(name, {}, description),
      m_active(std::make_unique<PropertyCell>(activeKind)),
      m_default(std::make_unique<PropertyCell>(defaultKind))
{
}

// The cell is assigned, not replaced, so pointers handed out by ActiveCell stay valid.
void PropertyValue::ValueActiveFromDefault()
{
    *m_active = *m_default;
    Refresh();
}

// The default cell is not on show, so the row needs no redraw.
void PropertyValue::ValueDefaultFromActive()
{
    *m_default = *m_active;
}

void PropertyValue::Apply(PropertyCell* changed)
{
    Q_UNUSED(changed);
    Refresh();
}

// The text comes from the cell; the value kept by the base class is not used here.
QString PropertyValue::GetValue() const
{
    return m_active->GetText();
}

void PropertyValue::SetValue(const QString& value)
{
    m_active->SetText(value);
    Refresh();
}

QString PropertyValue::DisplayText() const
{
    return m_active->DisplayText();
}

PropertyEditor* PropertyValue::CreateEditor(QWidget* parent)
{
    auto* editor = new PropertyEditor(parent);
    switch (m_active->GetKind()) {
    case PropertyCell::Kind::Combo: {
        QComboBox* combo = editor->AddComboBox(false);
        for (const PropertyCell::ListItem& item : m_active->Items())
            combo->addItem(item.text, QVariant::fromValue(item.data));
        combo->setCurrentIndex(m_active->GetCurSel());
        break;
    }
    case PropertyCell::Kind::CheckList: {
        QListWidget* list = editor->AddCheckList();
        // Rows follow the order of the items, because CommitEditor writes the checks back by row
        // number.
        for (const PropertyCell::ListItem& item : m_active->Items()) {
            auto* row = new QListWidgetItem(item.text, list);
            row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            row->setCheckState(item.checked ? Qt::Checked : Qt::Unchecked);
        }
        break;
    }
    case PropertyCell::Kind::Password: {
        QLineEdit* edit = editor->AddLineEdit(m_active->GetText());
        edit->setEchoMode(QLineEdit::Password);
        break;
    }
    case PropertyCell::Kind::Number: {
        QLineEdit* edit = editor->AddLineEdit(m_active->GetText());
        // Digits, the two separators and a leading minus.
        const QString pattern = QStringLiteral("-?[0-9%1%2]*")
                                    .arg(QRegularExpression::escape(m_active->DecimalSeparator()),
                                         QRegularExpression::escape(m_active->ThousandSeparator()));
        // The validator limits characters, not their arrangement: with "," and "." as separators
        // "-1.234,5" passes, and so does "1,,2".
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
        break;
    }
    case PropertyCell::Kind::Text:
        editor->AddLineEdit(m_active->GetText());
        break;
    }
    return editor;
}

bool PropertyValue::CommitEditor(PropertyEditor& editor)
{
    switch (m_active->GetKind()) {
    case PropertyCell::Kind::Combo:
        m_active->SetCurSel(editor.ComboBox()->currentIndex());
        break;
    case PropertyCell::Kind::CheckList: {
        QListWidget* list = editor.CheckList();
        for (int i = 0; i < list->count(); ++i)
            m_active->SetCheck(i, list->item(i)->checkState() == Qt::Checked);
        break;
    }
    // Text, number and password cells are all read back as plain text.
    default:
        m_active->SetText(editor.Text());
        break;
    }
    Apply(m_active.get());
    // The result does not depend on a difference, so the grid notifies even when the cell ends up
    // with the content it had.
    return true;
}
