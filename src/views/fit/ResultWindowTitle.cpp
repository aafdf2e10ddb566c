/*
 * Builds the title from the document's title and the command's caption, storing the caption as a
 * frame property; a null frame is ignored.
 */
#include "views/fit/ResultWindowTitle.h"

#include "document/CAmeldoDoc.h"
#include "shell/DocumentFrames.h"
#include "shell/StringTable.h"

#include <QWidget>

void SetResultWindowTitle(QWidget* frame, const CAmeldoDoc& document, quint16 commandId)
{
    if (!frame)
        return;
    const QString caption = StringTable::Caption(commandId);
    frame->setProperty(DocumentFrames::kTitleCaption, caption);
    frame->setWindowTitle(document.GetTitle() + QStringLiteral(" - ") + caption);
}
