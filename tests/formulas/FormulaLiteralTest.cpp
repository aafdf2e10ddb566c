// A number literal beyond the range of a double is a number (an infinity,
// or 0 when too small), never the name of a variable that does not exist:
// the user then hears of a value too large, not of an unknown variable.

#include "core/formulas/FormulaEngine.h"
#include "core/model/WideText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FormulaLiterals, LiteralsBeyondADoubleAreNumbersNotNames)
{
    FormulaEngine engine;
    const std::vector<VarAliasEntry> aliases = {{L"A", L"x1", 0}};
    const std::wstring digits(400, L'9');  // 10^400 - 1, beyond DBL_MAX (about 1.8e308)
    const std::wstring expressions[] = {
        L"x1 + 1" + digits,
        L"x1 * 1" + digits + L".25",
        L"x1 + 0." + std::wstring(400, L'0') + L"1",  // below the least subnormal
        L"x1 + 1e400",
    };
    for (const std::wstring& expression : expressions) {
        SCOPED_TRACE(WideText::ToUtf8(expression).substr(0, 12));
        const FormulaCheck check = engine.Check(expression, aliases);
        EXPECT_EQ(check.status, FormulaCheck::Status::Accepted);
        EXPECT_TRUE(check.messages.empty());
        EXPECT_EQ(check.usedNames, std::vector<std::wstring>{L"x1"});
    }
    // A name that begins with such digits is still no number.
    EXPECT_FALSE(engine.Check(L"x1 + 1" + digits + L"x", aliases).Accepted());
}

}  // namespace
