/*
 * Binds one Tessaryn row to project to its layout table, through the same Fields, Encode and
 * comparison scheme as the main record.
 */
#include "exchange/TessarynProjRow.h"

#include "exchange/RecordCodec.h"
#include "exchange/TessarynLayout.h"

#define TESSARYN_PROJ_ROW_FIELD(member) visit(record_layout::Named(tessaryn_layout::kProjRow, #member), &TessarynProjRow::member)

template <class Visitor>
constexpr void TessarynProjRow::Fields(Visitor&& visit)
{
    // 63 doubles take 504 bytes, so Endereco follows at once.
    TESSARYN_PROJ_ROW_FIELD(Valores);
    TESSARYN_PROJ_ROW_FIELD(Endereco);
    TESSARYN_PROJ_ROW_FIELD(Complemento);
    TESSARYN_PROJ_ROW_FIELD(Bairro);
    TESSARYN_PROJ_ROW_FIELD(CorFundo);
    // Ends at 1028 + 63 * 4 = 1280; the rest of the 1,728 bytes stays zero.
    TESSARYN_PROJ_ROW_FIELD(CorTexto);
}

#undef TESSARYN_PROJ_ROW_FIELD

static_assert(TessarynProjRow::kSize == tessaryn_layout::kProjRowSize);
static_assert(record_codec::BindsEveryRow<TessarynProjRow>(tessaryn_layout::kProjRow));

void TessarynProjRow::Encode(std::span<std::byte, kSize> bytes) const
{
    record_codec::Encode(*this, bytes);
}

bool operator==(const TessarynProjRow& a, const TessarynProjRow& b)
{
    return record_codec::SameFields(a, b);
}
