#pragma once

#include <QtGlobal>

class CAmeldoDoc;

// One command of the model document's command table. Each command is its
// own small class registered with the document, so commands are added
// without touching a central switch.
class DocumentCommand
{
public:
    virtual ~DocumentCommand() = default;

    virtual quint16 id() const = 0;
    // False while the command cannot run in this program (its window or
    // dialog does not exist yet); the command then counts as unhandled and
    // shows disabled.
    virtual bool available(const CAmeldoDoc& document) const
    {
        Q_UNUSED(document);
        return true;
    }
    virtual void run(CAmeldoDoc& document) = 0;
};
