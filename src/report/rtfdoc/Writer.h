#pragma once

#include "report/rtfdoc/PageSetup.h"

#include <QByteArray>

class QTextDocument;
class QTextDocumentFragment;

namespace rtf {

// The editor's document as RTF in the form our report builder writes:
// deterministic, so that reading a written document and writing it again
// gives the same bytes.
class Writer {
public:
    static QByteArray Write(const QTextDocument& document, const PageSetup& page);
    // A selection for the clipboard (no page set-up).
    static QByteArray WriteFragment(const QTextDocumentFragment& fragment);
};

}  // namespace rtf
