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

}  // namespace rtf::parsed
