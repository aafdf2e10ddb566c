#pragma once

#include "exchange/RecordLayout.h"

// Quidel model file of versions 5.0 to 5.4: the main record, then one row per
// observation, no rows to project. Bytes between the rows below are not read.
namespace quidel5_layout {
using namespace record_layout;

inline constexpr std::size_t kHeaderSize = 144'576;
inline constexpr std::size_t kRowSize = 1'880;

inline constexpr std::size_t kVariables = 30;
inline constexpr std::size_t kEquations = 100;

inline constexpr std::array kHeader{
    // "Quidel", "5.4" and "09663" fill their fields without a terminator.
    Text("Produto", 0, 6),
    Text("Versao", 7, 3),
    Text("Codigo", 12, 5),
    Text("NomeModelo", 20, 51),
    Text("Autor", 71, 31),
    Text("Descricao", 102, 201),
    Text("DataCriacao", 303, 13),
    I32("Tipologia", 316),
    Text("Senha", 1048, 13),
    U8("Protegido", 1061),
    I32("TipoSenha", 1064),
    Text("NomeVar", 1072, 31, kVariables),
    Text("DescricaoVar", 2002, 601, kVariables),
    I32("Crescimento", 20368, kVariables),
    I32("Classe", 20488, kVariables),
    I32("Decimais", 20728, kVariables),
    I32("VarVinculada", 20976),
    U8("Unitario", 20980),
    I32("Calculado", 20984),
    I32("Transf", 20988, kVariables * kEquations),
    I32("NumEquacoes", 32988),
    I32("EquacaoSelecionada", 32992),
    I32("NumVariaveis", 32996),
    I32("NumLinhas", 33000),
    // Read by the sibling product's own import, never used.
    I32("Inteiro33004", 33004),
    I32("VarDependente", 33008),
    I32("Habilitada", 33012, kVariables),
    I32("Normalidade0", 33132, kEquations),
    I32("Normalidade1", 33532, kEquations),
    I32("Normalidade2", 33932, kEquations),
    I32("CodigoEquacao", 34332, kEquations),
    I32("VarDW", 34732),
    F64("T", 34736, kVariables * kEquations),
    F64("Coeficiente", 58736, kVariables * kEquations),
    F64("CorrRegressao", 82736, kEquations),
    F64("CorrEstimativa", 83536, kEquations),
    F64("DW", 84336, kEquations),
    F64("DesvioRegressao", 85136, kEquations),
    F64("DesvioEstimativa", 85936, kEquations),
    F64("Stdt", 86736, kVariables * kEquations),
    F64("F", 110736, kEquations),
    F64("ResultadoEquacao", 111536, kEquations),
    F64("CrescEst", 112368, kVariables * kEquations),
    I32("Metodo", 136368),
    I32("OpcaoBusca", 136372),
    U8("OpcaoByte", 136377),
    U8("OpcaoByte2", 136378),
    U8("SeleMod", 136379),
    U8("Transformacoes", 136380, 10),
};

// The texts lie exactly where the sibling product put them, gaps included.
inline constexpr std::array kRow{
    F64("Valores", 0, kVariables),
    F64("ValoresEquacao", 240, kEquations),
    Text("Endereco", 1040, 51),
    Text("Bairro", 1091, 26),
    Text("Complemento", 1142, 26),
    Text("Informante", 1168, 51),
    U8("NaoConsiderado", 1230),
};

static_assert(FitsRecord(kHeader, kHeaderSize));
static_assert(FitsRecord(kRow, kRowSize));

} // namespace quidel5_layout
