/*
 * Gives the byte layout of the three records of the model file as compile-time tables. Each entry
 * pairs a field name with its offset and, where needed, a text length or element count. The row
 * records look their members up here by name, so a name binds as firmly as an offset: renaming an
 * entry means renaming the member too. The static_asserts at the end check each table against the
 * size of its record, so a change to a table and to its size constant belong together.
 */
#pragma once

#include "exchange/RecordLayout.h"

// Velkor model file (also Quidel 5.5 and later): the main record, then Nd
// observation rows, then NdProj rows to project, back to back. Bytes between
// the rows below are reserved: zero when written, ignored when read.
namespace velkor_layout {
using namespace record_layout;

// Observation row i starts at 353,072 + 2,056 i, and the projection rows follow the last of them.
// With Nd = 10 and NdProj = 2 the projection rows start at 373,632 and the last one ends at
// 376,160.
inline constexpr std::size_t kHeaderSize = 353'072;
inline constexpr std::size_t kRowSize = 2'056;
inline constexpr std::size_t kProjRowSize = 1'264;

// Variable slots and equation slots of the two-dimensional arrays.
inline constexpr std::size_t kVariables = 40;
// Changing a slot count moves the end of every array built on it. Transf holds 40 x 100 four-byte
// integers, 16,000 bytes from 28,108, and so ends exactly where Ne starts at 44,108.
inline constexpr std::size_t kEquations = 100;
inline constexpr std::size_t kNormalityClasses = 3;
// At eight bytes each, 43 doubles take 344 bytes, which is where Endereco starts in the projection
// row.
inline constexpr std::size_t kProjValues = 43;

// Offsets are written out, not summed, because the fields do not all touch: DescricaoVar ends at
// 26,400 and Crescimento starts at 27,080, leaving 680 reserved bytes between them.
inline constexpr std::array kHeader{
    Text("Versao", 0, 12),
    Text("Codigo", 12, 6),
    Text("NomeModelo", 20, 81),
    Text("Autor", 101, 51),
    Text("Descricao", 152, 201),
    Text("DataCriacao", 353, 11),
    I32("Tipologia", 364),
    Text("Produto", 664, 101),
    Text("DescricaoProduto", 765, 101),
    Text("Texto1", 866, 101),
    Text("Texto2", 967, 101),
    I32("Margens", 1068, 4),
    U8("OpcaoPagina", 1092, 3),
    // Twelve bytes used whole: the byte after the field is reserved and zero,
    // and a 12-character password must survive an export.
    FullText("Senha", 1096, 12, 12),
    U8("Protegido", 1109),
    I32("TipoSenha", 1112),
    Text("NomeVar", 1120, 31, kVariables),
    Text("DescricaoVar", 2360, 601, kVariables),
    I32("Crescimento", 27080, kVariables),
    I32("Classe", 27240, kVariables),
    I32("Decimais", 27560, kVariables),
    I32("LarguraVar", 27720, kVariables),
    I32("MargensRelatorio", 27880, 6),
    I32("VarVinculada", 27904),
    U8("Unitario", 27908),
    I32("LarguraVarImpressao", 27912, kVariables),
    I32("MargensGrafico", 28080, 5),
    I32("Calculado", 28104),
    I32("Transf", 28108, kVariables * kEquations),
    I32("Ne", 44108),
    I32("NeSelec", 44112),
    I32("NvNum", 44116),
    I32("Nd", 44120),
    I32("NdConsid", 44124),
    I32("NdProj", 44128),
    I32("VarDep", 44132),
    I32("Habilitada", 44136, kVariables),
    // Class-major: entry (k, e) at 44296 + 400 k + 4 e.
    I32("Normalidade", 44296, kNormalityClasses * kEquations),
    I32("CodigoEquacao", 45496, kEquations),
    I32("VarDW", 45896),
    F64("T", 45904, kVariables * kEquations),
    F64("Coeficiente", 77904, kVariables * kEquations),
    F64("CorrRegressao", 109904, kEquations),
    F64("CorrEstimativa", 110704, kEquations),
    F64("DW", 111504, kVariables * kEquations),
    F64("DesvioRegressao", 143504, kEquations),
    F64("DesvioEstimativa", 144304, kEquations),
    F64("Stdt", 145104, kVariables * kEquations),
    F64("F", 177104, kEquations),
    F64("ResultadoEquacao", 177904, kEquations),
    F64("CrescEst", 178704, kVariables * kEquations),
    I32("Continua", 210864, kVariables),
    I32("NdValid", 211056),
    I32("Metodo", 274744),
    I32("OpcaoBusca", 274748),
    U8("OpcaoByte", 274753),
    U8("OpcaoByte2", 274754),
    U8("SeleMod", 274755),
    U8("Transformacoes", 274756, 10),
    U8("MQ_MV", 274766),
    I32("Fixo275088", 275088),
    I32("Fixo275104", 275104),
    I32("Fixo275112", 275112),
    I32("Fixo275120", 275120),
    F64("Fixo275128", 275128),
    F64("Fixo275144", 275144),
};

// NaoConsiderado ends at 1,347 and CorFundo starts at 1,452. Marcado ends at 1,896, so the last
// 160 bytes of a row are reserved.
inline constexpr std::array kRow{
    F64("Valores", 0, kVariables),
    F64("Residuos", 320, kEquations),
    Text("Endereco", 1120, 51),
    Text("Complemento", 1171, 51),
    Text("Bairro", 1222, 31),
    Text("Informante", 1253, 51),
    Text("Telefone", 1304, 31),
    Text("Texto6", 1335, 11),
    U8("NaoConsiderado", 1346),
    I32("CorFundo", 1452, kVariables),
    I32("CorTexto", 1612, kVariables),
    U8("Marca1", 1772, kVariables),
    U8("Marca2", 1812, kVariables),
    U8("Marca3", 1852, kVariables),
    I32("Marcado", 1892),
};

// The last field ends at 788 + 43 x 4 = 960; the rest of the 1,264 bytes is reserved.
inline constexpr std::array kProjRow{
    F64("Valores", 0, kProjValues),
    Text("Endereco", 344, 51),
    Text("Complemento", 395, 51),
    Text("Bairro", 446, 31),
    I32("CorFundo", 616, kProjValues),
    I32("CorTexto", 788, kProjValues),
};

// A table that fails its check stops the build, before a wrong offset can reach a file.
static_assert(FitsRecord(kHeader, kHeaderSize));
static_assert(FitsRecord(kRow, kRowSize));
static_assert(FitsRecord(kProjRow, kProjRowSize));

} // namespace velkor_layout
