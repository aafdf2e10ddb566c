#pragma once

#include "document/DocumentCommand.h"

// A command the document answers (so it shows enabled) without doing
// anything.
class NoActionCommand : public DocumentCommand
{
public:
    explicit NoActionCommand(quint16 id) : m_id(id) {}

    quint16 id() const override { return m_id; }
    void run(CAmeldoDoc& document) override { Q_UNUSED(document); }

private:
    quint16 m_id;
};
