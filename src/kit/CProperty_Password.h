#pragma once

#include "kit/PropertyValue.h"

#include <memory>

class CommandTarget;

// A password row: the user types, the text is compared with the expected
// password on commit. A match posts ID_SENHA_ACEITA to the target; a
// mismatch warns. The expected password lives only here, never in a cell.
class CProperty_Password : public PropertyValue
{
public:
    CProperty_Password(const QString& name, const QString& expected, CommandTarget* notify);

    void Apply(PropertyCell* changed) override;

private:
    QString m_text;
    CommandTarget* m_pNotify;
    std::weak_ptr<const void> m_notifyAlive;
};
