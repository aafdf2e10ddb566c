/*
 * Checks the trace log: the form of a line, the file it goes to, and the behaviour with a bad
 * folder, two threads or a foreign locale. A line is time stamp, tab, message and newline, in a
 * file named after the day. Global test hooks for clock and folder make both predictable, and have
 * to be reset afterwards because they outlast a single test.
 */
#include "shell/TraceLog.h"

#include <gtest/gtest.h>

#include "support/TempEnvironmentGuard.h"

#include <QDir>
#include <QTemporaryDir>

#include <clocale>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <locale.h>

namespace {

// std::tm counts years from 1900 and months from 0, so 2024, 3, 7 is stored as 124, 2, 7.
std::tm At(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

std::string ReadFile(const std::filesystem::path& path)
{
    // Binary mode keeps line ends as written. A file that cannot be opened reads as empty, so a
    // missing trace shows up as a failed comparison.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class TraceLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.path().toStdString();
        SetTraceFolderForTesting(m_folder);
    }
    // gtest runs this even after a failed ASSERT, so the hooks do not leak into later tests.
    void TearDown() override
    {
        SetTraceClockForTesting({});
        SetTraceFolderForTesting({});
    }
    void SetClock(std::tm t)
    {
        // The lambda holds its own copy of t, so the clock stands still at that time until it is
        // set again.
        SetTraceClockForTesting([t] { return t; });
    }

    QTemporaryDir m_dir;
    std::filesystem::path m_folder;
};

TEST_F(TraceLogTest, LinesOfOneDayGoIntoThatDaysFileInCallOrder)
{
    ASSERT_TRUE(g_bTraceLog);
    SetClock(At(2024, 3, 7, 14, 5, 9));
    TraceLog("Login");
    SetClock(At(2024, 3, 7, 14, 5, 10));
    TraceLog("Check point #1");

    EXPECT_EQ(ReadFile(m_folder / "ameldo_2024-03-07.txt"),
              "2024-03-07 14:05:09\tLogin\n2024-03-07 14:05:10\tCheck point #1\n");
}

TEST_F(TraceLogTest, RunAcrossMidnightStartsTheNextDaysFile)
{
    SetClock(At(2024, 3, 7, 23, 59, 59));
    TraceLog("Check point #9");
    // Two seconds later, but a new date: the file is chosen anew for each call.
    SetClock(At(2024, 3, 8, 0, 0, 1));
    TraceLog("Check point #10");

    EXPECT_EQ(ReadFile(m_folder / "ameldo_2024-03-07.txt"), "2024-03-07 23:59:59\tCheck point #9\n");
    EXPECT_EQ(ReadFile(m_folder / "ameldo_2024-03-08.txt"), "2024-03-08 00:00:01\tCheck point #10\n");
}

TEST_F(TraceLogTest, MessageIsWrittenUnchanged)
{
    SetClock(At(2024, 3, 7, 8, 0, 0));
    TraceLog("a\tb\nc");
    EXPECT_EQ(ReadFile(m_folder / "ameldo_2024-03-07.txt"), "2024-03-07 08:00:00\ta\tb\nc\n");
}

TEST_F(TraceLogTest, UnusableFolderIsIgnoredAndTheNextGoodCallWrites)
{
    SetClock(At(2024, 3, 7, 9, 30, 0));
    // A regular file where the folder should be: fails even for root.
    const std::filesystem::path notAFolder = m_folder / "plain-file";
    std::ofstream(notAFolder) << "x";
    SetTraceFolderForTesting(notAFolder);
    TraceLog("lost");
    // The failed call must leave the blocking file untouched. Its message is dropped, not kept for
    // later: the good file below holds only "kept".
    EXPECT_EQ(ReadFile(notAFolder), "x");

    SetTraceFolderForTesting(m_folder);
    TraceLog("kept");
    EXPECT_EQ(ReadFile(m_folder / "ameldo_2024-03-07.txt"), "2024-03-07 09:30:00\tkept\n");
}

TEST_F(TraceLogTest, ConcurrentWritersNeverInterleaveLines)
{
    SetClock(At(2024, 3, 7, 12, 0, 0));
    auto writer = [](int thread) {
        for (int i = 0; i < 500; ++i)
            TraceLog("T" + std::to_string(thread) + "-" + std::to_string(i));
    };
    std::thread first(writer, 1);
    std::thread second(writer, 2);
    first.join();
    second.join();

    std::istringstream lines(ReadFile(m_folder / "ameldo_2024-03-07.txt"));
    // Mixed lines would break this pattern, and lost ones would lower the count below 2 x 500 =
    // 1000.
    const std::regex form(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\tT[12]-\d+$)");
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        EXPECT_TRUE(std::regex_match(line, form)) << line;
        ++count;
    }
    EXPECT_EQ(count, 1000);
}

TEST_F(TraceLogTest, StampKeepsItsFormUnderAnotherThreadLocale)
{
    locale_t brazil = newlocale(LC_ALL_MASK, "pt_BR.UTF-8", nullptr);
    if (!brazil)
        GTEST_SKIP() << "locale pt_BR.UTF-8 is not installed on this machine";
    // uselocale changes the calling thread only. The skip above returns before this, so there is
    // nothing to restore in that case.
    const locale_t previous = uselocale(brazil);

    SetClock(At(2024, 3, 7, 14, 5, 9));
    const std::string now = TraceTimeStamp("now");
    const std::string date = TraceTimeStamp("date");
    TraceLog("Login");

    // The old locale must be back in place before brazil is freed, since a locale still in use
    // must not be.
    uselocale(previous);
    freelocale(brazil);
    EXPECT_EQ(now, "2024-03-07 14:05:09");
    EXPECT_EQ(date, "2024-03-07");
    EXPECT_EQ(ReadFile(m_folder / "ameldo_2024-03-07.txt"), "2024-03-07 14:05:09\tLogin\n");
}

// Runs without the fixture, so no folder is set and the default lookup is used; only the clock is
// fixed.
TEST(TraceLogDefaults, FileGoesIntoTheTemporaryFolderNamedByTmpdir)
{
    TempEnvironmentGuard env;
    ASSERT_TRUE(env.IsValid());
    SetTraceClockForTesting([] { return At(2024, 3, 7, 10, 0, 0); });
    TraceLog("Check point mf #1");
    SetTraceClockForTesting({});

    // The same folder the Qt side of the program calls temporary.
    EXPECT_EQ(QDir::tempPath(), env.TempPath());
    EXPECT_EQ(ReadFile(std::filesystem::path(env.TempPath().toStdString()) / "ameldo_2024-03-07.txt"),
              "2024-03-07 10:00:00\tCheck point mf #1\n");
}

TEST(TraceLogDefaults, UnknownStampKindIsEmpty)
{
    // "now" and "date" are accepted kinds; an unknown one yields an empty string instead of an
    // error.
    EXPECT_EQ(TraceTimeStamp("time"), "");
}

} // namespace
