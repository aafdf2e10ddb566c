#pragma once

#include "document/DocumentCommand.h"
#include "document/WindowFactory.h"

// A command that opens one kind of result or analysis window, or raises it
// when it is open already.
class OpenWindowCommand : public DocumentCommand
{
public:
    OpenWindowCommand(quint16 id, WindowKind kind) : m_id(id), m_kind(kind) {}

    quint16 id() const override { return m_id; }
    bool available(const CAmeldoDoc& document) const override;
    void run(CAmeldoDoc& document) override;

private:
    quint16 m_id;
    WindowKind m_kind;
};
