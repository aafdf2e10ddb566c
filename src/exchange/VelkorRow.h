#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "exchange/RecordLayout.h"

// `dado_VKR`, one observation row of a Velkor model file: texts held decoded,
// numbers as they are. Any value decodes; what it means is the import's to judge.
struct VelkorRow {
    static constexpr std::size_t kSize = 2'056;

    std::array<double, 40> Valores{};
    std::array<double, 100> Residuos{}; // per equation, on the transformed scale
    std::wstring Endereco{};
    std::wstring Complemento{};
    std::wstring Bairro{};
    std::wstring Informante{};
    std::wstring Telefone{};
    std::wstring Texto6{};
    std::uint8_t NaoConsiderado{}; // non-zero: left out of the regression
    std::array<std::int32_t, 40> CorFundo{};
    std::array<std::int32_t, 40> CorTexto{};
    std::array<std::uint8_t, 40> Marca1{};
    std::array<std::uint8_t, 40> Marca2{};
    std::array<std::uint8_t, 40> Marca3{};
    std::int32_t Marcado{};

    static VelkorRow Decode(std::span<const std::byte, kSize> bytes);
    // Into a zeroed record: reserved bytes stay zero, texts are cut to their fields.
    void Encode(std::span<std::byte, kSize> bytes) const;

    // Every field the same, doubles by their bits (a NaN equals itself).
    friend bool operator==(const VelkorRow& a, const VelkorRow& b);

    // Calls visit(layout row, member pointer) for every row of the layout table
    // (defined beside the codec, in the record's source).
    template <class Visitor>
    static constexpr void Fields(Visitor&& visit);
};
