#pragma once

#include "kit/PropertyValue.h"

// A drop-down list row; the owner fills the items into ActiveCell() and
// reads the selection after the user has chosen.
class CProperty_ComboBox : public PropertyValue
{
public:
    CProperty_ComboBox(const QString& name, const QString& description);

    void Apply(PropertyCell* changed) override;

    QString Text() const { return m_text; }
    // -1 until the first Apply.
    int GetSelection() const { return m_nSelection; }

private:
    QString m_text;
    int m_nSelection = -1;
};
