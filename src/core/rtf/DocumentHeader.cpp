#include "core/rtf/DocumentHeader.h"

#include "core/rtf/Encoding.h"

namespace rtf {

std::string DocumentHeader(std::span<const std::string> fonts, std::span<const std::uint32_t> colours)
{
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\\deflang1046\n{\\fonttbl";
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        // Symbol's letters stand for Greek ones only in its own character set.
        const bool symbol = fonts[i] == "Symbol";
        out += "{\\f" + std::to_string(i);
        out += symbol ? "\\ftech\\fcharset2 " : "\\fswiss\\fcharset0 ";
        Encoding::AppendEscaped(out, Encoding::FromUtf8(fonts[i]));
        out += ";}";
    }
    out += "}\n{\\colortbl;";
    for (std::uint32_t c : colours) {
        // A colour of 0x000080FF gives \red255\green128\blue0; its top byte is ignored.
        out += "\\red" + std::to_string(c & 0xFF);
        out += "\\green" + std::to_string((c >> 8) & 0xFF);
        out += "\\blue" + std::to_string((c >> 16) & 0xFF);
        out += ';';
    }
    out += "}\n{\\*\\generator Ameldo;}\n";
    return out;
}

}  // namespace rtf
