/*
 * Builds model files in memory from two tables of literal offsets, one for the header and one for
 * a row. The same tables drive both directions: marking fills a record with values that name their
 * offsets, and Build writes a record's values back at those offsets. A test usually starts from
 * SampleHeader or a marked record, changes the fields it cares about and passes the result to
 * Build.
 */
#include "support/exchange/Quidel5TestFile.h"

#include <algorithm>

using literal_record::At;
using literal_record::Kind;

const std::vector<literal_record::Field<Quidel5Header>>& Quidel5TestFile::HeaderFields()
{
    using H = Quidel5Header;
    // Each entry gives the offset, kind, element count, member and, for text, the bytes per
    // element. Elements lie back to back: 30 names of 31 bytes from 1072 end at 2002, where the
    // descriptions start. Those end at 20032, but the next entry is at 20368; Write leaves such
    // gaps zero. The table is built on the first call and shared afterwards.
    static const std::vector<literal_record::Field<H>> table{
        At(0, Kind::Text, 1, &H::Produto, 6),
        At(7, Kind::Text, 1, &H::Versao, 3),
        At(12, Kind::Text, 1, &H::Codigo, 5),
        At(20, Kind::Text, 1, &H::NomeModelo, 51),
        At(71, Kind::Text, 1, &H::Autor, 31),
        At(102, Kind::Text, 1, &H::Descricao, 201),
        At(303, Kind::Text, 1, &H::DataCriacao, 13),
        At(316, Kind::I32, 1, &H::Tipologia),
        At(1048, Kind::Text, 1, &H::Senha, 13),
        At(1061, Kind::U8, 1, &H::Protegido),
        At(1064, Kind::I32, 1, &H::TipoSenha),
        At(1072, Kind::Text, 30, &H::NomeVar, 31),
        At(2002, Kind::Text, 30, &H::DescricaoVar, 601),
        At(20368, Kind::I32, 30, &H::Crescimento),
        At(20488, Kind::I32, 30, &H::Classe),
        At(20728, Kind::I32, 30, &H::Decimais),
        At(20976, Kind::I32, 1, &H::VarVinculada),
        At(20980, Kind::U8, 1, &H::Unitario),
        At(20984, Kind::I32, 1, &H::Calculado),
        At(20988, Kind::I32, 3000, &H::Transf),
        At(32988, Kind::I32, 1, &H::NumEquacoes),
        At(32992, Kind::I32, 1, &H::EquacaoSelecionada),
        At(32996, Kind::I32, 1, &H::NumVariaveis),
        At(33000, Kind::I32, 1, &H::NumLinhas),
        At(33004, Kind::I32, 1, &H::Inteiro33004),
        At(33008, Kind::I32, 1, &H::VarDependente),
        At(33012, Kind::I32, 30, &H::Habilitada),
        At(33132, Kind::I32, 100, &H::Normalidade0),
        At(33532, Kind::I32, 100, &H::Normalidade1),
        At(33932, Kind::I32, 100, &H::Normalidade2),
        At(34332, Kind::I32, 100, &H::CodigoEquacao),
        At(34732, Kind::I32, 1, &H::VarDW),
        At(34736, Kind::F64, 3000, &H::T),
        At(58736, Kind::F64, 3000, &H::Coeficiente),
        At(82736, Kind::F64, 100, &H::CorrRegressao),
        At(83536, Kind::F64, 100, &H::CorrEstimativa),
        At(84336, Kind::F64, 100, &H::DW),
        At(85136, Kind::F64, 100, &H::DesvioRegressao),
        At(85936, Kind::F64, 100, &H::DesvioEstimativa),
        At(86736, Kind::F64, 3000, &H::Stdt),
        At(110736, Kind::F64, 100, &H::F),
        At(111536, Kind::F64, 100, &H::ResultadoEquacao),
        At(112368, Kind::F64, 3000, &H::CrescEst),
        At(136368, Kind::I32, 1, &H::Metodo),
        At(136372, Kind::I32, 1, &H::OpcaoBusca),
        At(136377, Kind::U8, 1, &H::OpcaoByte),
        At(136378, Kind::U8, 1, &H::OpcaoByte2),
        At(136379, Kind::U8, 1, &H::SeleMod),
        At(136380, Kind::U8, 10, &H::Transformacoes),
    };
    return table;
}

const std::vector<literal_record::Field<Quidel5Row>>& Quidel5TestFile::RowFields()
{
    using R = Quidel5Row;
    // The 100 doubles from 240 end at 1040, where the texts begin. Bytes 1117 to 1141, between
    // Bairro and Complemento, belong to no entry and stay zero, as does everything after byte
    // 1230.
    static const std::vector<literal_record::Field<R>> table{
        At(0, Kind::F64, 30, &R::Valores),
        At(240, Kind::F64, 100, &R::ValoresEquacao),
        At(1040, Kind::Text, 1, &R::Endereco, 51),
        At(1091, Kind::Text, 1, &R::Bairro, 26),
        At(1142, Kind::Text, 1, &R::Complemento, 26),
        At(1168, Kind::Text, 1, &R::Informante, 51),
        At(1230, Kind::U8, 1, &R::NaoConsiderado),
    };
    return table;
}

Quidel5Header Quidel5TestFile::MarkedHeader()
{
    Quidel5Header header;
    // Array elements get markers of their own: the second NomeVar, at 1072 + 31, becomes "Ç1103".
    literal_record::Mark(HeaderFields(), header);
    return header;
}

Quidel5Row Quidel5TestFile::MarkedRow()
{
    Quidel5Row row;
    literal_record::Mark(RowFields(), row);
    return row;
}

Quidel5Header Quidel5TestFile::SampleHeader(std::int32_t rows, std::int32_t variables, std::int32_t equations)
{
    // Counts left as markers would be huge (NumLinhas would be 1,033,000), so they are replaced
    // below. Fields not set here keep their markers.
    Quidel5Header header = MarkedHeader();
    // These three texts fill their 6, 3 and 5 bytes exactly, leaving no room for a terminating
    // zero.
    header.Produto = L"Quidel";
    header.Versao = L"5.4";
    header.Codigo = L"09663";
    header.NumLinhas = rows;
    header.NumVariaveis = variables;
    header.NumEquacoes = equations;
    header.EquacaoSelecionada = 0;
    // The last variable, counting from zero: 2 for the default of three.
    header.VarDependente = variables - 1;
    header.Calculado = 1;
    return header;
}

std::vector<std::byte> Quidel5TestFile::Build(const Quidel5Header& header, const std::vector<Quidel5Row>& rows)
{
    std::vector<std::byte> bytes = literal_record::Write(HeaderFields(), header, kHeaderSize);
    // The file's length follows this list, not header.NumLinhas: two rows give 144,576 + 2 * 1,880
    // = 148,336 bytes.
    for (const Quidel5Row& row : rows) {
        const std::vector<std::byte> record = literal_record::Write(RowFields(), row, kRowSize);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}
