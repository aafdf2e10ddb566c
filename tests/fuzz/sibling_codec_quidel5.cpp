// Any bytes given as a Quidel 5.0-5.4 model file give the file's records or a
// reason to refuse it; an accepted file decodes twice to the same records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "exchange/Quidel5File.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    const std::unique_ptr<Quidel5FileContent> first(new Quidel5FileContent(ParseQuidel5File(bytes)));
    if (!first->Ok())
        return 0;
    const std::unique_ptr<Quidel5FileContent> second(new Quidel5FileContent(ParseQuidel5File(bytes)));
    if (!second->Ok() || !(second->header == first->header) || second->rows != first->rows)
        std::abort();
    return 0;
}
