#pragma once

#include <QtGlobal>

class DocumentBase;

// Queues a model command for the frame of the document's first view (the
// model's own window), where the document carries it out. Nothing happens
// without a document, a running command router or such a frame.
void PostToModelFrame(DocumentBase* document, quint16 id);
