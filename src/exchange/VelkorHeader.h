#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "exchange/RecordLayout.h"

// `modelo_VKR`, the main record of a Velkor model file: texts held decoded,
// numbers as they are. Any value decodes; what it means is the import's to judge.
// Over a hundred kilobytes: hold it on the heap rather than on a thread's stack.
struct VelkorHeader {
    static constexpr std::size_t kSize = 353'072;

    std::wstring Versao{}; // product and version, "Velkor 1.92"
    std::wstring Codigo{}; // file-kind code, "09664"
    std::wstring NomeModelo{};
    std::wstring Autor{};
    std::wstring Descricao{};
    std::wstring DataCriacao{};
    std::int32_t Tipologia{}; // typology index, counting from 0
    std::wstring Produto{};
    std::wstring DescricaoProduto{};
    std::wstring Texto1{};
    std::wstring Texto2{};
    std::array<std::int32_t, 4> Margens{};
    std::array<std::uint8_t, 3> OpcaoPagina{};
    std::wstring Senha{}; // up to 12 characters
    std::uint8_t Protegido{}; // non-zero: the model has a password
    std::int32_t TipoSenha{};
    std::array<std::wstring, 40> NomeVar{};
    std::array<std::wstring, 40> DescricaoVar{};
    std::array<std::int32_t, 40> Crescimento{};
    std::array<std::int32_t, 40> Classe{}; // Velkor class code per variable
    std::array<std::int32_t, 40> Decimais{};
    std::array<std::int32_t, 40> LarguraVar{};
    std::array<std::int32_t, 6> MargensRelatorio{};
    std::int32_t VarVinculada{}; // negative for none
    std::uint8_t Unitario{};
    std::array<std::int32_t, 40> LarguraVarImpressao{};
    std::array<std::int32_t, 5> MargensGrafico{};
    std::int32_t Calculado{};
    FlatGrid<std::int32_t, 40, 100> Transf{}; // (variable, equation)
    std::int32_t Ne{};
    std::int32_t NeSelec{};
    std::int32_t NvNum{};
    std::int32_t Nd{}; // observation rows after the main record
    std::int32_t NdConsid{};
    std::int32_t NdProj{}; // rows to project after the observation rows
    std::int32_t VarDep{};
    std::array<std::int32_t, 40> Habilitada{};
    FlatGrid<std::int32_t, 3, 100> Normalidade{}; // (class, equation): class-major
    std::array<std::int32_t, 100> CodigoEquacao{};
    std::int32_t VarDW{}; // -1 for none
    FlatGrid<double, 40, 100> T{};
    FlatGrid<double, 40, 100> Coeficiente{};
    std::array<double, 100> CorrRegressao{};
    std::array<double, 100> CorrEstimativa{};
    FlatGrid<double, 40, 100> DW{};
    std::array<double, 100> DesvioRegressao{};
    std::array<double, 100> DesvioEstimativa{};
    FlatGrid<double, 40, 100> Stdt{};
    std::array<double, 100> F{};
    std::array<double, 100> ResultadoEquacao{};
    FlatGrid<double, 40, 100> CrescEst{}; // in percent
    std::array<std::int32_t, 40> Continua{};
    std::int32_t NdValid{};
    std::int32_t Metodo{};
    std::int32_t OpcaoBusca{};
    std::uint8_t OpcaoByte{};
    std::uint8_t OpcaoByte2{};
    std::uint8_t SeleMod{};
    std::array<std::uint8_t, 10> Transformacoes{}; // transformation-enable flags and the two option bytes after them
    std::uint8_t MQ_MV{};
    std::int32_t Fixo275088{};
    std::int32_t Fixo275104{};
    std::int32_t Fixo275112{};
    std::int32_t Fixo275120{};
    double Fixo275128{};
    double Fixo275144{};

    static VelkorHeader Decode(std::span<const std::byte, kSize> bytes);
    // Into a zeroed record: reserved bytes stay zero, texts are cut to their fields.
    void Encode(std::span<std::byte, kSize> bytes) const;

    // Every field the same, doubles by their bits (a NaN equals itself).
    friend bool operator==(const VelkorHeader& a, const VelkorHeader& b);

    // Calls visit(layout row, member pointer) for every row of the layout table
    // (defined beside the codec, in the record's source).
    template <class Visitor>
    static constexpr void Fields(Visitor&& visit);
};
