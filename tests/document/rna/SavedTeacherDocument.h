#pragma once

// The teacher model (TeacherModel.h) with the exact teacher as its trained
// network, in a document on the real model workbook store, saved once to a
// file of its own before the test acts. The harness supplies the prompt, the
// shell and the checks at the end; its log receives the shell's commands and
// the document's hints.

#include "document/CAmeldoDoc.h"
#include "document/DocumentCommand.h"
#include "document/WorkbookModelFileStore.h"
#include "document/rna/TeacherModel.h"
#include "support/document/DocumentTestHarness.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

struct SavedTeacherDocument {
    DocumentTestHarness h;
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<CAmeldoDoc> doc;
    std::unique_ptr<RecordingView> view;

    // adjust: changes to the model before it is saved.
    explicit SavedTeacherDocument(std::unique_ptr<DocumentCommand> command,
                                  const std::function<void(CAmeldoDoc&)>& adjust = {})
    {
        DocumentServices services;
        services.files = std::make_shared<WorkbookModelFileStore>();
        services.shell = h.shell;
        doc = std::make_unique<CAmeldoDoc>(std::move(services));
        view = std::make_unique<RecordingView>(doc.get(), &h.log);
        teacher::Fill(doc->m_Modelo, doc->m_Dados);
        dadoRNA& rna = doc->m_Modelo.m_RNA;
        rna.W1 = teacher::W1();
        rna.W2.resize(1, 3);
        rna.W2 << 0.21971523236527518, -0.2929536431537002, 0.39309429214298885;
        rna.ep = 1.5e-20;
        if (adjust)
            adjust(*doc);
        EXPECT_EQ(doc->m_Dados.BuildNetworkMatrices(), 1);  // the limits of a trained model
        path = dir.filePath(QStringLiteral("modelo.ald"));
        doc->SetPathName(path);
        doc->SetTitle(QStringLiteral("modelo.ald"));
        EXPECT_TRUE(doc->OnSaveDocument(path));
        h.log.clear();
        doc->RegisterCommand(std::move(command));
    }
    ~SavedTeacherDocument()
    {
        view.reset();
        doc.reset();
    }
    SavedTeacherDocument(const SavedTeacherDocument&) = delete;
    SavedTeacherDocument& operator=(const SavedTeacherDocument&) = delete;

    dadoRNA& Rna() { return doc->m_Modelo.m_RNA; }
    QByteArray FileBytes() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The model as the file holds it.
    bool ReadBack(dadoModelo& m, CDados_Ameldo& d) const
    {
        d.m_pModelo = &m;
        return WorkbookModelFileStore().ReadModelFile(path, d);
    }
};
