#pragma once

#include "kit/PropertyValue.h"

// A text row. The text given at construction sits in the default cell and
// shows only once the owner calls ValueActiveFromDefault(); after an edit
// Text() holds what the user typed.
class CProperty_String : public PropertyValue
{
public:
    CProperty_String(const QString& name, const QString& description, const QString& text);

    void Apply(PropertyCell* changed) override;

    QString Text() const { return m_text; }

private:
    QString m_text;
};
