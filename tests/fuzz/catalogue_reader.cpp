// Cells of any value in a catalogue-shaped workbook: LoadFromWorkbook may
// only answer true or false; an exception, a crash or a sanitizer report is
// a fault. The catalogue's messages are swallowed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "catalogue_reader_codec.h"
#include "core/model/ErrorReport.h"
#include "modelfile/catalogue/CListaVariaveis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        SetErrorReporter([](const std::wstring&, const std::wstring&) {});
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const sheetio::Workbook book = catalogue_fuzz::Decode(data, size);
    CListaVariaveis lista{std::filesystem::path()};
    const bool ok = lista.LoadFromWorkbook(book);
    if (ok && lista.m_NomesListas.size() + 5 != book.sheetCount()) std::abort();
    return 0;
}
