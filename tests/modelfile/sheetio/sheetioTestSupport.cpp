/*
 * Gives the sheetio tests their files and their yardstick. A TempDir owns a scratch folder for as
 * long as the object lives; the byte helpers fill it and read it back in binary, so no line ending
 * is translated. zipPart opens a container read-only and returns one unpacked part, which lets a
 * test look at the XML itself. expectSameCells walks two workbooks in step and records the
 * differences through GoogleTest.
 */
#include "sheetioTestSupport.h"

#include <zip.h>

#include <bit>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

namespace sheetio::test {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "sheetio-test-XXXXXX").string();
    // mkdtemp overwrites the six X in this very buffer, so pattern holds the created folder's real
    // name from here on.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir()
{
    // With an error_code, a failed removal is not thrown out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string readFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFileBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<std::string> zipPart(const std::filesystem::path& zipFile, const std::string& part)
{
    int code = 0;
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(zipFile.c_str(), ZIP_RDONLY, &code), zip_discard);
    if (!archive) return std::nullopt;
    zip_file_t* file = zip_fopen(archive.get(), part.c_str(), 0);
    if (!file) return std::nullopt;
    std::string data;
    char chunk[8192];
    zip_int64_t n = 0;
    while ((n = zip_fread(file, chunk, sizeof chunk)) > 0) data.append(chunk, static_cast<std::size_t>(n));
    zip_fclose(file);
    return data;
}

std::filesystem::path fixtureDir()
{
    return std::filesystem::path(SHEETIO_FIXTURE_DIR);
}

void expectSameCells(const Workbook& a, const Workbook& b)
{
    ASSERT_EQ(a.sheetCount(), b.sheetCount());
    for (std::size_t s = 1; s <= a.sheetCount(); ++s) {
        const auto ca = a.sheet(s).cells();
        const auto cb = b.sheet(s).cells();
        EXPECT_EQ(a.sheet(s).name(), b.sheet(s).name());
        ASSERT_EQ(ca.size(), cb.size()) << "sheet " << s;
        for (std::size_t i = 0; i < ca.size(); ++i) {
            EXPECT_EQ(ca[i]->row, cb[i]->row);
            EXPECT_EQ(ca[i]->col, cb[i]->col);
            EXPECT_EQ(ca[i]->type, cb[i]->type);
            // Compared as bits, a NaN matches the same NaN, which == would deny, and 0.0 differs
            // from -0.0, which == would hide.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(ca[i]->number), std::bit_cast<std::uint64_t>(cb[i]->number))
                << "sheet " << s << " row " << ca[i]->row << " col " << ca[i]->col;
            EXPECT_EQ(ca[i]->text, cb[i]->text);
        }
    }
}

} // namespace sheetio::test
