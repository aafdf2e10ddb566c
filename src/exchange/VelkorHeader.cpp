/*
 * Binds the members of the Velkor main record to its layout table and converts the record from and
 * to bytes. Decode, Encode and the comparison each pass the record to the shared codec, with
 * Fields as the one list of members. Unlike the Tessaryn records, this one is also read back, so a
 * change to the list or the table affects import and export alike.
 */
#include "exchange/VelkorHeader.h"

#include "exchange/RecordCodec.h"
#include "exchange/VelkorLayout.h"

// Uses the member's name both as the table key and as the member pointer, so a rename must be made
// in struct, table and list together.
#define VELKOR_HEADER_FIELD(member) visit(record_layout::Named(velkor_layout::kHeader, #member), &VelkorHeader::member)

// As a template defined in this source, it can be instantiated only here, and the assertions need
// it above them.
template <class Visitor>
constexpr void VelkorHeader::Fields(Visitor&& visit)
{
    VELKOR_HEADER_FIELD(Versao);
    VELKOR_HEADER_FIELD(Codigo);
    VELKOR_HEADER_FIELD(NomeModelo);
    VELKOR_HEADER_FIELD(Autor);
    VELKOR_HEADER_FIELD(Descricao);
    VELKOR_HEADER_FIELD(DataCriacao);
    VELKOR_HEADER_FIELD(Tipologia);
    VELKOR_HEADER_FIELD(Produto);
    VELKOR_HEADER_FIELD(DescricaoProduto);
    VELKOR_HEADER_FIELD(Texto1);
    VELKOR_HEADER_FIELD(Texto2);
    VELKOR_HEADER_FIELD(Margens);
    VELKOR_HEADER_FIELD(OpcaoPagina);
    VELKOR_HEADER_FIELD(Senha);
    VELKOR_HEADER_FIELD(Protegido);
    VELKOR_HEADER_FIELD(TipoSenha);
    VELKOR_HEADER_FIELD(NomeVar);
    VELKOR_HEADER_FIELD(DescricaoVar);
    VELKOR_HEADER_FIELD(Crescimento);
    VELKOR_HEADER_FIELD(Classe);
    VELKOR_HEADER_FIELD(Decimais);
    VELKOR_HEADER_FIELD(LarguraVar);
    VELKOR_HEADER_FIELD(MargensRelatorio);
    VELKOR_HEADER_FIELD(VarVinculada);
    VELKOR_HEADER_FIELD(Unitario);
    VELKOR_HEADER_FIELD(LarguraVarImpressao);
    VELKOR_HEADER_FIELD(MargensGrafico);
    VELKOR_HEADER_FIELD(Calculado);
    VELKOR_HEADER_FIELD(Transf);
    VELKOR_HEADER_FIELD(Ne);
    VELKOR_HEADER_FIELD(NeSelec);
    VELKOR_HEADER_FIELD(NvNum);
    // VelkorFile.cpp looks up "Nd" and "NdProj" in the same table to read the counts before
    // decoding; renaming either row must reach that file too.
    VELKOR_HEADER_FIELD(Nd);
    VELKOR_HEADER_FIELD(NdConsid);
    VELKOR_HEADER_FIELD(NdProj);
    VELKOR_HEADER_FIELD(VarDep);
    VELKOR_HEADER_FIELD(Habilitada);
    VELKOR_HEADER_FIELD(Normalidade);
    VELKOR_HEADER_FIELD(CodigoEquacao);
    VELKOR_HEADER_FIELD(VarDW);
    VELKOR_HEADER_FIELD(T);
    VELKOR_HEADER_FIELD(Coeficiente);
    VELKOR_HEADER_FIELD(CorrRegressao);
    VELKOR_HEADER_FIELD(CorrEstimativa);
    VELKOR_HEADER_FIELD(DW);
    VELKOR_HEADER_FIELD(DesvioRegressao);
    VELKOR_HEADER_FIELD(DesvioEstimativa);
    VELKOR_HEADER_FIELD(Stdt);
    VELKOR_HEADER_FIELD(F);
    VELKOR_HEADER_FIELD(ResultadoEquacao);
    VELKOR_HEADER_FIELD(CrescEst);
    // One entry per variable, with no counterpart in the Tessaryn header; the export fills it in a
    // loop of its own.
    VELKOR_HEADER_FIELD(Continua);
    VELKOR_HEADER_FIELD(NdValid);
    VELKOR_HEADER_FIELD(Metodo);
    VELKOR_HEADER_FIELD(OpcaoBusca);
    VELKOR_HEADER_FIELD(OpcaoByte);
    VELKOR_HEADER_FIELD(OpcaoByte2);
    VELKOR_HEADER_FIELD(SeleMod);
    VELKOR_HEADER_FIELD(Transformacoes);
    VELKOR_HEADER_FIELD(MQ_MV);
    // The export writes constants into these six: 0, 2, 300, 1, 0.001 and 0.01, in the order
    // listed here. The first four are 32-bit integers, the last two doubles.
    VELKOR_HEADER_FIELD(Fixo275088);
    VELKOR_HEADER_FIELD(Fixo275104);
    VELKOR_HEADER_FIELD(Fixo275112);
    VELKOR_HEADER_FIELD(Fixo275120);
    VELKOR_HEADER_FIELD(Fixo275128);
    VELKOR_HEADER_FIELD(Fixo275144);
}

#undef VELKOR_HEADER_FIELD

// The struct repeats the size because its header does not include the layout; this keeps the two
// equal.
static_assert(VelkorHeader::kSize == velkor_layout::kHeaderSize);
// Meant to stop the build when the table gains a row that Fields does not bind.
static_assert(record_codec::BindsEveryRow<VelkorHeader>(velkor_layout::kHeader));

// Has no way to report failure: the fixed-extent span already demands a full record, and the
// caller checks the length before cutting it.
VelkorHeader VelkorHeader::Decode(std::span<const std::byte, kSize> bytes)
{
    VelkorHeader record;
    record_codec::Decode(bytes, record);
    return record;
}

void VelkorHeader::Encode(std::span<std::byte, kSize> bytes) const
{
    record_codec::Encode(*this, bytes);
}

// A member left out of Fields would be left out of this comparison as well.
bool operator==(const VelkorHeader& a, const VelkorHeader& b)
{
    return record_codec::SameFields(a, b);
}
