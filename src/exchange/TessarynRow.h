#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "exchange/RecordLayout.h"

// `dadoTSY`, one observation row of a Tessaryn model file: texts held decoded,
// numbers as they are. Any value decodes; what it means is the import's to judge.
struct TessarynRow {
    static constexpr std::size_t kSize = 2'512;

    std::array<double, 60> Valores{};
    std::array<double, 100> Residuos{};
    std::wstring Endereco{};
    std::wstring Complemento{};
    std::wstring Bairro{};
    std::wstring Informante{};
    std::wstring Telefone{};
    std::wstring Texto6{};
    std::uint8_t NaoConsiderado{};
    std::array<std::int32_t, 60> CorFundo{};
    std::array<std::int32_t, 60> CorTexto{};
    std::array<std::uint8_t, 60> Marca1{};
    std::array<std::uint8_t, 60> Marca2{};
    std::array<std::uint8_t, 60> Marca3{};
    std::int32_t Marcado{};

    // Into a zeroed record: reserved bytes stay zero, texts are cut to their fields.
    void Encode(std::span<std::byte, kSize> bytes) const;

    // Every field the same, doubles by their bits (a NaN equals itself).
    friend bool operator==(const TessarynRow& a, const TessarynRow& b);

    // Calls visit(layout row, member pointer) for every row of the layout table
    // (defined beside the codec, in the record's source).
    template <class Visitor>
    static constexpr void Fields(Visitor&& visit);
};
