/*
 * Keeps a workbook's sheets and its table of styles, and refuses bad input with an InvalidArgument
 * error before anything is changed. Sheets are addressed by 1-based position, styles by 0-based
 * index. A sheet name passes a series of checks whose order matters, since later ones rely on
 * valid, non-empty text.
 */
#include "modelfile/sheetio/workbook.h"

#include <algorithm>
#include <utility>

#include "modelfile/sheetio/error.h"
#include "modelfile/sheetio/textCodec.h"

namespace sheetio {

namespace {

// Case folding for the uniqueness of sheet names: ASCII and the Latin-1
// letters of Portuguese (two-byte UTF-8 C3 80..C3 9E, except the
// multiplication sign, fold to C3 A0..C3 BE).
std::string foldCase(std::string_view name)
{
    // Folding never changes the length, so it can be done in place. "É" (C3 89) becomes C3 A9,
    // "é".
    std::string out(name);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c - 'A' + 'a');
        } else if (c == 0xC3 && i + 1 < out.size()) {
            const auto next = static_cast<unsigned char>(out[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97) out[i + 1] = static_cast<char>(next + 0x20);
            // Steps over the second byte, which belongs to the pair just handled.
            ++i;
        }
    }
    return out;
}

} // namespace

// The default style takes index 0, so StyleId 0 is valid in a new workbook and adding a default
// Style returns 0.
Workbook::Workbook()
    : m_styles{Style{}}
{
}

Sheet& Workbook::sheet(std::size_t pos)
{
    // as_const selects the const overload; without it this would call itself. The cast is valid
    // because the workbook here is not const.
    return const_cast<Sheet&>(std::as_const(*this).sheet(pos));
}

const Sheet& Workbook::sheet(std::size_t pos) const
{
    // Position 0 has to be refused before the subtraction below, which would wrap around.
    if (pos < 1 || pos > m_sheets.size()) {
        throw Error(Error::Kind::InvalidArgument,
            "A pasta de trabalho não tem a planilha de posição " + std::to_string(pos) + " (tem "
                + std::to_string(m_sheets.size()) + ").");
    }
    return m_sheets[pos - 1];
}

Sheet& Workbook::addSheet(std::string_view name)
{
    // Appended rather than "\"" + text: GCC 12 misreads that concatenation
    // at -O3 as overlapping copies (-Wrestrict).
    std::string quoted(1, '"');
    // Cleaned first, so that the error messages are valid UTF-8 even when the name is not.
    quoted += codec::sanitizeUtf8(name);
    quoted += '"';
    if (codec::sanitizeUtf8(name) != name) {
        throw Error(Error::Kind::InvalidArgument, "O nome de planilha " + quoted + " não é um texto válido.");
    }
    // Counts code points, not bytes, which is right only because invalid UTF-8 was refused above.
    const std::size_t length = codec::codePointCount(name);
    if (length < 1 || length > 31) {
        throw Error(Error::Kind::InvalidArgument,
            "O nome de planilha " + quoted + " deve ter de 1 a 31 caracteres.");
    }
    if (name.find_first_of("[]:*?/\\") != std::string_view::npos) {
        throw Error(Error::Kind::InvalidArgument,
            "O nome de planilha " + quoted + " não pode conter os caracteres [ ] : * ? / \\.");
    }
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20) {
            throw Error(Error::Kind::InvalidArgument, "O nome de planilha " + quoted + " contém caracteres de controle.");
        }
    }
    // front() and back() need a non-empty name, which the length check ensures.
    if (name.front() == '\'' || name.back() == '\'') {
        throw Error(Error::Kind::InvalidArgument,
            "O nome de planilha " + quoted + " não pode começar nem terminar com apóstrofo.");
    }
    // "Dados" and "DADOS" clash. Letters outside the folded ranges are compared byte for byte, and
    // the sheet keeps its name as given.
    const std::string folded = foldCase(name);
    for (const Sheet& existing : m_sheets) {
        if (foldCase(existing.name()) == folded) {
            throw Error(Error::Kind::InvalidArgument, "Já existe uma planilha chamada " + quoted + ".");
        }
    }
    return m_sheets.emplace_back(std::string(name));
}

StyleId Workbook::addStyle(const Style& style)
{
    // Equal styles share one id. The id is the position in the table, so reordering the entries
    // would change the look of cells that hold it.
    const auto it = std::find(m_styles.begin(), m_styles.end(), style);
    if (it != m_styles.end()) return static_cast<StyleId>(it - m_styles.begin());
    m_styles.push_back(style);
    return static_cast<StyleId>(m_styles.size() - 1);
}

const Style& Workbook::style(StyleId id) const
{
    if (id >= m_styles.size()) {
        throw Error(Error::Kind::InvalidArgument, "Estilo inexistente: " + std::to_string(id) + ".");
    }
    return m_styles[id];
}

} // namespace sheetio
