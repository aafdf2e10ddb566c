#pragma once

#include "model/NumberText.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Every kit test reads and writes numbers with "," for decimals and "."
// for thousands, whatever the machine's locale.
class PinnedSeparators : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = CurrentNumberFormat();
        NumberFormat format;
        format.decimal = L",";
        format.thousands = L".";
        SetNumberFormat(format);
    }
    void TearDown() override { SetNumberFormat(m_saved); }

private:
    NumberFormat m_saved;
};
