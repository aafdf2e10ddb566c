/*
 * Turns RTF or plain text bytes into QTextDocument content in two stages: parsed::Parse builds
 * blocks, then parsed::Emit writes them through a cursor. Replace emits straight into the caller's
 * document, while InsertAt emits into a private staging document and carries the content over as a
 * fragment. No state is kept between calls; the Prepared value holds what the insertion needs.
 */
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
    return InsertPrepared(cursor, Prepare(data));
}

Reader::Prepared Reader::Prepare(QByteArrayView data)
{
    auto parsed = parsed::Parse(data);
    QTextDocument staging;
    QTextCursor at(&staging);
    Prepared prepared;
    prepared.images = parsed::Emit(staging, at, parsed.blocks);
    prepared.fragment = QTextDocumentFragment(&staging);
    prepared.result = std::move(parsed.result);
    return prepared;
}

ReadResult Reader::InsertPrepared(QTextCursor& cursor, const Prepared& prepared)
{
    // The fragment names its images by URL, so the target must hold them as resources before the
    // text that refers to them arrives. A null cursor has no document to give them to.
    if (QTextDocument* target = cursor.document()) {
        for (const auto& [url, image] : prepared.images)
            target->addResource(QTextDocument::ImageResource, url, image);
    }
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.insertFragment(prepared.fragment);
    cursor.endEditBlock();
    return prepared.result;
}

qsizetype Reader::ParagraphCount(QByteArrayView data)
{
    return parsed::CountParagraphs(data);
}

}  // namespace rtf
