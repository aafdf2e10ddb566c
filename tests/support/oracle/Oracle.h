#pragma once

// Independent checks of the files we write: LibreOffice converts them
// headless (to text, PDF, or another format) and the poppler tools read the
// PDF back, so a test never judges our output with our own reader alone.

#include <QImage>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace oracle {

// The outside tools a check needs; empty when all are installed
// (scripts/setup --test installs them).
QString MissingTools();
bool SofficeAvailable();

struct SofficeRun {
    bool ok = false;
    QString error;         // what went wrong, for the test's message
    QStringList outputs;   // the converted files, one per input, in order
    qint64 milliseconds = 0;
};

struct SofficeOptions {
    // Recalculate every formula of an xlsx file on load, as a spreadsheet
    // user opening it would see it; LibreOffice's default shows the results
    // stored in the file and never recalculates them.
    bool recalculateOnLoad = false;
};

// One soffice call converting every input into outDir with the filter of
// --convert-to (e.g. "pdf", "txt:Text (encoded):UTF8", "rtf"). LibreOffice
// runs headless with a private profile folder (no user profile is read or
// written; one per calling thread and per set of options, so calls from two
// threads may run at the same time) and is stopped, with every process it
// started, after a time-out. A CSV filter whose last token is -1 writes
// every sheet, each as "<input's name>-<sheet>.csv": outputs then lists
// those files of each input, sorted by name.
SofficeRun ConvertWithSoffice(const QStringList& inputs, const QString& filter, const QString& outDir,
                              const SofficeOptions& options = {});

// Pages are counted from 1; -1 / empty / null when the tool fails.
int PdfPageCount(const QString& pdf);
QString PdfPageText(const QString& pdf, int page);

struct WordBox {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points from the page's top left
};
std::vector<WordBox> PdfWordBoxes(const QString& pdf, int page);

QImage PdfPageImage(const QString& pdf, int page, int dpi);

}  // namespace oracle

// Skips the test, naming what is missing, when LibreOffice or the PDF tools
// are not installed.
#define AMELDO_SKIP_WITHOUT_SOFFICE()                                                      \
    do {                                                                                   \
        const QString ameldoMissing = oracle::MissingTools();                              \
        if (!ameldoMissing.isEmpty())                                                      \
            GTEST_SKIP() << "needs " << ameldoMissing.toStdString()                        \
                         << " (scripts/setup --test installs LibreOffice and poppler-utils)"; \
    } while (false)
