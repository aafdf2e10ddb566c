#pragma once

#include <QtGlobal>

class CAmeldoDoc;
class QWidget;

// Titles a result window's frame "<document title> - <command caption>"
// and keeps that form when the document's frames are titled again.
void SetResultWindowTitle(QWidget* frame, const CAmeldoDoc& document, quint16 commandId);
