#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "exchange/RecordLayout.h"

// `modeloQ5`, the main record of a Quidel 5.0-5.4 model file: texts held decoded,
// numbers as they are. Any value decodes; what it means is the import's to judge.
// Over a hundred kilobytes: hold it on the heap rather than on a thread's stack.
struct Quidel5Header {
    static constexpr std::size_t kSize = 144'576;

    std::wstring Produto{}; // "Quidel"
    std::wstring Versao{}; // major digit, '.', minor digit
    std::wstring Codigo{}; // "09663"
    std::wstring NomeModelo{};
    std::wstring Autor{};
    std::wstring Descricao{};
    std::wstring DataCriacao{};
    std::int32_t Tipologia{};
    std::wstring Senha{};
    std::uint8_t Protegido{};
    std::int32_t TipoSenha{};
    std::array<std::wstring, 30> NomeVar{};
    std::array<std::wstring, 30> DescricaoVar{};
    std::array<std::int32_t, 30> Crescimento{};
    std::array<std::int32_t, 30> Classe{}; // classification code 1 to 6
    std::array<std::int32_t, 30> Decimais{};
    std::int32_t VarVinculada{}; // -1 for none
    std::uint8_t Unitario{};
    std::int32_t Calculado{};
    FlatGrid<std::int32_t, 30, 100> Transf{}; // (variable, equation)
    std::int32_t NumEquacoes{};
    std::int32_t EquacaoSelecionada{};
    std::int32_t NumVariaveis{};
    std::int32_t NumLinhas{}; // observation rows after the main record
    std::int32_t Inteiro33004{};
    std::int32_t VarDependente{};
    std::array<std::int32_t, 30> Habilitada{};
    std::array<std::int32_t, 100> Normalidade0{};
    std::array<std::int32_t, 100> Normalidade1{};
    std::array<std::int32_t, 100> Normalidade2{};
    std::array<std::int32_t, 100> CodigoEquacao{};
    std::int32_t VarDW{}; // -1 for none
    FlatGrid<double, 30, 100> T{};
    FlatGrid<double, 30, 100> Coeficiente{};
    std::array<double, 100> CorrRegressao{};
    std::array<double, 100> CorrEstimativa{};
    std::array<double, 100> DW{};
    std::array<double, 100> DesvioRegressao{};
    std::array<double, 100> DesvioEstimativa{};
    FlatGrid<double, 30, 100> Stdt{};
    std::array<double, 100> F{};
    std::array<double, 100> ResultadoEquacao{};
    FlatGrid<double, 30, 100> CrescEst{}; // in percent
    std::int32_t Metodo{};
    std::int32_t OpcaoBusca{};
    std::uint8_t OpcaoByte{};
    std::uint8_t OpcaoByte2{}; // lowest byte of the option int after Metodo
    std::uint8_t SeleMod{};
    std::array<std::uint8_t, 10> Transformacoes{};

    static Quidel5Header Decode(std::span<const std::byte, kSize> bytes);

    // Every field the same, doubles by their bits (a NaN equals itself).
    friend bool operator==(const Quidel5Header& a, const Quidel5Header& b);

    // Calls visit(layout row, member pointer) for every row of the layout table
    // (defined beside the codec, in the record's source).
    template <class Visitor>
    static constexpr void Fields(Visitor&& visit);
};
