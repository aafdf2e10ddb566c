/*
 * Ties each entry of the header's layout table to the member of the same name. Decoding and
 * comparison both walk this one list through the record codec, and the assertions check it against
 * the table at compile time.
 */
#include "exchange/Quidel5Header.h"

#include "exchange/RecordCodec.h"
#include "exchange/Quidel5Layout.h"

// The member's name doubles as the lookup key, so a member and its layout row must be renamed
// together.
#define QUIDEL5HEADER_FIELD(member) visit(record_layout::Named(quidel5_layout::kHeader, #member), &Quidel5Header::member)

// The body is visible only in this source, so code that walks the fields belongs here, below the
// definition.
template <class Visitor>
constexpr void Quidel5Header::Fields(Visitor&& visit)
{
    QUIDEL5HEADER_FIELD(Produto);
    QUIDEL5HEADER_FIELD(Versao);
    QUIDEL5HEADER_FIELD(Codigo);
    QUIDEL5HEADER_FIELD(NomeModelo);
    QUIDEL5HEADER_FIELD(Autor);
    QUIDEL5HEADER_FIELD(Descricao);
    QUIDEL5HEADER_FIELD(DataCriacao);
    QUIDEL5HEADER_FIELD(Tipologia);
    QUIDEL5HEADER_FIELD(Senha);
    QUIDEL5HEADER_FIELD(Protegido);
    QUIDEL5HEADER_FIELD(TipoSenha);
    QUIDEL5HEADER_FIELD(NomeVar);
    QUIDEL5HEADER_FIELD(DescricaoVar);
    QUIDEL5HEADER_FIELD(Crescimento);
    QUIDEL5HEADER_FIELD(Classe);
    QUIDEL5HEADER_FIELD(Decimais);
    QUIDEL5HEADER_FIELD(VarVinculada);
    QUIDEL5HEADER_FIELD(Unitario);
    QUIDEL5HEADER_FIELD(Calculado);
    // The grid of 30 by 100 is bound as 3,000 consecutive integers, the second one at byte 20,992.
    QUIDEL5HEADER_FIELD(Transf);
    QUIDEL5HEADER_FIELD(NumEquacoes);
    QUIDEL5HEADER_FIELD(EquacaoSelecionada);
    QUIDEL5HEADER_FIELD(NumVariaveis);
    QUIDEL5HEADER_FIELD(NumLinhas);
    QUIDEL5HEADER_FIELD(Inteiro33004);
    QUIDEL5HEADER_FIELD(VarDependente);
    QUIDEL5HEADER_FIELD(Habilitada);
    QUIDEL5HEADER_FIELD(Normalidade0);
    QUIDEL5HEADER_FIELD(Normalidade1);
    QUIDEL5HEADER_FIELD(Normalidade2);
    QUIDEL5HEADER_FIELD(CodigoEquacao);
    QUIDEL5HEADER_FIELD(VarDW);
    QUIDEL5HEADER_FIELD(T);
    QUIDEL5HEADER_FIELD(Coeficiente);
    QUIDEL5HEADER_FIELD(CorrRegressao);
    QUIDEL5HEADER_FIELD(CorrEstimativa);
    QUIDEL5HEADER_FIELD(DW);
    QUIDEL5HEADER_FIELD(DesvioRegressao);
    QUIDEL5HEADER_FIELD(DesvioEstimativa);
    QUIDEL5HEADER_FIELD(Stdt);
    QUIDEL5HEADER_FIELD(F);
    QUIDEL5HEADER_FIELD(ResultadoEquacao);
    QUIDEL5HEADER_FIELD(CrescEst);
    QUIDEL5HEADER_FIELD(Metodo);
    QUIDEL5HEADER_FIELD(OpcaoBusca);
    QUIDEL5HEADER_FIELD(OpcaoByte);
    QUIDEL5HEADER_FIELD(OpcaoByte2);
    QUIDEL5HEADER_FIELD(SeleMod);
    QUIDEL5HEADER_FIELD(Transformacoes);
}

#undef QUIDEL5HEADER_FIELD

static_assert(Quidel5Header::kSize == quidel5_layout::kHeaderSize);
// Stops the build when a row is unbound, bound twice or differs in kind or count. It starts from
// the table, so a member without a layout row passes here but is neither decoded nor compared.
static_assert(record_codec::BindsEveryRow<Quidel5Header>(quidel5_layout::kHeader));

Quidel5Header Quidel5Header::Decode(std::span<const std::byte, kSize> bytes)
{
    Quidel5Header record;
    record_codec::Decode(bytes, record);
    return record;
}

bool operator==(const Quidel5Header& a, const Quidel5Header& b)
{
    return record_codec::SameFields(a, b);
}
