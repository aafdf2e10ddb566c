// Arbitrary bytes as UTF-32 cell text through the number-text reader and
// formatter: no crash, no sanitizer report, no hang.

#include "core/model/NumberText.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The division drops trailing bytes: with a four-byte wchar_t, 10 bytes give 2 characters.
    std::wstring text(size / sizeof(wchar_t), L'\0');
    if (!text.empty())
        std::memcpy(text.data(), data, text.size() * sizeof(wchar_t));
    // The first byte is also part of the text, so one input fixes both text and options.
    const uint8_t selector = size > 0 ? data[0] : 0;

    NumberFormat format;  // pt-BR
    if (selector & 1) {
        format.decimal = L".";
        format.thousands = L",";
    }
    format.leadingZero = (selector >> 1) & 1;
    format.grouping = (selector >> 2) & 3;
    format.negativeMode = (selector >> 4) % 5;
    SetNumberFormat(format);

    std::wstring shown;
    for (wchar_t strip : {L'.', L','}) {
        const double value = ParseNumber(text, strip);
        // The decimal count runs from -1 to 10 here.
        FormatNumber(shown, value, static_cast<int>(selector % 12) - 1);
        FormatNumberPct(shown, value, 2, 1);
    }
    FormatLocaleNumber(text, -1);
    // This count runs from -2 to 17, which includes the refused -2.
    FormatLocaleNumber(text, static_cast<int>(selector % 20) - 2);
    return 0;
}
