#pragma once

#include <QString>

class QPrinter;

// Why a job could not start on printer, in the user's words: a print to a
// file whose name is a folder (Qt's dialog proposes only the home folder
// outside X11), a file that cannot be written, a printer that will not open.
QString PrintFailureReason(const QPrinter& printer);

// The one message of a print that failed: "Falha ao executar o comando.",
// and below it the reason when known.
void ReportPrintFailure(const QString& reason = {});
