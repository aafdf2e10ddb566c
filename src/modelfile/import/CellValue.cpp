#include "modelfile/import/CellValue.h"

#include "core/model/NumberText.h"

#include <charconv>
#include <cmath>

std::wstring CellText(const CellValue& value, const NumberFormat& format)
{
    if (const auto* i = std::get_if<std::int32_t>(&value))
        return std::to_wstring(*i);
    if (const auto* s = std::get_if<std::wstring>(&value))
        return *s;
    const auto* d = std::get_if<double>(&value);
    if (!d)
        return {};
    if (!std::isfinite(*d))
        return L"Erro";
    // 15 significant digits: every double that came from a decimal text of
    // at most 15 digits reads back as that text.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, *d, std::chars_format::general, 15);
    std::wstring text;
    for (const char* p = buffer; p != result.ptr; ++p) {
        if (*p == '.')
            text += format.decimal;
        else
            text += static_cast<wchar_t>(*p);
    }
    return text;
}
