// Only the real prompts (the program's and its libraries') may open message boxes and file or input
// dialogs; everything else goes through Prompt() so that it runs headless.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(PromptUsage, OnlyQtUserPromptUsesQtBoxesAndDialogs)
{
    const std::filesystem::path src(AMELDO_SOURCE_DIR);
    ASSERT_TRUE(std::filesystem::is_directory(src)) << src;
    const std::regex forbidden(R"(\bQ(MessageBox|FileDialog|InputDialog)\b)");

    std::vector<std::string> offenders;
    int scanned = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file())
            continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".cc")
            continue;
        ++scanned;
        // The chart and search libraries are deliverables of their own, loaded
        // apart from the program: their Qt prompts stand where QtUserPrompt
        // stands for the program.
        const std::string stem = entry.path().stem().string();
        if (stem == "QtUserPrompt" || stem == "VexChartPrompts" || stem == "QtSearchUi")
            continue;
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (std::regex_search(line, forbidden))
                offenders.push_back(std::filesystem::relative(entry.path(), src).string() + ":"
                                    + std::to_string(number) + ": " + line);
        }
    }
    EXPECT_GT(scanned, 0);
    std::ostringstream list;
    for (const std::string& o : offenders)
        list << "\n  " << o;
    EXPECT_TRUE(offenders.empty()) << "use Prompt() instead:" << list.str();
}

} // namespace
