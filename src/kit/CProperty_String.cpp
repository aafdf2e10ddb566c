/*
 * Puts the initial text in the default cell and, on each Apply, replaces the stored text with that
 * of the changed or active cell.
 */
#include "kit/CProperty_String.h"

CProperty_String::CProperty_String(const QString& name, const QString& description,
                                   const QString& text)
    : PropertyValue(name, description, PropertyCell::Kind::Text, PropertyCell::Kind::Text),
      m_text(text)
{
    DefaultCell()->SetText(text);
}

void CProperty_String::Apply(PropertyCell* changed)
{
    PropertyValue::Apply(changed);
    const PropertyCell* cell = changed ? changed : ActiveCell();
    m_text = cell->GetText();
}
