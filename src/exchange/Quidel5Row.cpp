/*
 * Binds the members of an observation row to its layout table, so that decoding and comparison
 * share one list of fields.
 */
#include "exchange/Quidel5Row.h"

#include "exchange/RecordCodec.h"
#include "exchange/Quidel5Layout.h"

#define QUIDEL5ROW_FIELD(member) visit(record_layout::Named(quidel5_layout::kRow, #member), &Quidel5Row::member)

template <class Visitor>
constexpr void Quidel5Row::Fields(Visitor&& visit)
{
    QUIDEL5ROW_FIELD(Valores);
    // Starts at byte 240, right after the 30 doubles of Valores.
    QUIDEL5ROW_FIELD(ValoresEquacao);
    QUIDEL5ROW_FIELD(Endereco);
    QUIDEL5ROW_FIELD(Bairro);
    QUIDEL5ROW_FIELD(Complemento);
    QUIDEL5ROW_FIELD(Informante);
    QUIDEL5ROW_FIELD(NaoConsiderado);
}

#undef QUIDEL5ROW_FIELD

static_assert(Quidel5Row::kSize == quidel5_layout::kRowSize);
// A new layout row needs a binding above, or the build stops here.
static_assert(record_codec::BindsEveryRow<Quidel5Row>(quidel5_layout::kRow));

Quidel5Row Quidel5Row::Decode(std::span<const std::byte, kSize> bytes)
{
    Quidel5Row record;
    record_codec::Decode(bytes, record);
    return record;
}

bool operator==(const Quidel5Row& a, const Quidel5Row& b)
{
    return record_codec::SameFields(a, b);
}
