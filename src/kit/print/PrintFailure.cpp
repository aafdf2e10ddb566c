/*
 * Words the message for a print that failed and shows it. PrintFailureReason works only from the
 * printer's present settings, so it is meant for use after a failed start, and its result goes to
 * ReportPrintFailure.
 */
#include "kit/print/PrintFailure.h"

#include "shell/StringTable.h"
#include "shell/UserPrompt.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

namespace {

constexpr quint16 kCommandFailed = 61705;

}  // namespace

QString PrintFailureReason(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const QString name = printer.outputFileName();
        // An empty name and a folder get the same text, since neither names a file to write.
        if (name.isEmpty() || QFileInfo(name).isDir())
            return QStringLiteral(
                       "O arquivo de saída da impressão não tem nome: \"%1\" é uma pasta. "
                       "Informe o nome do arquivo no campo \"Arquivo de saída\".")
                .arg(QDir::toNativeSeparators(name));
        return QStringLiteral("Não foi possível gravar o arquivo de saída da impressão \"%1\".")
            .arg(QDir::toNativeSeparators(name));
    }
    return QStringLiteral("A impressora \"%1\" não pôde ser aberta.").arg(printer.printerName());
}

void ReportPrintFailure(const QString& reason)
{
    QString text = StringTable::Get(kCommandFailed);
    // Without a reason the general text stands alone, with no trailing line break.
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    Prompt().Message(text, UserPrompt::Icon::Error, UserPrompt::Buttons::Ok);
}
