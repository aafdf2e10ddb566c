/*
 * Binds one Tessaryn observation row to its layout table, with Fields as the single list behind
 * encoding and comparison.
 */
#include "exchange/TessarynRow.h"

#include "exchange/RecordCodec.h"
#include "exchange/TessarynLayout.h"

#define TESSARYN_ROW_FIELD(member) visit(record_layout::Named(tessaryn_layout::kRow, #member), &TessarynRow::member)

template <class Visitor>
constexpr void TessarynRow::Fields(Visitor&& visit)
{
    TESSARYN_ROW_FIELD(Valores);
    // One entry per equation, not per variable: 100 doubles from byte 480 end at 1280, where
    // Endereco starts.
    TESSARYN_ROW_FIELD(Residuos);
    TESSARYN_ROW_FIELD(Endereco);
    TESSARYN_ROW_FIELD(Complemento);
    TESSARYN_ROW_FIELD(Bairro);
    TESSARYN_ROW_FIELD(Informante);
    TESSARYN_ROW_FIELD(Telefone);
    TESSARYN_ROW_FIELD(Texto6);
    TESSARYN_ROW_FIELD(NaoConsiderado);
    // Starts at 1612 although NaoConsiderado ends at 1507; the 105 bytes between stay zero.
    TESSARYN_ROW_FIELD(CorFundo);
    TESSARYN_ROW_FIELD(CorTexto);
    TESSARYN_ROW_FIELD(Marca1);
    TESSARYN_ROW_FIELD(Marca2);
    TESSARYN_ROW_FIELD(Marca3);
    TESSARYN_ROW_FIELD(Marcado);
}

#undef TESSARYN_ROW_FIELD

static_assert(TessarynRow::kSize == tessaryn_layout::kRowSize);
static_assert(record_codec::BindsEveryRow<TessarynRow>(tessaryn_layout::kRow));

void TessarynRow::Encode(std::span<std::byte, kSize> bytes) const
{
    record_codec::Encode(*this, bytes);
}

bool operator==(const TessarynRow& a, const TessarynRow& b)
{
    return record_codec::SameFields(a, b);
}
