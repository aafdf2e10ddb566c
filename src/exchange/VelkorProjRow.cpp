/*
 * Binds the members of the projection row to its layout table and leaves decoding, encoding and
 * comparison to the shared record codec. Fields is the one list of members, and the static_asserts
 * tie it and the record size to the layout.
 */
#include "exchange/VelkorProjRow.h"

#include "exchange/RecordCodec.h"
#include "exchange/VelkorLayout.h"

// The one token serves as both table name and member name, so the two must be spelled alike.
#define VELKOR_PROJ_ROW_FIELD(member) visit(record_layout::Named(velkor_layout::kProjRow, #member), &VelkorProjRow::member)

template <class Visitor>
constexpr void VelkorProjRow::Fields(Visitor&& visit)
{
    VELKOR_PROJ_ROW_FIELD(Valores);
    VELKOR_PROJ_ROW_FIELD(Endereco);
    VELKOR_PROJ_ROW_FIELD(Complemento);
    VELKOR_PROJ_ROW_FIELD(Bairro);
    VELKOR_PROJ_ROW_FIELD(CorFundo);
    VELKOR_PROJ_ROW_FIELD(CorTexto);
}

#undef VELKOR_PROJ_ROW_FIELD

static_assert(VelkorProjRow::kSize == velkor_layout::kProjRowSize);
static_assert(record_codec::BindsEveryRow<VelkorProjRow>(velkor_layout::kProjRow));

VelkorProjRow VelkorProjRow::Decode(std::span<const std::byte, kSize> bytes)
{
    // Starts zeroed through the member initialisers.
    VelkorProjRow record;
    record_codec::Decode(bytes, record);
    return record;
}

void VelkorProjRow::Encode(std::span<std::byte, kSize> bytes) const
{
    record_codec::Encode(*this, bytes);
}

bool operator==(const VelkorProjRow& a, const VelkorProjRow& b)
{
    return record_codec::SameFields(a, b);
}
