// Bad input of every kind gives its Error kind and a message for the user,
// never a crash or a hang.
#include <sys/stat.h>

#include <random>

#include "sheetioTestSupport.h"

namespace sheetio {
namespace {

using test::fixtureDir;
using test::TempDir;

// One bad file and the error it must give. The options default to the reader's own limits, so a
// case names them just when it tests a limit.
struct BadCase {
    std::string label;
    std::filesystem::path path;
    Error::Kind kind;
    ReadOptions options = {};
};

// Tries the file by its path and then, if it starts like a zip, its bytes in memory. Both must
// give the same kind; the message is checked for the path alone, as bytes have no file name to
// show.
void expectRefused(const BadCase& c)
{
    SCOPED_TRACE(c.label);
    try {
        (void)ReadWorkbook(c.path, c.options);
        // Reached when nothing was thrown, which would mean that the bad file was read as a
        // workbook.
        ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), c.kind) << e.what();
        const std::string message = e.what();
        EXPECT_NE(message.find("arquivo \"" + c.path.string() + "\""), std::string::npos) << message;
    }
    // The same bytes given in memory are refused alike.
    const std::string bytes = std::filesystem::is_regular_file(c.path) ? test::readFileBytes(c.path) : std::string();
    // Leaves out the legacy files and whatever is no regular file. The bytes were read after a
    // regular-file test, because opening the named pipe would wait for a writer.
    if (bytes.rfind("PK\x03\x04", 0) == 0) {
        try {
            (void)ReadXlsxBytes(std::as_bytes(std::span(bytes.data(), bytes.size())), c.options);
            ADD_FAILURE() << "accepted in memory";
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.what();
        }
    }
}

TEST(SheetioBadInput, EachRefusedWithItsKind)
{
    TempDir dir;
    test::writeFileBytes(dir / "vazio.xlsx", "");
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(12345);
    std::string noise(1024, '\0');
    for (char& c : noise) c = static_cast<char>(random() & 0xFF);
    // Keeps the noise from starting like a zip or an OLE2 file by chance, which would change the
    // expected kind.
    noise[0] = 'x';
    test::writeFileBytes(dir / "ruido.xls", noise);
    test::writeFileBytes(dir / "pk_lixo.xlsx", "PK\x03\x04" + noise);
    std::filesystem::create_directory(dir / "pasta.xlsx");
    // ASSERT, because without the pipe its case would merely test a missing path.
    ASSERT_EQ(::mkfifo((dir / "fila.xlsx").c_str(), 0600), 0);

    const auto bad = fixtureDir() / "bad";
    ReadOptions smallParts;
    smallParts.maxPartBytes = 1024 * 1024;
    ReadOptions fewCells;
    // The cell limit is tried on a good file from the foreign folder, so the refusal can come from
    // the limit alone.
    fewCells.maxCells = 3;
    using K = Error::Kind;
    // The reference cases sit one step outside the sheet: rows run from 1 to 1048576 and columns
    // to XFD, so A0, A1048577 and XFE1 each miss by one. The two TooLarge cases carry their own
    // lowered limits.
    const std::vector<BadCase> cases{
        {"empty file", dir / "vazio.xlsx", K::NotASpreadsheet},
        {"1 KiB of noise", dir / "ruido.xls", K::NotASpreadsheet},
        {"zip magic and noise", dir / "pk_lixo.xlsx", K::Damaged},
        {"a zip without a workbook", bad / "no_workbook.xlsx", K::NotASpreadsheet},
        {"workbook.xml not well-formed", bad / "workbook_not_well_formed.xlsx", K::Damaged},
        {"relationship to a missing part", bad / "missing_part.xlsx", K::Damaged},
        {"relationship leaving the package", bad / "escaping_target.xlsx", K::Damaged},
        {"shared string 99 of 2", bad / "shared_index_99_of_2.xlsx", K::Damaged},
        {"reference A0", bad / "ref_A0.xlsx", K::Damaged},
        {"reference XFE1", bad / "ref_XFE1.xlsx", K::Damaged},
        {"reference A1048577", bad / "ref_A1048577.xlsx", K::Damaged},
        {"row 99999999999", bad / "row_99999999999.xlsx", K::Damaged},
        {"number cell holding abc", bad / "number_abc.xlsx", K::Damaged},
        {"2 MiB part over a 1 MiB limit", bad / "big_part.xlsx", K::TooLarge, smallParts},
        {"more cells than allowed", fixtureDir() / "foreign" / "cell_types.xlsx", K::TooLarge, fewCells},
        {"a directory", dir / "pasta.xlsx", K::NotASpreadsheet},
        {"a named pipe (reading it would wait)", dir / "fila.xlsx", K::NotASpreadsheet},
        {"xlsx saved with a password (OLE2 package)", fixtureDir() / "legacy" / "encrypted_package.xlsx", K::Encrypted},
        {"a missing path", dir / "não-existe.xlsx", K::NotFound},
        {"legacy file cut in half", fixtureDir() / "legacy" / "cut_in_half.xls", K::Damaged},
        {"OLE2 header and garbage", fixtureDir() / "legacy" / "ole2_garbage.xls", K::Damaged},
    };
    // A case that fails does not stop the loop, and the label in its trace tells which one it was.
    for (const BadCase& c : cases) expectRefused(c);

    // Within its limit the big part reads.
    EXPECT_EQ(ReadWorkbook(bad / "big_part.xlsx").sheet(1).readInt(1, 1), 1);
}

TEST(SheetioBadInput, DetectionIsByContentNotExtension)
{
    TempDir dir;
    // The names are swapped on purpose: a legacy xls under .ald and an xlsx under .xls. A reader
    // choosing by extension would hand the second one to the wrong parser.
    std::filesystem::copy_file(fixtureDir() / "legacy" / "three_sheets.xls", dir / "modelo.ald");
    std::filesystem::copy_file(fixtureDir() / "foreign" / "cell_types.xlsx", dir / "planilha.xls");
    EXPECT_EQ(ReadWorkbook(dir / "modelo.ald").sheet(1).readText(1, 1), "Área");
    EXPECT_EQ(ReadWorkbook(dir / "planilha.xls").sheet(1).readText(1, 1), "simples");
}

} // namespace
} // namespace sheetio
