/*
 * Runs a document on workbooks in a temporary folder, for tests that load a search library. The
 * constructor wires one log into the store, shell, windows and view, so the order of calls across
 * them can be read in one place. OpenHouses writes and opens a model, and CheckPoints reads back
 * the trace that the run left in the same folder.
 */
#include "LrDocument.h"

#include "LrFixture.h"

#include "shell/TraceLog.h"
#include "document/WorkbookModelFileStore.h"
#include "modelfile/ModelFile.h"
#include "support/TestApplication.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

namespace lrtest {

QString RealLibraryFolder()
{
    return QStringLiteral(AMELDO_BIN_DIR);
}

QString NoExportLibraryFolder()
{
    return QStringLiteral(LR_NOEXPORT_DIR);
}

QString FakeLibraryFolder()
{
    return QStringLiteral(LR_FAKE_DIR);
}

bool LoggingStore::ReadModelFile(const QString& path, CDados_Ameldo& data)
{
    return m_inner->ReadModelFile(path, data);
}

bool LoggingStore::WriteModelFile(const QString& path, bool newFile, CDados_Ameldo& data)
{
    const bool ok = m_inner->WriteModelFile(path, newFile, data);
    if (ok)
        m_log->push_back("write");
    return ok;
}

LrDocument::LrDocument(const QString& libraryFolder)
{
    EnsureTestApplication();
    SetTraceFolderForTesting(QFile::encodeName(dir.path()).toStdString());
    shell = std::make_shared<RecordingShellHooks>(&log);
    windows = std::make_shared<TestWindowFactory>(&log);
    DocumentServices services;
    services.files = std::make_shared<LoggingStore>(std::make_shared<WorkbookModelFileStore>(), &log);
    services.shell = shell;
    services.windows = windows;
    services.dialogs = std::make_shared<ScriptedDocumentDialogs>();
    services.libraryFolder = libraryFolder;
    doc = std::make_unique<CAmeldoDoc>(std::move(services));
    view = std::make_unique<RecordingView>(doc.get(), &log);
}

// Posted work runs first, so a message or dialog it brings up is still noticed. The view holds a
// plain pointer to the document and must go before it.
LrDocument::~LrDocument()
{
    RunPosted();
    prompt->VerifyAllConsumed();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(widget) && widget->isVisible())
            ADD_FAILURE() << "a dialog is still open: " << widget->windowTitle().toStdString();
    view.reset();
    doc.reset();
    SetTraceFolderForTesting({});
}

void LrDocument::RunPosted()
{
    // processEvents alone does not carry out deferred deletes at this level, so they are sent
    // explicitly. Repeating lets events posted by earlier rounds run too.
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

bool LrDocument::OpenHouses(void (*adjust)(dadoModelo&, CDados_Ameldo&))
{
    Model m;
    FillHouses(m);
    if (adjust)
        adjust(m.modelo, m.dados);
    ModelFileError error;
    if (WriteModelFile(m.dados, QFile::encodeName(ModelPath()).toStdString(), true, error) != 1)
        return false;
    if (!doc->OnOpenDocument(ModelPath()))
        return false;
    RunPosted();
    // Cleared only after the posted work has run, or late calls from opening would appear in the
    // test's log.
    log.clear();
    return true;
}

std::vector<std::string> LrDocument::CheckPoints() const
{
    std::vector<std::string> points;
    const QStringList files = QDir(dir.path()).entryList({QStringLiteral("ameldo_*.txt")}, QDir::Files);
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            // The searched text is 12 characters long, so the name starts at at + 12.
            const int at = line.indexOf(QStringLiteral("Check point "));
            if (at >= 0)
                points.push_back(line.mid(at + 12).toStdString());
        }
    }
    return points;
}

}  // namespace lrtest
