#pragma once

#include "RebuildFixture.h"

#include "document/commands/DataVariableCommands.h"
#include "support/document/DocumentTestHarness.h"

#include <QDialog>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

// A harness whose document answers the data and variable commands.
class CommandHarness : public DocumentTestHarness
{
public:
    CommandHarness()
    {
        for (const DocumentServices::CommandFactory& make : DataVariableCommand::Factories())
            doc->RegisterCommand(make());
    }

    // Opens the model of BuildOldModel from a file (giving its password),
    // keeps a copy of the model and rows each time it is written, and starts
    // the log afresh.
    void OpenOldModel()
    {
        files->AddFile(Path(), [](CDados_Ameldo& data) { BuildOldModel(*data.m_pModelo, data); });
        files->onWrite = [this](const CDados_Ameldo& data) {
            written.emplace_back();
            Written& w = written.back();
            w.modelo.Assign(*data.m_pModelo);
            w.modelo.m_RNA.Calculado = data.m_pModelo->m_RNA.Calculado;
            w.modelo.m_RNA.bagging = data.m_pModelo->m_RNA.bagging;
            w.modelo.m_DEA.Calculado = data.m_pModelo->m_DEA.Calculado;
            for (const auto& linha : data.m_Linhas)
                w.linhas.push_back(*linha);
            for (const auto& linha : data.m_LinhasProj)
                w.linhasProj.push_back(*linha);
        };
        prompt->ExpectDialog([](QDialog&) { return QDialog::Accepted; });
        ASSERT_TRUE(doc->OnOpenDocument(Path()));
        RunPosted();
        log.clear();
    }

    static QString Path() { return QStringLiteral("/modelos/apartamentos.ald"); }

    // The model and rows as they were written.
    struct Written {
        dadoModelo modelo;
        std::vector<dadoLinha> linhas;
        std::vector<dadoLinhaProj> linhasProj;
    };
    std::vector<Written> written;
};
