/*
 * Serialises the helper's records to a stdio stream: the constructor writes the header, and each
 * record method then writes its tag and fields through Put. Write errors are not reported call by
 * call; they stay in the stream's error flag, which Ok reads at the end.
 */
#include <algorithm>

#include "modelfile/sheetio/xlsStream.h"

// The helper's side of the stream; it links nothing else of the layer.
namespace sheetio::xlsstream {

Writer::Writer(std::FILE* out)
    : m_out(out)
{
    Put(kHeader.data(), kHeader.size());
}

void Writer::Put(const void* data, std::size_t size)
{
    // An empty view may carry a null pointer, which is kept from fwrite.
    if (size) std::fwrite(data, 1, size, m_out);
}

void Writer::Sheet(std::string_view name)
{
    const auto length = static_cast<std::uint32_t>(name.size());
    Put("S", 1);
    Put(&length, sizeof length);
    Put(name.data(), name.size());
}

void Writer::Number(std::uint32_t row, std::uint16_t col, double value)
{
    Put("N", 1);
    Put(&row, sizeof row);
    Put(&col, sizeof col);
    Put(&value, sizeof value);
}

void Writer::Text(std::uint32_t row, std::uint16_t col, std::string_view text)
{
    // The prefix holds the shortened length, so it agrees with the bytes that follow; the decoder
    // refuses anything longer.
    const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(text.size(), kMaxTextBytes));
    Put("T", 1);
    Put(&row, sizeof row);
    Put(&col, sizeof col);
    Put(&length, sizeof length);
    Put(text.data(), length);
}

void Writer::Refuse(RefusalKind kind, std::string_view detail)
{
    const auto code = static_cast<std::uint8_t>(kind);
    const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(detail.size(), kMaxDetailBytes));
    Put("R", 1);
    Put(&code, sizeof code);
    Put(&length, sizeof length);
    Put(detail.data(), length);
    std::fflush(m_out);
}

void Writer::End()
{
    Put("E", 1);
    // Pushes out buffered bytes now, so that a failed write shows in a later Ok().
    std::fflush(m_out);
}

bool Writer::Ok() const { return std::ferror(m_out) == 0; }

} // namespace sheetio::xlsstream
