#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "exchange/RecordLayout.h"

// `dadoPVKR`, one row to project of a Velkor model file: texts held decoded,
// numbers as they are. Any value decodes; what it means is the import's to judge.
struct VelkorProjRow {
    static constexpr std::size_t kSize = 1'264;

    std::array<double, 43> Valores{}; // the file variables, then three further entries
    std::wstring Endereco{};
    std::wstring Complemento{};
    std::wstring Bairro{};
    std::array<std::int32_t, 43> CorFundo{};
    std::array<std::int32_t, 43> CorTexto{};

    static VelkorProjRow Decode(std::span<const std::byte, kSize> bytes);
    // Into a zeroed record: reserved bytes stay zero, texts are cut to their fields.
    void Encode(std::span<std::byte, kSize> bytes) const;

    // Every field the same, doubles by their bits (a NaN equals itself).
    friend bool operator==(const VelkorProjRow& a, const VelkorProjRow& b);

    // Calls visit(layout row, member pointer) for every row of the layout table
    // (defined beside the codec, in the record's source).
    template <class Visitor>
    static constexpr void Fields(Visitor&& visit);
};
