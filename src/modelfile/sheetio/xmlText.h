#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The pieces of XML the xlsx emitter writes, appended to a buffer without
// a copy of their own (numbers: codec::appendShortestText).
namespace sheetio::xml {

inline constexpr std::string_view kMainNamespace =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

void AppendUnsigned(std::string& out, std::uint64_t value);
// &, < and > escaped, and " too inside an attribute.
void AppendEscaped(std::string& out, std::string_view text, bool attribute);
// An opaque ARGB colour: "FF" and the six digits.
void AppendColour(std::string& out, std::uint32_t rgb);

}  // namespace sheetio::xml
