#pragma once

#include "report/rtfdoc/ReadResult.h"

#include <QByteArrayView>
#include <QImage>
#include <QTextDocumentFragment>
#include <QUrl>

#include <utility>
#include <vector>

class QTextCursor;
class QTextDocument;

namespace rtf {

// RTF (or plain text) into the editor's document: what the reports and
// ordinary editing use, from our own writers, LibreOffice and older reports.
// Anything else is skipped; visible content that could not be kept is named
// in ReadResult::dropped. Reading never recurses on the input and stays
// within fixed limits, whatever the bytes.
class Reader {
public:
    // Replaces the whole document.
    static ReadResult Replace(QTextDocument& document, QByteArrayView data);
    // Inserts at the cursor, replacing its selection, as one undo step.
    static ReadResult InsertAt(QTextCursor& cursor, QByteArrayView data);

    // InsertAt in two parts, so that the reading (most of the time) can run
    // on another thread than the document's: Prepare touches no document
    // but its own, InsertPrepared then inserts the same text InsertAt does.
    struct Prepared {
        QTextDocumentFragment fragment;
        std::vector<std::pair<QUrl, QImage>> images;
        ReadResult result;
    };
    static Prepared Prepare(QByteArrayView data);
    static ReadResult InsertPrepared(QTextCursor& cursor, const Prepared& prepared);

    // The paragraphs and table rows reading data makes, counted without
    // reading it: what laying the text out will cost.
    static qsizetype ParagraphCount(QByteArrayView data);
};

}  // namespace rtf
