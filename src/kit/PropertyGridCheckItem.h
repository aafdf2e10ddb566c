#pragma once

#include "kit/PropertyGridItem.h"

// A row with an in-place check box. Every change of state, by the user or
// by the program, is announced with the grid's ValueChanged; owners that
// write the state themselves guard against their own echo. The value text
// ("Sim"/"Não") is the caller's.
class PropertyGridCheckItem : public PropertyGridItem
{
public:
    explicit PropertyGridCheckItem(const QString& caption, bool checked = false,
                                   const QString& description = {});

    void SetChecked(bool checked);
    bool GetChecked() const { return m_checked; }

    bool HasCheckBox() const override { return true; }
    bool IsChecked() const override { return m_checked; }
    void Toggle() override { SetChecked(!m_checked); }

private:
    bool m_checked;
};
