// Every field of every sibling record at the offset the file descriptions
// give, checked against the test's own literal tables (never the program's).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "exchange/Quidel5Header.h"
#include "exchange/Quidel5Row.h"
#include "exchange/TessarynHeader.h"
#include "exchange/TessarynProjRow.h"
#include "exchange/TessarynRow.h"
#include "exchange/VelkorHeader.h"
#include "exchange/VelkorProjRow.h"
#include "exchange/VelkorRow.h"
#include "support/exchange/LiteralRecord.h"
#include "support/exchange/Quidel5TestFile.h"

namespace {

using literal_record::At;
using literal_record::Field;
using literal_record::Kind;

// Checks where the sibling records' Encode puts the fields and that Decode reads them back. A
// table lists a record's fields by literal offset; Marked fills a record from it with values
// derived from those offsets, so a field written in the wrong place shows.
// ExpectMarkersAtLiteralOffsets compares the encoded bytes with an independent writing of the same
// table, and ExpectRoundTrip decodes them again. The Quidel5 records have no table here and use
// the markers of their own test file instead.
std::vector<Field<VelkorHeader>> VelkorHeaderTable()
{
    using H = VelkorHeader;
    // An entry gives offset, kind, element count, member and, for text, the bytes per element. For
    // example, 40 names of 31 bytes from 1120 end at 2360, where 40 descriptions of 601 bytes
    // begin and run to 26400. The next entry is at 27080, so the bytes between belong to no field
    // and must be encoded as zero.
    return {
        At(0, Kind::Text, 1, &H::Versao, 12),
        At(12, Kind::Text, 1, &H::Codigo, 6),
        At(20, Kind::Text, 1, &H::NomeModelo, 81),
        At(101, Kind::Text, 1, &H::Autor, 51),
        At(152, Kind::Text, 1, &H::Descricao, 201),
        At(353, Kind::Text, 1, &H::DataCriacao, 11),
        At(364, Kind::I32, 1, &H::Tipologia),
        At(664, Kind::Text, 1, &H::Produto, 101),
        At(765, Kind::Text, 1, &H::DescricaoProduto, 101),
        At(866, Kind::Text, 1, &H::Texto1, 101),
        At(967, Kind::Text, 1, &H::Texto2, 101),
        At(1068, Kind::I32, 4, &H::Margens),
        At(1092, Kind::U8, 3, &H::OpcaoPagina),
        At(1096, Kind::Text, 1, &H::Senha, 12),
        At(1109, Kind::U8, 1, &H::Protegido),
        At(1112, Kind::I32, 1, &H::TipoSenha),
        At(1120, Kind::Text, 40, &H::NomeVar, 31),
        At(2360, Kind::Text, 40, &H::DescricaoVar, 601),
        At(27080, Kind::I32, 40, &H::Crescimento),
        At(27240, Kind::I32, 40, &H::Classe),
        At(27560, Kind::I32, 40, &H::Decimais),
        At(27720, Kind::I32, 40, &H::LarguraVar),
        At(27880, Kind::I32, 6, &H::MargensRelatorio),
        At(27904, Kind::I32, 1, &H::VarVinculada),
        At(27908, Kind::U8, 1, &H::Unitario),
        At(27912, Kind::I32, 40, &H::LarguraVarImpressao),
        At(28080, Kind::I32, 5, &H::MargensGrafico),
        At(28104, Kind::I32, 1, &H::Calculado),
        At(28108, Kind::I32, 4000, &H::Transf),
        At(44108, Kind::I32, 1, &H::Ne),
        At(44112, Kind::I32, 1, &H::NeSelec),
        At(44116, Kind::I32, 1, &H::NvNum),
        At(44120, Kind::I32, 1, &H::Nd),
        At(44124, Kind::I32, 1, &H::NdConsid),
        At(44128, Kind::I32, 1, &H::NdProj),
        At(44132, Kind::I32, 1, &H::VarDep),
        At(44136, Kind::I32, 40, &H::Habilitada),
        At(44296, Kind::I32, 300, &H::Normalidade),
        At(45496, Kind::I32, 100, &H::CodigoEquacao),
        At(45896, Kind::I32, 1, &H::VarDW),
        At(45904, Kind::F64, 4000, &H::T),
        At(77904, Kind::F64, 4000, &H::Coeficiente),
        At(109904, Kind::F64, 100, &H::CorrRegressao),
        At(110704, Kind::F64, 100, &H::CorrEstimativa),
        At(111504, Kind::F64, 4000, &H::DW),
        At(143504, Kind::F64, 100, &H::DesvioRegressao),
        At(144304, Kind::F64, 100, &H::DesvioEstimativa),
        At(145104, Kind::F64, 4000, &H::Stdt),
        At(177104, Kind::F64, 100, &H::F),
        At(177904, Kind::F64, 100, &H::ResultadoEquacao),
        At(178704, Kind::F64, 4000, &H::CrescEst),
        At(210864, Kind::I32, 40, &H::Continua),
        At(211056, Kind::I32, 1, &H::NdValid),
        At(274744, Kind::I32, 1, &H::Metodo),
        At(274748, Kind::I32, 1, &H::OpcaoBusca),
        At(274753, Kind::U8, 1, &H::OpcaoByte),
        At(274754, Kind::U8, 1, &H::OpcaoByte2),
        At(274755, Kind::U8, 1, &H::SeleMod),
        At(274756, Kind::U8, 10, &H::Transformacoes),
        At(274766, Kind::U8, 1, &H::MQ_MV),
        At(275088, Kind::I32, 1, &H::Fixo275088),
        At(275104, Kind::I32, 1, &H::Fixo275104),
        At(275112, Kind::I32, 1, &H::Fixo275112),
        At(275120, Kind::I32, 1, &H::Fixo275120),
        At(275128, Kind::F64, 1, &H::Fixo275128),
        At(275144, Kind::F64, 1, &H::Fixo275144),
    };
}

// The 40 values take 320 bytes and the 100 residuals 800, which puts the first text at 1120.
// Marcado ends at 1896 while the record is 2056 bytes long, so the last 160 bytes must come out as
// zeros.
std::vector<Field<VelkorRow>> VelkorRowTable()
{
    using R = VelkorRow;
    return {
        At(0, Kind::F64, 40, &R::Valores),
        At(320, Kind::F64, 100, &R::Residuos),
        At(1120, Kind::Text, 1, &R::Endereco, 51),
        At(1171, Kind::Text, 1, &R::Complemento, 51),
        At(1222, Kind::Text, 1, &R::Bairro, 31),
        At(1253, Kind::Text, 1, &R::Informante, 51),
        At(1304, Kind::Text, 1, &R::Telefone, 31),
        At(1335, Kind::Text, 1, &R::Texto6, 11),
        At(1346, Kind::U8, 1, &R::NaoConsiderado),
        At(1452, Kind::I32, 40, &R::CorFundo),
        At(1612, Kind::I32, 40, &R::CorTexto),
        At(1772, Kind::U8, 40, &R::Marca1),
        At(1812, Kind::U8, 40, &R::Marca2),
        At(1852, Kind::U8, 40, &R::Marca3),
        At(1892, Kind::I32, 1, &R::Marcado),
    };
}

// A row to evaluate has 43 value and colour slots, three more than VelkorRow, and no residuals.
// The values fill 43 * 8 = 344 bytes, so the texts start at 344; the two colour arrays are 43 * 4
// = 172 bytes apart.
std::vector<Field<VelkorProjRow>> VelkorProjRowTable()
{
    using P = VelkorProjRow;
    return {
        At(0, Kind::F64, 43, &P::Valores),
        At(344, Kind::Text, 1, &P::Endereco, 51),
        At(395, Kind::Text, 1, &P::Complemento, 51),
        At(446, Kind::Text, 1, &P::Bairro, 31),
        At(616, Kind::I32, 43, &P::CorFundo),
        At(788, Kind::I32, 43, &P::CorTexto),
    };
}

// Offsets agree with VelkorHeader up to 1120, where the arrays per variable begin; from there they
// drift because this record has 60 variable slots, not 40. The names now end at 1120 + 60 * 31 =
// 2980. Two widths differ before that point as well: Codigo is 5 bytes here and Senha 13, so the
// tables cannot be shared.
std::vector<Field<TessarynHeader>> TessarynHeaderTable()
{
    using H = TessarynHeader;
    return {
        At(0, Kind::Text, 1, &H::Versao, 12),
        At(12, Kind::Text, 1, &H::Codigo, 5),
        At(20, Kind::Text, 1, &H::NomeModelo, 81),
        At(101, Kind::Text, 1, &H::Autor, 51),
        At(152, Kind::Text, 1, &H::Descricao, 201),
        At(353, Kind::Text, 1, &H::DataCriacao, 11),
        At(364, Kind::I32, 1, &H::Tipologia),
        At(664, Kind::Text, 1, &H::Produto, 101),
        At(765, Kind::Text, 1, &H::DescricaoProduto, 101),
        At(866, Kind::Text, 1, &H::Texto1, 101),
        At(967, Kind::Text, 1, &H::Texto2, 101),
        At(1068, Kind::I32, 4, &H::Margens),
        At(1092, Kind::U8, 3, &H::OpcaoPagina),
        At(1096, Kind::Text, 1, &H::Senha, 13),
        At(1109, Kind::U8, 1, &H::Protegido),
        At(1112, Kind::I32, 1, &H::TipoSenha),
        At(1120, Kind::Text, 60, &H::NomeVar, 31),
        At(2980, Kind::Text, 60, &H::DescricaoVar, 601),
        At(40060, Kind::I32, 60, &H::Crescimento),
        At(40300, Kind::I32, 60, &H::Classe),
        At(40780, Kind::I32, 60, &H::Decimais),
        At(41020, Kind::I32, 60, &H::LarguraVar),
        At(41260, Kind::I32, 6, &H::MargensRelatorio),
        At(41284, Kind::I32, 1, &H::VarVinculada),
        At(41288, Kind::U8, 1, &H::Unitario),
        At(41292, Kind::I32, 60, &H::LarguraVarImpressao),
        At(41540, Kind::I32, 5, &H::MargensGrafico),
        At(41560, Kind::I32, 1, &H::Calculado),
        At(41564, Kind::I32, 6000, &H::Transf),
        At(65564, Kind::I32, 1, &H::Ne),
        At(65568, Kind::I32, 1, &H::NeSelec),
        At(65572, Kind::I32, 1, &H::NvNum),
        At(65576, Kind::I32, 1, &H::Nd),
        At(65580, Kind::I32, 1, &H::NdConsid),
        At(65584, Kind::I32, 1, &H::NdProj),
        At(65588, Kind::I32, 1, &H::VarDep),
        At(65592, Kind::I32, 60, &H::Habilitada),
        At(65832, Kind::I32, 300, &H::Normalidade),
        At(67032, Kind::I32, 100, &H::CodigoEquacao),
        At(67432, Kind::I32, 1, &H::VarDW),
        At(67440, Kind::F64, 6000, &H::T),
        At(115440, Kind::F64, 6000, &H::Coeficiente),
        At(163440, Kind::F64, 100, &H::CorrRegressao),
        At(164240, Kind::F64, 100, &H::CorrEstimativa),
        At(165040, Kind::F64, 6000, &H::DW),
        At(213040, Kind::F64, 100, &H::DesvioRegressao),
        At(213840, Kind::F64, 100, &H::DesvioEstimativa),
        At(214640, Kind::F64, 6000, &H::Stdt),
        At(262640, Kind::F64, 100, &H::F),
        At(263440, Kind::F64, 100, &H::ResultadoEquacao),
        At(264240, Kind::F64, 6000, &H::CrescEst),
        At(408240, Kind::I32, 1, &H::NdValid),
        At(408280, Kind::I32, 1, &H::Metodo),
        At(408284, Kind::I32, 1, &H::OpcaoBusca),
        At(408289, Kind::U8, 1, &H::OpcaoByte),
        At(408290, Kind::U8, 1, &H::OpcaoByte2),
        At(408291, Kind::U8, 1, &H::SeleMod),
        At(408292, Kind::U8, 10, &H::Transformacoes),
        At(408302, Kind::U8, 1, &H::MQ_MV),
        At(408704, Kind::I32, 1, &H::Fixo408704),
        At(408708, Kind::I32, 1, &H::Fixo408708),
        At(408716, Kind::I32, 1, &H::Fixo408716),
        At(408728, Kind::I32, 1, &H::Fixo408728),
        At(408732, Kind::I32, 1, &H::Fixo408732),
        At(408736, Kind::U8, 1, &H::Fixo408736),
        At(408737, Kind::U8, 1, &H::Fixo408737),
        At(409256, Kind::F64, 1, &H::Fixo409256),
        At(409264, Kind::F64, 1, &H::Fixo409264),
        At(410288, Kind::F64, 1, &H::Fixo410288),
        At(410296, Kind::F64, 1, &H::Fixo410296),
        At(410416, Kind::I32, 1, &H::Fixo410416),
        At(410424, Kind::F64, 1, &H::Fixo410424),
        At(410432, Kind::F64, 1, &H::Fixo410432),
        At(410440, Kind::F64, 1, &H::Fixo410440),
    };
}

// Same order of fields as VelkorRow. The 20 extra values add 160 bytes, so every offset from
// Residuos to CorFundo is 160 higher (1280 for Endereco against 1120); the wider colour and mark
// arrays after that push the rest further.
std::vector<Field<TessarynRow>> TessarynRowTable()
{
    using R = TessarynRow;
    return {
        At(0, Kind::F64, 60, &R::Valores),
        At(480, Kind::F64, 100, &R::Residuos),
        At(1280, Kind::Text, 1, &R::Endereco, 51),
        At(1331, Kind::Text, 1, &R::Complemento, 51),
        At(1382, Kind::Text, 1, &R::Bairro, 31),
        At(1413, Kind::Text, 1, &R::Informante, 51),
        At(1464, Kind::Text, 1, &R::Telefone, 31),
        At(1495, Kind::Text, 1, &R::Texto6, 11),
        At(1506, Kind::U8, 1, &R::NaoConsiderado),
        At(1612, Kind::I32, 60, &R::CorFundo),
        At(1852, Kind::I32, 60, &R::CorTexto),
        At(2092, Kind::U8, 60, &R::Marca1),
        At(2152, Kind::U8, 60, &R::Marca2),
        At(2212, Kind::U8, 60, &R::Marca3),
        At(2272, Kind::I32, 1, &R::Marcado),
    };
}

// Again three slots more than the data row: 63 values take 504 bytes, and CorTexto follows
// CorFundo after 63 * 4 = 252 bytes.
std::vector<Field<TessarynProjRow>> TessarynProjRowTable()
{
    using P = TessarynProjRow;
    return {
        At(0, Kind::F64, 63, &P::Valores),
        At(504, Kind::Text, 1, &P::Endereco, 51),
        At(555, Kind::Text, 1, &P::Complemento, 51),
        At(606, Kind::Text, 1, &P::Bairro, 31),
        At(776, Kind::I32, 63, &P::CorFundo),
        At(1028, Kind::I32, 63, &P::CorTexto),
    };
}

// Fills a new record with a marker in every field the table lists. A field left out of the table
// keeps its default value, so the tests can say nothing about it beyond that.
template <class Record>
std::unique_ptr<Record> Marked(const std::vector<Field<Record>>& table)
{
    // Kept on the heap because a header is large: the Velkor one takes 353,072 bytes in the file
    // alone.
    auto record = std::make_unique<Record>();
    literal_record::Mark(table, *record);
    return record;
}

// Encodes the marked record over a buffer of 0xEE bytes (so that a byte the
// encoder forgets to clear shows) and compares every byte with the test's
// own writing of the same record: markers at the literal offsets, zero
// everywhere else.
template <class Record>
void ExpectMarkersAtLiteralOffsets(const std::vector<Field<Record>>& table, std::size_t literalSize)
{
    // Checked first, since the expected bytes are built with the literal size and the encoded ones
    // with the record's own. The ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(Record::kSize, literalSize);
    const auto record = Marked(table);
    std::vector<std::byte> encoded(Record::kSize, std::byte{0xEE});
    // The span has a fixed extent, so the vector behind it must hold exactly kSize bytes; it was
    // created with that size.
    record->Encode(std::span<std::byte, Record::kSize>(encoded));
    const std::vector<std::byte> expected = literal_record::Write(table, *record, literalSize);
    // Comparing the list of differing offsets with an empty list makes a failure print the offsets
    // themselves instead of two huge buffers.
    EXPECT_EQ(literal_record::Differences(expected, encoded), std::vector<std::size_t>{});
}

// Encode followed by Decode must give an equal record. This cannot notice an offset that is wrong
// in the same way on both sides; the tests against literal offsets cover that.
template <class Record>
void ExpectRoundTrip(const std::vector<Field<Record>>& table)
{
    const auto record = Marked(table);
    std::vector<std::byte> encoded(Record::kSize);
    record->Encode(std::span<std::byte, Record::kSize>(encoded));
    const auto decoded = std::make_unique<Record>(Record::Decode(std::span<const std::byte, Record::kSize>(encoded)));
    EXPECT_TRUE(*decoded == *record);
}

} // namespace

TEST(RecordOffsets, VelkorHeaderFieldsAtTheirOffsets)
{
    // The last listed field ends at 275,152, so this also proves that the remaining 77,920 bytes
    // up to the record's end are cleared.
    ExpectMarkersAtLiteralOffsets(VelkorHeaderTable(), 353'072);
}

TEST(RecordOffsets, VelkorRowsAtTheirOffsets)
{
    ExpectMarkersAtLiteralOffsets(VelkorRowTable(), 2'056);
    ExpectMarkersAtLiteralOffsets(VelkorProjRowTable(), 1'264);
}

TEST(RecordOffsets, TessarynHeaderFieldsAtTheirOffsets)
{
    // Here the listed fields end at 410,448, and the 172,800 bytes after them must be zero.
    ExpectMarkersAtLiteralOffsets(TessarynHeaderTable(), 583'248);
}

TEST(RecordOffsets, TessarynRowsAtTheirOffsets)
{
    ExpectMarkersAtLiteralOffsets(TessarynRowTable(), 2'512);
    ExpectMarkersAtLiteralOffsets(TessarynProjRowTable(), 1'728);
}

// The accessors take (variable, equation), and the equations of one variable lie side by side: a
// variable's row is 100 ints (400 bytes) or 100 doubles (800 bytes). Transf(7, 42) is therefore at
// 28108 + 2800 + 168 = 31076. The marker of a cell is computed from its offset, so a mismatch
// means the accessor reached another cell.
TEST(RecordOffsets, TwoDimensionalArraysAreVariableMajorNormalityClassMajor)
{
    using literal_record::DoubleMarker;
    using literal_record::IntMarker;
    const auto h = Marked(VelkorHeaderTable());
    // The first and last cells sit at the same place in either index order. The other three tell
    // the orders apart: (0, 99) is element 99 here but would be element 3960 if the equation came
    // first.
    const std::pair<std::size_t, std::size_t> cells[] = {{0, 0}, {0, 99}, {39, 0}, {39, 99}, {7, 42}};
    for (const auto& [j, e] : cells) {
        EXPECT_EQ(h->Transf(j, e), IntMarker(28108 + 400 * j + 4 * e));
        EXPECT_EQ(h->T(j, e), DoubleMarker(45904 + 800 * j + 8 * e));
        EXPECT_EQ(h->Coeficiente(j, e), DoubleMarker(77904 + 800 * j + 8 * e));
        EXPECT_EQ(h->DW(j, e), DoubleMarker(111504 + 800 * j + 8 * e));
        EXPECT_EQ(h->Stdt(j, e), DoubleMarker(145104 + 800 * j + 8 * e));
        EXPECT_EQ(h->CrescEst(j, e), DoubleMarker(178704 + 800 * j + 8 * e));
    }
    // Normality has three classes of 100 equations, with the class as the outer index: (1, 5) is
    // at 44296 + 400 + 20 = 44716.
    const std::pair<std::size_t, std::size_t> classes[] = {{0, 0}, {1, 5}, {2, 99}};
    for (const auto& [k, e] : classes)
        EXPECT_EQ(h->Normalidade(k, e), IntMarker(44296 + 400 * k + 4 * e));

    const auto t = Marked(TessarynHeaderTable());
    // The last cell of the 60 by 100 array, at 65560, directly before Ne at 65564.
    EXPECT_EQ(t->Transf(59, 99), IntMarker(41564 + 400 * 59 + 4 * 99));
    EXPECT_EQ(t->DW(59, 99), DoubleMarker(165040 + 800 * 59 + 8 * 99));
    // 66632 is the start of the third class, 65832 + 2 * 400.
    EXPECT_EQ(t->Normalidade(2, 99), IntMarker(66632 + 4 * 99));
}

TEST(RecordOffsets, Quidel5RecordsDecodeFromTheirOffsets)
{
    ASSERT_EQ(Quidel5Header::kSize, 144'576u);
    ASSERT_EQ(Quidel5Row::kSize, 1'880u);
    const auto header = std::make_unique<Quidel5Header>(Quidel5TestFile::MarkedHeader());
    const Quidel5Row row = Quidel5TestFile::MarkedRow();
    const std::vector<std::byte> bytes = Quidel5TestFile::Build(*header, {row});
    // Guards the slicing below: taking a span part beyond the end of the buffer is undefined
    // behaviour, so a short buffer must stop the test here.
    ASSERT_EQ(bytes.size(), 144'576u + 1'880u);

    const std::span<const std::byte> all(bytes);
    const auto decoded = std::make_unique<Quidel5Header>(Quidel5Header::Decode(all.first<Quidel5Header::kSize>()));
    EXPECT_TRUE(*decoded == *header);
    // The data rows follow the header with no gap, so the first one begins at the header's size.
    const Quidel5Row decodedRow = Quidel5Row::Decode(all.subspan(144'576).first<Quidel5Row::kSize>());
    EXPECT_TRUE(decodedRow == row);
    // A few values read back through the names, against the literal offsets.
    EXPECT_EQ(decoded->NomeModelo, L"Ç20");
    // The largest index pair tried here, at 20988 + 11600 + 396 = 32984; a wrong row length would
    // be multiplied by 29 and show clearly.
    EXPECT_EQ(decoded->Transf(29, 99), literal_record::IntMarker(20988 + 400 * 29 + 4 * 99));
    EXPECT_EQ(decoded->Normalidade2[99], literal_record::IntMarker(33932 + 4 * 99));
    EXPECT_EQ(decoded->CrescEst(29, 99), literal_record::DoubleMarker(112368 + 800 * 29 + 8 * 99));
    EXPECT_EQ(decoded->Transformacoes[9], literal_record::ByteMarker(136389));
    EXPECT_EQ(decodedRow.Valores[29], literal_record::DoubleMarker(232));
    // The equation values start at 240, after 30 doubles, so entry 99 is at 240 + 792 = 1032.
    EXPECT_EQ(decodedRow.ValoresEquacao[99], literal_record::DoubleMarker(1032));
    // A text marker is a Ç followed by the field's offset. The letter is outside ASCII, so the
    // character conversion is exercised along with the position.
    EXPECT_EQ(decodedRow.Informante, L"Ç1168");
    EXPECT_EQ(decodedRow.NaoConsiderado, literal_record::ByteMarker(1230));

    // Written again from what was decoded, the same bytes.
    EXPECT_EQ(Quidel5TestFile::Build(*decoded, {decodedRow}), bytes);
}

TEST(RecordOffsets, VelkorRecordsDecodeBackToThemselves)
{
    ExpectRoundTrip(VelkorHeaderTable());
    ExpectRoundTrip(VelkorRowTable());
    ExpectRoundTrip(VelkorProjRowTable());

    // Values a file may hold that == alone would not carry through.
    const auto header = Marked(VelkorHeaderTable());
    // NaN is unequal to itself under the ordinary comparison of doubles, so the equality expected
    // below holds only if the record's == treats NaN specially, for instance by comparing bits.
    header->T(3, 3) = std::numeric_limits<double>::quiet_NaN();
    header->Coeficiente(0, 0) = -0.0;
    header->F[99] = -std::numeric_limits<double>::infinity();
    header->Nd = std::numeric_limits<std::int32_t>::min();
    // Twelve characters fill the 12-byte field and leave no room for a terminating zero; Decode
    // has to stop at the field's width and not run on into the next bytes.
    header->Senha = L"Senha-Ç12345";
    std::vector<std::byte> encoded(VelkorHeader::kSize);
    header->Encode(std::span<std::byte, VelkorHeader::kSize>(encoded));
    const auto decoded = std::make_unique<VelkorHeader>(
        VelkorHeader::Decode(std::span<const std::byte, VelkorHeader::kSize>(encoded)));
    EXPECT_TRUE(*decoded == *header);
    // Changes nothing but the sign of a zero. Ordinary == calls 0.0 and -0.0 equal, yet the
    // records must now differ; without this the check above could pass although the sign had been
    // lost.
    decoded->Coeficiente(0, 0) = 0.0;
    EXPECT_FALSE(*decoded == *header);
}
