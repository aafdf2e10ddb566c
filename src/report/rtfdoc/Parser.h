#pragma once

#include "report/rtfdoc/Parsed.h"
#include "report/rtfdoc/ReadResult.h"

#include <QByteArrayView>

namespace rtf::parsed {

struct ParseOutput {
    std::vector<Block> blocks;
    ReadResult result;
};

// RTF, or plain text when the input does not start with "{\rtf", into blocks.
ParseOutput Parse(QByteArrayView data);

// The paragraphs and table rows Parse would make of data (RTF's \par and
// \row, or the lines of plain text), counted without making them: what the
// text will cost to lay out, known before it is read.
qsizetype CountParagraphs(QByteArrayView data);

}  // namespace rtf::parsed
