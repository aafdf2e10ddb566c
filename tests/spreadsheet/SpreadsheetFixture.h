#pragma once

#include "modelfile/sheetio/sheetio.h"
#include "support/ScriptedPrompt.h"
#include "support/TempEnvironmentGuard.h"

#include <gtest/gtest.h>

#include <QString>

#include <filesystem>

class CXLSDoc;
class CXLSFrame;
class PropertyGridItem;

// A fresh temporary folder (trace log, profile), a scripted prompt, the
// separators "," and "." and a catalogue of two areas in the folder.
class SpreadsheetTest : public ::testing::Test
{
protected:
    SpreadsheetTest();
    ~SpreadsheetTest() override;

    std::filesystem::path Dir() const { return m_env.Path().toStdWString(); }
    // Writes the workbook under the temporary folder and returns its path.
    QString Write(const sheetio::Workbook& book, const QString& name);
    // The catalogue: areas 3 "Urbana" and 7 "Industrial" (and 9 "Rural",
    // which has no typology); typologies written out of order.
    void WriteCatalogue(const std::filesystem::path& folder);
    static QString Value(CXLSFrame& frame, int id);
    // Runs posted events, deferred deletes included.
    static void Drain();
    QString TraceText() const;

    TempEnvironmentGuard m_env;
    ScopedPrompt m_prompt;
};
