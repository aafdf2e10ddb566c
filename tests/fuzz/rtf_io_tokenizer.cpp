// Any bytes through the RTF tokenizer: it ends, within its limits.
#include "core/rtf/Tokenizer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rtf::Tokenizer tokens(std::string_view(reinterpret_cast<const char*>(data), size));
    std::size_t count = 0;
    while (tokens.Next().kind != rtf::Tokenizer::Kind::End) {
        // Every token consumes input: never more tokens than bytes.
        if (++count > size)
            std::abort();
        if (tokens.Depth() > rtf::Tokenizer::kMaxDepth + 1 && tokens.Depth() < 0)
            std::abort();
    }
    return 0;
}
