/*
 * Wires a document to its test doubles and takes the set apart again with checks.
 */
#include "support/document/DocumentTestHarness.h"

#include "support/TestApplication.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>

#include <gtest/gtest.h>

DocumentTestHarness::DocumentTestHarness()
{
    EnsureTestApplication();
    files = std::make_shared<InMemoryModelFileStore>(&log);
    shell = std::make_shared<RecordingShellHooks>(&log);
    windows = std::make_shared<TestWindowFactory>(&log);
    dialogs = std::make_shared<ScriptedDocumentDialogs>();
    DocumentServices services;
    services.files = files;
    services.shell = shell;
    services.windows = windows;
    services.dialogs = dialogs;
    // The view receives a raw pointer to the document, so the document has to exist first.
    doc = std::make_unique<CAmeldoDoc>(std::move(services));
    view = std::make_unique<RecordingView>(doc.get(), &log);
}

DocumentTestHarness::~DocumentTestHarness()
{
    // Pending commands run before the checks, since they may still use scripted answers or close
    // and delete dialogs.
    RunPosted();
    prompt->VerifyAllConsumed();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(widget))
            ADD_FAILURE() << "a dialog is still open: " << widget->windowTitle().toStdString();
    // The view goes before the document it points to.
    view.reset();
    doc.reset();
    shell.reset();
    windows.reset();
}

void DocumentTestHarness::RunPosted()
{
    // Several rounds, because a handler may post further work; the fixed limit keeps a command
    // that reposts itself from hanging the test. Deferred deletions are sent explicitly, as
    // processEvents alone may leave them pending.
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void FillSmallModel(dadoModelo& modelo)
{
    modelo.Initialize(4, 4, 10, 1, 0);
    modelo.m_RL.VarDep = 0;
}

void FillCalculatedModel(dadoModelo& modelo, int ne)
{
    modelo.Initialize(4, 4, 10, 1, ne);
    modelo.m_RL.VarDep = 0;
    modelo.m_RL.Calculado = 1;
}
