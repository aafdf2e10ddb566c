/*
 * Switches the shared number format and Durbin-Watson table path for the length of one test. SetUp
 * saves both before it changes them and TearDown puts them back, so a subclass that overrides
 * either must call the base version. PrintTo lets gtest show a QString as quoted text when a check
 * fails.
 */
#pragma once

// The analysis fixture with pt-BR separators and the committed
// Durbin-Watson table, for the tests of the models results dialog.

#include "core/stats/DurbinWatson.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/NumberText.h"
#include "core/model/dadoModelo.h"
#include "support/analysis/AnalysisFixture.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

class ResultsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedFormat = CurrentNumberFormat();
        m_savedTable = DurbinWatsonTablePath();
        SetSeparators(L",", L".");
        SetDurbinWatsonTablePath(DURBWAT_FILE);
    }
    void TearDown() override
    {
        SetNumberFormat(m_savedFormat);
        SetDurbinWatsonTablePath(m_savedTable);
    }
    // A test can call this again midway, since TearDown restores the saved format whatever was
    // set.
    static void SetSeparators(const wchar_t* decimal, const wchar_t* thousands)
    {
        NumberFormat format;
        format.decimal = decimal;
        format.thousands = thousands;
        SetNumberFormat(format);
    }

private:
    NumberFormat m_savedFormat;
    std::filesystem::path m_savedTable;
};
