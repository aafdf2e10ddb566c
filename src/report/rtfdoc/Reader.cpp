#include "report/rtfdoc/Reader.h"

#include "report/rtfdoc/Emit.h"
#include "report/rtfdoc/Parser.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace rtf {

ReadResult Reader::Replace(QTextDocument& document, QByteArrayView data)
{
    auto parsed = parsed::Parse(data);
    // Opening a file is not an edit to undo (and an undo record per cell of
    // a large table costs more than the reading itself).
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    parsed::Emit(document, cursor, parsed.blocks);
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
    return parsed.result;
}

ReadResult Reader::InsertAt(QTextCursor& cursor, QByteArrayView data)
{
    auto parsed = parsed::Parse(data);
    QTextDocument staging;
    QTextCursor at(&staging);
    const auto images = parsed::Emit(staging, at, parsed.blocks);
    if (QTextDocument* target = cursor.document()) {
        for (const auto& [url, image] : images)
            target->addResource(QTextDocument::ImageResource, url, image);
    }
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.insertFragment(QTextDocumentFragment(&staging));
    cursor.endEditBlock();
    return parsed.result;
}

}  // namespace rtf
