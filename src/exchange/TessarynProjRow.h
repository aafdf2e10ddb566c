#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "exchange/RecordLayout.h"

// `dadoPTSY`, one row to project of a Tessaryn model file: texts held decoded,
// numbers as they are. Any value decodes; what it means is the import's to judge.
struct TessarynProjRow {
    static constexpr std::size_t kSize = 1'728;

    std::array<double, 63> Valores{}; // the numeric variables, then three further entries
    std::wstring Endereco{};
    std::wstring Complemento{};
    std::wstring Bairro{};
    std::array<std::int32_t, 63> CorFundo{};
    std::array<std::int32_t, 63> CorTexto{};

    // Into a zeroed record: reserved bytes stay zero, texts are cut to their fields.
    void Encode(std::span<std::byte, kSize> bytes) const;

    // Every field the same, doubles by their bits (a NaN equals itself).
    friend bool operator==(const TessarynProjRow& a, const TessarynProjRow& b);

    // Calls visit(layout row, member pointer) for every row of the layout table
    // (defined beside the codec, in the record's source).
    template <class Visitor>
    static constexpr void Fields(Visitor&& visit);
};
