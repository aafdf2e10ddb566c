#pragma once

#include "report/rtfdoc/Parsed.h"

#include <QImage>
#include <QUrl>

#include <utility>

class QTextCursor;
class QTextDocument;

namespace rtf::parsed {

// Writes the blocks into document at cursor, which must stand in an empty
// block (it is filled first). Returns the images it added as resources.
std::vector<std::pair<QUrl, QImage>> Emit(QTextDocument& document, QTextCursor& cursor, std::vector<Block>& blocks);

}  // namespace rtf::parsed
