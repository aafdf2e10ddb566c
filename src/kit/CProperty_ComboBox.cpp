/*
 * Records the selected index whenever the row is applied, reading the changed cell or, when given
 * none, the active one.
 */
#include "kit/CProperty_ComboBox.h"

CProperty_ComboBox::CProperty_ComboBox(const QString& name, const QString& description)
    : PropertyValue(name, description, PropertyCell::Kind::Combo, PropertyCell::Kind::Combo)
{
}

void CProperty_ComboBox::Apply(PropertyCell* changed)
{
    PropertyValue::Apply(changed);
    const PropertyCell* cell = changed ? changed : ActiveCell();
    m_nSelection = cell->GetCurSel();
}
