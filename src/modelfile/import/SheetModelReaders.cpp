/*
 * Copies a worksheet range into a model in two passes: first the variable table, then the data
 * rows. The second pass reads the kinds that the first one stored in the record, so ReadVariables
 * has to run before ReadDataRows. Both take their counts from the record and expect its tables and
 * rows to be sized already; they fill entries and do not add any.
 */
#include "modelfile/import/SheetModelReaders.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/NumberText.h"
#include "core/model/dadoModelo.h"
#include "modelfile/import/CellValue.h"
#include "core/model/VariableKind.h"

#include <stdexcept>
#include <string>

namespace {

// The attributes a fresh variable gets, in the order of dadoVariaveis.
struct FreshVariable {
    // The constants below fill these fields by position, so a change of order here must be made in
    // both lists as well.
    int tipo, crescimento, classificacao, continua, decimais, reserva, habilitada, vinculada, unitario,
        largura, transformacao;
};
constexpr FreshVariable kFreshNumeric{1, 0, 1, 1, 2, 120, 1, 0, 0, 120, 0};
constexpr FreshVariable kFreshText{2, 1, 8, 1, 2, -1, 1, 0, 0, -1, 0};

double CellNumber(const CellValue& cell, const NumberFormat& format)
{
    if (const auto* i = std::get_if<std::int32_t>(&cell))
        return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&cell))
        return *d;
    if (const auto* s = std::get_if<std::wstring>(&cell)) {
        // Only one character can be stripped; an empty separator passes the null character
        // instead.
        const wchar_t strip = format.thousands.empty() ? L'\0' : format.thousands.front();
        return ParseNumber(*s, strip);
    }
    // A cell that holds neither a number nor text counts as 0.
    return 0.0;
}

}  // namespace

int ReadVariables(dadoModelo& record, const SheetCells& cells, const TypeCounts& counts, bool namesRow,
                  int firstRow, int firstCol, const NumberFormat& format)
{
    const int nv = record.m_RL.Nv;
    dadoVariaveis& v = record.m_Variaveis;
    if (v.Tipo.size() < nv || static_cast<int>(v.Nome.size()) < nv || static_cast<int>(v.Descricao.size()) < nv)
        throw std::out_of_range("variable table shorter than Nv");
    for (int i = 0; i < nv; ++i) {
        const int column = firstCol + i;  // 1-based worksheet column
        // Worksheet columns count from 1 and type counts from 0, so column 3 looks up count 2.
        const FreshVariable& f = counts.IsNumeric(column - 1) ? kFreshNumeric : kFreshText;
        v.Descricao[static_cast<std::size_t>(i)].clear();
        v.Tipo[i] = f.tipo;
        v.Crescimento[i] = f.crescimento;
        v.Classificacao[i] = f.classificacao;
        v.Continua[i] = f.continua;
        v.Decimais[i] = f.decimais;
        v.Reserva[i] = f.reserva;
        v.Habilitada[i] = f.habilitada;
        v.VarVinculada[i] = f.vinculada;
        v.Unitario[i] = f.unitario;
        v.LarguraColuna[i] = f.largura;
        v.TransformacaoRL[i] = f.transformacao;
        v.Nome[static_cast<std::size_t>(i)] =
            namesRow ? CellText(cells.At(firstRow, column), format) : L"Col " + std::to_wstring(column);
    }
    return nv;
}

int ReadDataRows(CDados_Ameldo& data, const SheetCells& cells, bool namesRow, int firstRow, int firstCol,
                 const NumberFormat& format)
{
    if (data.m_pModelo == nullptr)
        return 0;
    const dadoModelo& record = *data.m_pModelo;
    const int nv = record.m_RL.Nv;
    const int nd = record.m_RL.Nd;
    if (static_cast<int>(data.m_Linhas.size()) < nd || record.m_Variaveis.Tipo.size() < nv)
        throw std::out_of_range("data rows or variable table shorter than the record's counts");
    const int firstDataRow = namesRow ? firstRow + 1 : firstRow;
    for (int r = 0; r < nd; ++r) {
        dadoLinha& linha = *data.m_Linhas[static_cast<std::size_t>(r)];
        // Values and texts are stored apart, each with its own position. Kinds numeric, text,
        // numeric go to m_Valores[0], m_Textos[0] and m_Valores[1].
        int numeric = 0;
        int text = 0;
        for (int k = 0; k < nv; ++k) {
            const CellValue& cell = cells.At(firstDataRow + r, firstCol + k);
            if (IsTextCode(record.m_Variaveis.Tipo[k]))
                linha.m_Textos.at(static_cast<std::size_t>(text++)) = CellText(cell, format);
            else {
                // The bound is tested before the write, as at() does for the texts, so a row sized
                // for fewer numeric variables throws.
                if (numeric >= linha.m_Valores.size())
                    throw std::out_of_range("data row shorter than NvNum");
                linha.m_Valores[numeric++] = CellNumber(cell, format);
            }
        }
    }
    return nd;
}
