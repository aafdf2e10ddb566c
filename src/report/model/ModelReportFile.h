#pragma once

#include "report/rtfdoc/PageSetup.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLocale>

#include <optional>

class CAmeldoDoc;
struct dadoModelo;

// The model report as the file the report command leaves on disk: the
// program's report template with the report at its start, on the model's
// margins, header and footer. The report window then opens that file as it
// would any other, so what the user sees is what was written.
class ModelReportFile
{
public:
    // `page` with the model's margins, header and footer text.
    static rtf::PageSetup ModelPage(rtf::PageSetup page, const dadoModelo& modelo);

    // The whole file; nullopt when the model's results cannot be reported.
    static std::optional<QByteArray> Compose(CAmeldoDoc& doc, QByteArrayView templateBytes,
                                             const QLocale& locale = QLocale());
};
