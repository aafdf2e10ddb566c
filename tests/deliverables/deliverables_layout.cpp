// Checks that every deliverable sits in the program folder and loads there.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QDir bin(QStringLiteral(AMELDO_BIN_DIR));
    int failures = 0;

    if (!QFileInfo(bin.filePath(QStringLiteral("AmeldoDesk"))).isExecutable()) {
        std::fprintf(stderr, "AmeldoDesk missing in %s\n", AMELDO_BIN_DIR);
        ++failures;
    }
    for (const char* name : {"aldCalcular", "aldRNA", "Ambrel", "VexChart"}) {
        // The name has no prefix or suffix; QLibrary tries the platform's own forms.
        QLibrary library(bin.filePath(QString::fromLatin1(name)));
        if (!library.load()) {
            std::fprintf(stderr, "%s: %s\n", name, qPrintable(library.errorString()));
            ++failures;
            // A failure is counted and the loop moves on, so one run reports every missing
            // library.
            continue;
        }
        // Canonical paths have links resolved, so a library that is only linked into the folder
        // from elsewhere counts as misplaced.
        const QString loadedFrom = QFileInfo(library.fileName()).canonicalPath();
        if (loadedFrom != bin.canonicalPath()) {
            std::fprintf(stderr, "%s loaded from %s\n", name, qPrintable(loadedFrom));
            ++failures;
        }
        library.unload();
    }
    if (!QFileInfo(bin.filePath(QStringLiteral("data"))).isDir()) {
        std::fprintf(stderr, "data/ missing in %s\n", AMELDO_BIN_DIR);
        ++failures;
    }
    std::printf("%s\n", failures == 0 ? "deliverables in place" : "deliverables misplaced");
    // The exit code is what a test runner sees: 0 only without failures.
    return failures == 0 ? 0 : 1;
}
