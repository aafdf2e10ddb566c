// Any bytes given as a Velkor model file give the file's records or a reason
// to refuse it. An accepted file, encoded again, is in normal form (reserved
// bytes zero, every text ended inside its field): decoding and encoding that
// form once more changes no byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "exchange/VelkorFile.h"

namespace {

std::vector<std::byte> EncodeAgain(const VelkorFileContent& content)
{
    std::vector<std::byte> bytes;
    if (!EncodeVelkorFile(content.header, content.rows, content.projRows, bytes))
        std::abort(); // an accepted file's own records refused by the writer
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    const std::unique_ptr<VelkorFileContent> first(new VelkorFileContent(ParseVelkorFile(bytes)));
    if (!first->Ok())
        return 0;
    const std::vector<std::byte> once = EncodeAgain(*first);
    const std::unique_ptr<VelkorFileContent> second(new VelkorFileContent(ParseVelkorFile(once)));
    if (!second->Ok())
        std::abort();
    if (EncodeAgain(*second) != once)
        std::abort();
    return 0;
}
