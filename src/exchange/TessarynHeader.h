#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "exchange/RecordLayout.h"

// `modeloTSY`, the main record of a Tessaryn model file: texts held decoded,
// numbers as they are. Any value decodes; what it means is the import's to judge.
// Over a hundred kilobytes: hold it on the heap rather than on a thread's stack.
struct TessarynHeader {
    static constexpr std::size_t kSize = 583'248;

    std::wstring Versao{}; // "Tessaryn 155"
    std::wstring Codigo{}; // "09664"
    std::wstring NomeModelo{};
    std::wstring Autor{};
    std::wstring Descricao{};
    std::wstring DataCriacao{};
    std::int32_t Tipologia{};
    std::wstring Produto{};
    std::wstring DescricaoProduto{};
    std::wstring Texto1{};
    std::wstring Texto2{};
    std::array<std::int32_t, 4> Margens{};
    std::array<std::uint8_t, 3> OpcaoPagina{};
    std::wstring Senha{};
    std::uint8_t Protegido{};
    std::int32_t TipoSenha{};
    std::array<std::wstring, 60> NomeVar{};
    std::array<std::wstring, 60> DescricaoVar{};
    std::array<std::int32_t, 60> Crescimento{};
    std::array<std::int32_t, 60> Classe{};
    std::array<std::int32_t, 60> Decimais{};
    std::array<std::int32_t, 60> LarguraVar{};
    std::array<std::int32_t, 6> MargensRelatorio{};
    std::int32_t VarVinculada{};
    std::uint8_t Unitario{};
    std::array<std::int32_t, 60> LarguraVarImpressao{};
    std::array<std::int32_t, 5> MargensGrafico{};
    std::int32_t Calculado{};
    FlatGrid<std::int32_t, 60, 100> Transf{};
    std::int32_t Ne{};
    std::int32_t NeSelec{};
    std::int32_t NvNum{};
    std::int32_t Nd{}; // observation rows after the main record
    std::int32_t NdConsid{};
    std::int32_t NdProj{}; // rows to project after the observation rows
    std::int32_t VarDep{};
    std::array<std::int32_t, 60> Habilitada{};
    FlatGrid<std::int32_t, 3, 100> Normalidade{}; // (class, equation): class-major
    std::array<std::int32_t, 100> CodigoEquacao{};
    std::int32_t VarDW{};
    FlatGrid<double, 60, 100> T{};
    FlatGrid<double, 60, 100> Coeficiente{};
    std::array<double, 100> CorrRegressao{};
    std::array<double, 100> CorrEstimativa{};
    FlatGrid<double, 60, 100> DW{};
    std::array<double, 100> DesvioRegressao{};
    std::array<double, 100> DesvioEstimativa{};
    FlatGrid<double, 60, 100> Stdt{};
    std::array<double, 100> F{};
    std::array<double, 100> ResultadoEquacao{};
    FlatGrid<double, 60, 100> CrescEst{}; // in percent
    std::int32_t NdValid{};
    std::int32_t Metodo{};
    std::int32_t OpcaoBusca{};
    std::uint8_t OpcaoByte{};
    std::uint8_t OpcaoByte2{};
    std::uint8_t SeleMod{};
    std::array<std::uint8_t, 10> Transformacoes{};
    std::uint8_t MQ_MV{};
    std::int32_t Fixo408704{};
    std::int32_t Fixo408708{};
    std::int32_t Fixo408716{};
    std::int32_t Fixo408728{};
    std::int32_t Fixo408732{};
    std::uint8_t Fixo408736{};
    std::uint8_t Fixo408737{};
    double Fixo409256{};
    double Fixo409264{};
    double Fixo410288{};
    double Fixo410296{};
    std::int32_t Fixo410416{};
    double Fixo410424{};
    double Fixo410432{};
    double Fixo410440{};

    // Into a zeroed record: reserved bytes stay zero, texts are cut to their fields.
    void Encode(std::span<std::byte, kSize> bytes) const;

    // Every field the same, doubles by their bits (a NaN equals itself).
    friend bool operator==(const TessarynHeader& a, const TessarynHeader& b);

    // Calls visit(layout row, member pointer) for every row of the layout table
    // (defined beside the codec, in the record's source).
    template <class Visitor>
    static constexpr void Fields(Visitor&& visit);
};
