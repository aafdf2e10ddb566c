// What the user reads when a file cannot be opened: the file and what is
// wrong with it in plain words; the libraries' codes go to the trace log.
#include "ModelFixture.h"

#include <functional>

namespace hostile::test {
namespace {

using modelfile::test::MakeFixture;
using modelfile::test::Model;
using modelfile::test::ReadBytes;
using modelfile::test::TempDir;
using modelfile::test::WriteBytes;

struct MessageCase {
    const char* name;
    std::function<std::string()> bytes;  // the contents of "pesquisa.ald"
    std::string message;
};

std::string SavedFixture()
{
    TempDir dir;
    auto m = MakeFixture();
    ModelFileError error;
    WriteModelFile(m->dados, dir / "inteiro.ald", true, error);
    return ReadBytes(dir / "inteiro.ald");
}

const std::vector<MessageCase>& MessageCases()
{
    static const std::vector<MessageCase> cases = {
        {"Truncated", [] { const std::string b = SavedFixture(); return b.substr(0, b.size() / 2); },
         "O arquivo \"pesquisa.ald\" está incompleto ou danificado."},
        {"CutInsideTheHeader", [] { return SavedFixture().substr(0, 40); },
         "O arquivo \"pesquisa.ald\" está incompleto ou danificado."},
        {"PlainText", [] { return std::string("Nome;Área;Valor\nCasa;120;350000\n"); },
         "O arquivo \"pesquisa.ald\" não é um modelo do Ameldo."},
        {"Empty", [] { return std::string(); }, "O arquivo \"pesquisa.ald\" não é um modelo do Ameldo."},
        // The legacy reader's reason, without the library's code.
        {"LegacyContainerWithoutWorkbook",
         [] { return std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(2000, '\x07'); },
         "O arquivo \"pesquisa.ald\" está incompleto ou danificado: a planilha do Excel 97-2003 não pôde ser "
         "aberta."},
    };
    return cases;
}

void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

class ReadRefusalMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ReadRefusalMessage, NamesTheFileAndWhatIsWrong)
{
    const MessageCase& c = GetParam();
    TempDir dir;
    WriteBytes(dir / "pesquisa.ald", c.bytes());
    Model open;
    ModelFileError error;
    EXPECT_EQ(ReadModelFile(open.dados, dir / "pesquisa.ald", error), 0);
    EXPECT_EQ(error.message, c.message) << error.detail;
    for (const char* technical : {"libzip", "freexl", "parte", "XML"})
        EXPECT_EQ(error.message.find(technical), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(Table, ReadRefusalMessage, ::testing::ValuesIn(MessageCases()),
                         [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

// The library's words are not lost: they are what the trace log receives.
TEST(ReadRefusalMessage, TechnicalDetailKeptForTheTraceLog)
{
    TempDir dir;
    const std::string whole = SavedFixture();
    WriteBytes(dir / "pesquisa.ald", whole.substr(0, whole.size() / 2));
    Model open;
    ModelFileError error;
    ASSERT_EQ(ReadModelFile(open.dados, dir / "pesquisa.ald", error), 0);
    EXPECT_NE(error.detail.find("libzip"), std::string::npos) << error.detail;
}

}  // namespace
}  // namespace hostile::test
