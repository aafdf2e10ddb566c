/*
 * Tests two helpers: an error reporter that turns a system error code into a title and text, and a
 * sorter that orders positions by their keys. The reporter tests install a callback that records
 * reports and remove it afterwards. The sorter tests check the resulting index list, as the keys
 * stay in place.
 */
#include "core/model/CIndexSorter.h"
#include "core/model/ErrorReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

struct Recorded {
    std::wstring title;
    std::wstring text;
};

class ShowLastErrorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetErrorReporter([this](const std::wstring& title, const std::wstring& text) {
            reports.push_back({title, text});
        });
    }
    // The callback holds a pointer to this fixture, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override { SetErrorReporter(nullptr); }
    std::vector<Recorded> reports;
};

TEST_F(ShowLastErrorTest, NoErrorReportsNothing)
{
    // With no explicit code the call reads errno, so it is set right before; a leftover value
    // would produce a report.
    errno = 0;
    EXPECT_EQ(ShowLastError(L"CreateFile"), 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ShowLastErrorTest, ReportsOnceWithTheSystemText)
{
    errno = ENOENT;
    EXPECT_EQ(ShowLastError(L"CreateFile"), 2);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].title, L"Erro");
    const std::wstring prefix = L"CreateFile finalizou com o erro 2: ";
    ASSERT_GT(reports[0].text.size(), prefix.size());
    // The comparison stops at the prefix because the system's wording differs between platforms
    // and locales.
    EXPECT_EQ(reports[0].text.substr(0, prefix.size()), prefix);

    // An explicit code is used in place of errno.
    EXPECT_EQ(ShowLastError(L"Criar modelo", EACCES), EACCES);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].text.rfind(L"Criar modelo finalizou com o erro " + std::to_wstring(EACCES) + L": ", 0), 0u);
}

// Returns positions in ascending key order: keys {3, 1, 2} give {1, 2, 0}, as the smallest key is
// at position 1. Equal keys keep their original order.
std::vector<int> Sorted(const std::vector<double>& keys)
{
    std::vector<int> index = {99};  // Sort replaces whatever the list held
    CIndexSorter sorter(&index, static_cast<int>(keys.size()), keys.data());
    sorter.Sort();
    return index;
}

TEST(CIndexSorter, SmallCases)
{
    EXPECT_EQ(Sorted({}), std::vector<int>{});
    EXPECT_EQ(Sorted({5.0}), std::vector<int>{0});
    EXPECT_EQ(Sorted({7, 7, 7, 7, 7}), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Sorted({3, 1, 2}), (std::vector<int>{1, 2, 0}));
}

TEST(CIndexSorter, RandomKeysWithNaNs)
{
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> uniform(-1e3, 1e3);
    std::vector<double> keys(1000);
    for (double& k : keys)
        k = uniform(random);
    // Spreads ten NaNs over positions 0, 97, and so on up to 873.
    for (int i = 0; i < 10; ++i)
        keys[static_cast<std::size_t>(i * 97)] = std::numeric_limits<double>::quiet_NaN();

    const std::vector<int> index = Sorted(keys);
    std::vector<int> sortedIndex = index;
    // Sorting the result must give 0 to 999, which shows that no position was lost or repeated
    // despite the NaNs.
    std::sort(sortedIndex.begin(), sortedIndex.end());
    std::vector<int> identity(1000);
    for (int i = 0; i < 1000; ++i)
        identity[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(sortedIndex, identity);

    double last = -std::numeric_limits<double>::infinity();
    for (int i : index) {
        const double k = keys[static_cast<std::size_t>(i)];
        // Where the NaNs land is left open; the remaining keys must ascend even across the gaps.
        if (std::isnan(k))
            continue;
        EXPECT_LE(last, k);
        last = k;
    }
}

}  // namespace
