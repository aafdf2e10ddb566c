#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "exchange/RecordLayout.h"

// `dadoQ5`, one observation row of a Quidel 5.0-5.4 model file: texts held decoded,
// numbers as they are. Any value decodes; what it means is the import's to judge.
struct Quidel5Row {
    static constexpr std::size_t kSize = 1'880;

    std::array<double, 30> Valores{};
    std::array<double, 100> ValoresEquacao{};
    std::wstring Endereco{};
    std::wstring Bairro{};
    std::wstring Complemento{};
    std::wstring Informante{};
    std::uint8_t NaoConsiderado{};

    static Quidel5Row Decode(std::span<const std::byte, kSize> bytes);

    // Every field the same, doubles by their bits (a NaN equals itself).
    friend bool operator==(const Quidel5Row& a, const Quidel5Row& b);

    // Calls visit(layout row, member pointer) for every row of the layout table
    // (defined beside the codec, in the record's source).
    template <class Visitor>
    static constexpr void Fields(Visitor&& visit);
};
