/*
 * Forwards both availability and execution to the document, passing the stored window kind.
 */
#include "document/OpenWindowCommand.h"

#include "document/CAmeldoDoc.h"

bool OpenWindowCommand::available(const CAmeldoDoc& document) const
{
    return document.CanCreateWindow(m_kind);
}

void OpenWindowCommand::run(CAmeldoDoc& document)
{
    document.OpenWindow(m_kind);
}
