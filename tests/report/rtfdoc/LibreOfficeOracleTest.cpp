/*
 * Converts the builder's sample with the installed soffice and holds the result against the stored
 * conversion: contents, two margins and the list of dropped items must agree.
 */
#include "RtfDocFixtures.h"

#include "report/rtfdoc/Reader.h"
#include "support/oracle/Oracle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rtfdoctest;

// The committed lo_sample.rtf was made by LibreOffice from our builder's
// sample; the installed LibreOffice makes it again, and the two read alike.
TEST(LibreOffice, RegeneratedSampleReadsAsTheCommittedOne)
{
    AMELDO_SKIP_WITHOUT_SOFFICE();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString input = dir.filePath(QStringLiteral("builder_sample.rtf"));
    {
        // The inner block closes f, which flushes the bytes to disk before soffice opens the file
        // by its name.
        QFile f(input);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Fixture("builder_sample.rtf"));
    }
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    // soffice gets its own output folder, so the result cannot land on the input.
    const auto run = oracle::ConvertWithSoffice({input}, QStringLiteral("rtf"), out);
    ASSERT_TRUE(run.ok) << run.error.toStdString();
    QFile regenerated(run.outputs.front());
    ASSERT_TRUE(regenerated.open(QIODevice::ReadOnly));

    QTextDocument fresh;
    const auto freshResult = rtf::Reader::Replace(fresh, regenerated.readAll());
    QTextDocument committed;
    const auto committedResult = rtf::Reader::Replace(committed, Fixture("lo_sample.rtf"));
    EXPECT_EQ(Summarise(fresh), Summarise(committed));
    // The margins below are read through both optionals, so a missing page must end the test here.
    ASSERT_TRUE(freshResult.page && committedResult.page);
    EXPECT_NEAR(freshResult.page->left, committedResult.page->left, 1);
    EXPECT_NEAR(freshResult.page->top, committedResult.page->top, 1);
    EXPECT_EQ(freshResult.dropped, committedResult.dropped);
}
