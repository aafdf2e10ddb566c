/*
 * Connects the observation row to its layout table, so that the shared record codec can decode,
 * encode and compare it without code for single fields. A new field needs a member, a table entry
 * and a line in Fields, all under one name.
 */
#include "exchange/VelkorRow.h"

#include "exchange/RecordCodec.h"
#include "exchange/VelkorLayout.h"

#define VELKOR_ROW_FIELD(member) visit(record_layout::Named(velkor_layout::kRow, #member), &VelkorRow::member)

// The visitor is called once per field, so it is used as an lvalue and not forwarded.
template <class Visitor>
constexpr void VelkorRow::Fields(Visitor&& visit)
{
    VELKOR_ROW_FIELD(Valores);
    VELKOR_ROW_FIELD(Residuos);
    VELKOR_ROW_FIELD(Endereco);
    VELKOR_ROW_FIELD(Complemento);
    VELKOR_ROW_FIELD(Bairro);
    VELKOR_ROW_FIELD(Informante);
    VELKOR_ROW_FIELD(Telefone);
    VELKOR_ROW_FIELD(Texto6);
    VELKOR_ROW_FIELD(NaoConsiderado);
    VELKOR_ROW_FIELD(CorFundo);
    VELKOR_ROW_FIELD(CorTexto);
    VELKOR_ROW_FIELD(Marca1);
    VELKOR_ROW_FIELD(Marca2);
    VELKOR_ROW_FIELD(Marca3);
    VELKOR_ROW_FIELD(Marcado);
}

#undef VELKOR_ROW_FIELD

// The header repeats the size as a literal; this keeps the two equal.
static_assert(VelkorRow::kSize == velkor_layout::kRowSize);
static_assert(record_codec::BindsEveryRow<VelkorRow>(velkor_layout::kRow));

VelkorRow VelkorRow::Decode(std::span<const std::byte, kSize> bytes)
{
    VelkorRow record;
    record_codec::Decode(bytes, record);
    return record;
}

void VelkorRow::Encode(std::span<std::byte, kSize> bytes) const
{
    record_codec::Encode(*this, bytes);
}

bool operator==(const VelkorRow& a, const VelkorRow& b)
{
    return record_codec::SameFields(a, b);
}
