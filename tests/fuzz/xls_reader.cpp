// The legacy (xls) reader. An input that starts like an OLE2 file is written
// to a file and read through ReadWorkbook, so the helper process runs freexl
// on it; the check of the declared grids runs here too, in this process,
// where the sanitizers watch it. Any other input is fed, in pieces, to the
// decoder of the helper's output. Success or sheetio::Error are the only
// outcomes allowed. The helper is a separate process precisely so that freexl
// may fail on a hostile file: its crash, a sanitizer's exit code or a limit it
// hits (cells, time) reaches this process as a refused file (sheetio::Error),
// which is what the user sees, not a finding. A finding is a crash, leak or
// hang here, in the check of the declared grids or in the decoder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "modelfile/sheetio/biffClaims.h"
#include "modelfile/sheetio/sheetio.h"
#include "modelfile/sheetio/xlsStream.h"

namespace {

constexpr std::string_view kOle2Magic{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};

void Visit(const sheetio::Workbook& book)
{
    for (std::size_t s = 1; s <= book.sheetCount(); ++s) {
        const sheetio::Sheet& sheet = book.sheet(s);
        for (const sheetio::Cell* cell : sheet.cells()) {
            (void)sheet.readReal(cell->row, cell->col);
            (void)sheet.readText(cell->row, cell->col);
        }
    }
}

// The file the helper reads, removed when the program ends: an object whose
// destructor unlinks it (a handler registered with atexit while the name was
// still being made would run after the name was destroyed).
class ScratchXls
{
public:
    ScratchXls()
        : m_path((std::filesystem::temp_directory_path()
                  / ("xls_reader_fuzz_" + std::to_string(::getpid()) + ".xls")).string())
    {
    }
    ~ScratchXls() { ::unlink(m_path.c_str()); }
    ScratchXls(const ScratchXls&) = delete;
    ScratchXls& operator=(const ScratchXls&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

const std::string& ScratchFile()
{
    static const ScratchXls file;
    return file.Path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    sheetio::ReadOptions options;
    options.maxCells = 200'000; // keeps each helper run short
    try {
        if (bytes.substr(0, kOle2Magic.size()) == kOle2Magic) {
            (void)sheetio::ReadBiffClaims(bytes);
            {
                std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
                out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            }
            Visit(sheetio::ReadWorkbook(ScratchFile(), options));
        } else {
            sheetio::xlsstream::Decoder decoder("(fuzz)", options);
            // The pipe cuts the stream anywhere: the first byte picks a piece size.
            const std::size_t piece = size ? 1 + (data[0] % 64) : 1;
            for (std::size_t k = 0; k < size; k += piece) {
                decoder.Feed(std::span(reinterpret_cast<const std::byte*>(data) + k, std::min(piece, size - k)));
            }
            Visit(decoder.Finish());
        }
    } catch (const sheetio::Error&) {
    }
    return 0;
}
