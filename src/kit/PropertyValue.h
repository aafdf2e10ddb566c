#pragma once

#include "kit/PropertyCell.h"
#include "kit/PropertyGridItem.h"

#include <memory>

// A property row with two cells: the active cell, shown and edited, and the
// default cell the owner can copy from and to. After the user commits an
// edit of the active cell the grid calls Apply with it; every override runs
// the base Apply first, and the grid's ValueChanged follows.
class PropertyValue : public PropertyGridItem
{
public:
    PropertyValue(const QString& name, const QString& description,
                  PropertyCell::Kind activeKind, PropertyCell::Kind defaultKind);

    PropertyCell* ActiveCell() { return m_active.get(); }
    const PropertyCell* ActiveCell() const { return m_active.get(); }
    PropertyCell* DefaultCell() { return m_default.get(); }
    const PropertyCell* DefaultCell() const { return m_default.get(); }
    void ValueActiveFromDefault();
    void ValueDefaultFromActive();

    // changed: the cell the user changed, null for the active cell.
    virtual void Apply(PropertyCell* changed);

    // The active cell's text as shown.
    QString GetValue() const override;
    void SetValue(const QString& value) override;
    QString DisplayText() const override;
    PropertyEditor* CreateEditor(QWidget* parent) override;
    bool CommitEditor(PropertyEditor& editor) override;

private:
    std::unique_ptr<PropertyCell> m_active;
    std::unique_ptr<PropertyCell> m_default;
};
