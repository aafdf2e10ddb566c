#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace rtf {

// The opening of every RTF document the program writes, up to and
// including the generator: character set, the font table (the first face is
// \f0 and the default) and the colour table (automatic, then the given
// 0x00BBGGRR colours as \cf1, \cf2, ...). No date or version: the same
// tables give the same bytes.
std::string DocumentHeader(std::span<const std::string> fonts, std::span<const std::uint32_t> colours);

}  // namespace rtf
