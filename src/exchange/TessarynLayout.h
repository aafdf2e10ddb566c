#pragma once

#include "exchange/RecordLayout.h"

// Tessaryn model file: the main record, then Nd observation rows, then NdProj
// rows to project, back to back. Only written: the program exports Tessaryn
// files and never reads them. Bytes between the rows below stay zero.
namespace tessaryn_layout {
using namespace record_layout;

inline constexpr std::size_t kHeaderSize = 583'248;
inline constexpr std::size_t kRowSize = 2'512;
inline constexpr std::size_t kProjRowSize = 1'728;

inline constexpr std::size_t kVariables = 60;
inline constexpr std::size_t kEquations = 100;
inline constexpr std::size_t kNormalityClasses = 3;
inline constexpr std::size_t kProjValues = 63;

inline constexpr std::array kHeader{
    // The product text and the code fill their fields; byte 17 stays zero.
    FullText("Versao", 0, 12, 12),
    FullText("Codigo", 12, 5, 5),
    Text("NomeModelo", 20, 81),
    Text("Autor", 101, 51),
    Text("Descricao", 152, 201),
    // The reading product takes a date of all eleven bytes.
    FullText("DataCriacao", 353, 11, 11),
    I32("Tipologia", 364),
    Text("Produto", 664, 101),
    Text("DescricaoProduto", 765, 101),
    Text("Texto1", 866, 101),
    Text("Texto2", 967, 101),
    I32("Margens", 1068, 4),
    U8("OpcaoPagina", 1092, 3),
    Text("Senha", 1096, 13),
    U8("Protegido", 1109),
    I32("TipoSenha", 1112),
    Text("NomeVar", 1120, 31, kVariables),
    Text("DescricaoVar", 2980, 601, kVariables),
    I32("Crescimento", 40060, kVariables),
    I32("Classe", 40300, kVariables),
    I32("Decimais", 40780, kVariables),
    I32("LarguraVar", 41020, kVariables),
    I32("MargensRelatorio", 41260, 6),
    I32("VarVinculada", 41284),
    U8("Unitario", 41288),
    I32("LarguraVarImpressao", 41292, kVariables),
    I32("MargensGrafico", 41540, 5),
    I32("Calculado", 41560),
    I32("Transf", 41564, kVariables * kEquations),
    I32("Ne", 65564),
    I32("NeSelec", 65568),
    I32("NvNum", 65572),
    I32("Nd", 65576),
    I32("NdConsid", 65580),
    I32("NdProj", 65584),
    I32("VarDep", 65588),
    I32("Habilitada", 65592, kVariables),
    // Class-major: entry (k, e) at 65832 + 400 k + 4 e.
    I32("Normalidade", 65832, kNormalityClasses * kEquations),
    I32("CodigoEquacao", 67032, kEquations),
    I32("VarDW", 67432),
    F64("T", 67440, kVariables * kEquations),
    F64("Coeficiente", 115440, kVariables * kEquations),
    F64("CorrRegressao", 163440, kEquations),
    F64("CorrEstimativa", 164240, kEquations),
    F64("DW", 165040, kVariables * kEquations),
    F64("DesvioRegressao", 213040, kEquations),
    F64("DesvioEstimativa", 213840, kEquations),
    F64("Stdt", 214640, kVariables * kEquations),
    F64("F", 262640, kEquations),
    F64("ResultadoEquacao", 263440, kEquations),
    F64("CrescEst", 264240, kVariables * kEquations),
    I32("NdValid", 408240),
    I32("Metodo", 408280),
    I32("OpcaoBusca", 408284),
    U8("OpcaoByte", 408289),
    U8("OpcaoByte2", 408290),
    U8("SeleMod", 408291),
    U8("Transformacoes", 408292, 10),
    U8("MQ_MV", 408302),
    I32("Fixo408704", 408704),
    I32("Fixo408708", 408708),
    I32("Fixo408716", 408716),
    I32("Fixo408728", 408728),
    I32("Fixo408732", 408732),
    U8("Fixo408736", 408736),
    U8("Fixo408737", 408737),
    F64("Fixo409256", 409256),
    F64("Fixo409264", 409264),
    F64("Fixo410288", 410288),
    F64("Fixo410296", 410296),
    I32("Fixo410416", 410416),
    F64("Fixo410424", 410424),
    F64("Fixo410432", 410432),
    F64("Fixo410440", 410440),
};

inline constexpr std::array kRow{
    F64("Valores", 0, kVariables),
    F64("Residuos", 480, kEquations),
    Text("Endereco", 1280, 51),
    Text("Complemento", 1331, 51),
    Text("Bairro", 1382, 31),
    Text("Informante", 1413, 51),
    Text("Telefone", 1464, 31),
    Text("Texto6", 1495, 11),
    U8("NaoConsiderado", 1506),
    // The two colour slots of the user-interface toolkit; which values go
    // there is the export's business.
    I32("CorFundo", 1612, kVariables),
    I32("CorTexto", 1852, kVariables),
    U8("Marca1", 2092, kVariables),
    U8("Marca2", 2152, kVariables),
    U8("Marca3", 2212, kVariables),
    I32("Marcado", 2272),
};

inline constexpr std::array kProjRow{
    F64("Valores", 0, kProjValues),
    Text("Endereco", 504, 51),
    Text("Complemento", 555, 51),
    Text("Bairro", 606, 31),
    I32("CorFundo", 776, kProjValues),
    I32("CorTexto", 1028, kProjValues),
};

static_assert(FitsRecord(kHeader, kHeaderSize));
static_assert(FitsRecord(kRow, kRowSize));
static_assert(FitsRecord(kProjRow, kProjRowSize));

} // namespace tessaryn_layout
