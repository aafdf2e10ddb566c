/*
 * Binds the members of the Tessaryn main record to the rows of the layout table, so that offsets
 * and widths are kept in the table alone. Encode and the comparison both hand the record to the
 * shared codec, which is meant to reach the members through Fields. The static assertions tie
 * struct and table together while compiling.
 */
#include "exchange/TessarynHeader.h"

#include "exchange/RecordCodec.h"
#include "exchange/TessarynLayout.h"

// The member's spelling is also the lookup key, so struct and table must use the same name.
// TESSARYN_HEADER_FIELD(Nd) becomes visit(Named(kHeader, "Nd"), &TessarynHeader::Nd), which pairs
// the member with the row at 65576.
#define TESSARYN_HEADER_FIELD(member) visit(record_layout::Named(tessaryn_layout::kHeader, #member), &TessarynHeader::member)

// Defined here and not in the header, so the template can be instantiated in this source only. It
// has to stand above the assertions and Encode.
template <class Visitor>
constexpr void TessarynHeader::Fields(Visitor&& visit)
{
    TESSARYN_HEADER_FIELD(Versao);
    TESSARYN_HEADER_FIELD(Codigo);
    TESSARYN_HEADER_FIELD(NomeModelo);
    TESSARYN_HEADER_FIELD(Autor);
    TESSARYN_HEADER_FIELD(Descricao);
    TESSARYN_HEADER_FIELD(DataCriacao);
    TESSARYN_HEADER_FIELD(Tipologia);
    TESSARYN_HEADER_FIELD(Produto);
    TESSARYN_HEADER_FIELD(DescricaoProduto);
    TESSARYN_HEADER_FIELD(Texto1);
    TESSARYN_HEADER_FIELD(Texto2);
    TESSARYN_HEADER_FIELD(Margens);
    TESSARYN_HEADER_FIELD(OpcaoPagina);
    TESSARYN_HEADER_FIELD(Senha);
    TESSARYN_HEADER_FIELD(Protegido);
    TESSARYN_HEADER_FIELD(TipoSenha);
    TESSARYN_HEADER_FIELD(NomeVar);
    TESSARYN_HEADER_FIELD(DescricaoVar);
    TESSARYN_HEADER_FIELD(Crescimento);
    TESSARYN_HEADER_FIELD(Classe);
    // Classe ends at 40300 + 60 * 4 = 40540 and this row starts at 40780, so the 240 bytes between
    // stay zero.
    TESSARYN_HEADER_FIELD(Decimais);
    TESSARYN_HEADER_FIELD(LarguraVar);
    TESSARYN_HEADER_FIELD(MargensRelatorio);
    TESSARYN_HEADER_FIELD(VarVinculada);
    TESSARYN_HEADER_FIELD(Unitario);
    TESSARYN_HEADER_FIELD(LarguraVarImpressao);
    TESSARYN_HEADER_FIELD(MargensGrafico);
    TESSARYN_HEADER_FIELD(Calculado);
    // 60 * 100 entries of 4 bytes take 24,000 bytes: 41564 + 24000 = 65564, just where Ne starts.
    TESSARYN_HEADER_FIELD(Transf);
    TESSARYN_HEADER_FIELD(Ne);
    TESSARYN_HEADER_FIELD(NeSelec);
    TESSARYN_HEADER_FIELD(NvNum);
    TESSARYN_HEADER_FIELD(Nd);
    TESSARYN_HEADER_FIELD(NdConsid);
    TESSARYN_HEADER_FIELD(NdProj);
    TESSARYN_HEADER_FIELD(VarDep);
    TESSARYN_HEADER_FIELD(Habilitada);
    TESSARYN_HEADER_FIELD(Normalidade);
    TESSARYN_HEADER_FIELD(CodigoEquacao);
    TESSARYN_HEADER_FIELD(VarDW);
    TESSARYN_HEADER_FIELD(T);
    TESSARYN_HEADER_FIELD(Coeficiente);
    TESSARYN_HEADER_FIELD(CorrRegressao);
    TESSARYN_HEADER_FIELD(CorrEstimativa);
    TESSARYN_HEADER_FIELD(DW);
    TESSARYN_HEADER_FIELD(DesvioRegressao);
    TESSARYN_HEADER_FIELD(DesvioEstimativa);
    TESSARYN_HEADER_FIELD(Stdt);
    TESSARYN_HEADER_FIELD(F);
    TESSARYN_HEADER_FIELD(ResultadoEquacao);
    TESSARYN_HEADER_FIELD(CrescEst);
    TESSARYN_HEADER_FIELD(NdValid);
    TESSARYN_HEADER_FIELD(Metodo);
    TESSARYN_HEADER_FIELD(OpcaoBusca);
    TESSARYN_HEADER_FIELD(OpcaoByte);
    TESSARYN_HEADER_FIELD(OpcaoByte2);
    TESSARYN_HEADER_FIELD(SeleMod);
    TESSARYN_HEADER_FIELD(Transformacoes);
    TESSARYN_HEADER_FIELD(MQ_MV);
    // The number in each Fixo name is the byte offset of its row in the table.
    TESSARYN_HEADER_FIELD(Fixo408704);
    TESSARYN_HEADER_FIELD(Fixo408708);
    TESSARYN_HEADER_FIELD(Fixo408716);
    TESSARYN_HEADER_FIELD(Fixo408728);
    TESSARYN_HEADER_FIELD(Fixo408732);
    TESSARYN_HEADER_FIELD(Fixo408736);
    TESSARYN_HEADER_FIELD(Fixo408737);
    TESSARYN_HEADER_FIELD(Fixo409256);
    TESSARYN_HEADER_FIELD(Fixo409264);
    TESSARYN_HEADER_FIELD(Fixo410288);
    TESSARYN_HEADER_FIELD(Fixo410296);
    TESSARYN_HEADER_FIELD(Fixo410416);
    TESSARYN_HEADER_FIELD(Fixo410424);
    TESSARYN_HEADER_FIELD(Fixo410432);
    TESSARYN_HEADER_FIELD(Fixo410440);
}

#undef TESSARYN_HEADER_FIELD

// The size is written out in both headers; changing one alone stops the build.
static_assert(TessarynHeader::kSize == tessaryn_layout::kHeaderSize);
// Meant to catch a table row that has no line in Fields.
static_assert(record_codec::BindsEveryRow<TessarynHeader>(tessaryn_layout::kHeader));

void TessarynHeader::Encode(std::span<std::byte, kSize> bytes) const
{
    record_codec::Encode(*this, bytes);
}

// Comparing bits also means that 0.0 and -0.0 count as different.
bool operator==(const TessarynHeader& a, const TessarynHeader& b)
{
    return record_codec::SameFields(a, b);
}
