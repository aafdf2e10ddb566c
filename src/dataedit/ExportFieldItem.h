#pragma once

#include "kit/PropertyGridItem.h"

// A list-only grid row that remembers which entry was picked, not only its
// text, so that two entries with the same text stay apart.
class ExportFieldItem : public PropertyGridItem
{
public:
    explicit ExportFieldItem(const QString& caption);

    // Makes entry `index` the row's choice (its text becomes the value).
    void SelectChoice(int index);
    // The picked entry, -1 before any.
    int CurrentChoice() const { return m_choice; }

    PropertyEditor* CreateEditor(QWidget* parent) override;
    bool CommitEditor(PropertyEditor& editor) override;

private:
    int m_choice = -1;
};
