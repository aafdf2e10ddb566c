/*
 * Turns a selected block of worksheet cells into a model record with its data rows, and rebuilds
 * such a pair when its variable table changes. Unless the layout is unchanged, the work goes into
 * a local record and local rows, and the caller's objects are touched only once those are
 * complete. In a rebuild, text and numeric variables are handled apart, because their values sit
 * in separate arrays with their own positions. A last function derives the .ald file name.
 */
#include "modelfile/import/ModelFromRange.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/NumberText.h"
#include "core/model/dadoModelo.h"
#include "modelfile/import/SheetModelReaders.h"
#include "core/model/VariableKind.h"

#include <algorithm>
#include <cwctype>
#include <exception>

namespace {

constexpr int kCarried = 2;  // map kind of a variable that comes from the selection
constexpr const char* kInconsistentMap = "A lista de variáveis do modelo é inconsistente; nada foi alterado.";

bool IsText(const dadoVariaveis& v, int index) { return IsTextCode(v.Tipo[index]); }

// Whether the rows built for record can take the sheet's table as it is.
bool SameLayout(const dadoModelo& record, const dadoVariaveis& variables)
{
    // The size test must come first, as the loop indexes both tables by the same i. Only the text
    // or non-text side of each code matters, so a change between two non-text codes still counts
    // as the same layout.
    if (variables.Tipo.size() != record.m_RL.Nv || record.m_Variaveis.Tipo.size() != variables.Tipo.size())
        return false;
    for (int i = 0; i < variables.Tipo.size(); ++i)
        if (IsText(variables, i) != IsText(record.m_Variaveis, i))
            return false;
    return true;
}

}  // namespace

bool BuildModelFromRange(dadoModelo& record, CDados_Ameldo& data, const SheetCells& cells,
                         const TypeCounts& counts, const Selection& selection, int area, int typology,
                         const NumberFormat& format)
{
    const int nv = selection.lastColumn - selection.firstColumn + 1;
    // A names row takes one row away from the data: rows 1 to 10 give nd = 9 with it and 10
    // without.
    const int nd = selection.lastRow - selection.firstRow + (selection.namesRow ? 0 : 1);
    if (nv < 2 || nd < 1 || !cells.Contains(selection.firstRow, selection.firstColumn)
        || !cells.Contains(selection.lastRow, selection.lastColumn) || counts.Columns() < selection.lastColumn)
        return false;
    int nvNum = 0;
    for (int c = selection.firstColumn; c <= selection.lastColumn; ++c)
        nvNum += counts.IsNumeric(c - 1) ? 1 : 0;

    // Built aside and swapped in, so that a failure leaves the caller's objects.
    dadoModelo built;
    // The record starts with one projection row and 100 equations; RebuildWithVariableMap passes
    // its own figures in the same two places.
    built.Initialize(nv, nvNum, nd, 1, 100);
    built.m_Ident.m_AreaConcentracao = area;
    built.m_Ident.m_Tipologia = typology;
    ReadVariables(built, cells, counts, selection.namesRow, selection.firstRow, selection.firstColumn, format);
    CDados_Ameldo rows;
    if (rows.SetModelo(&built, true, true) == 0)
        return false;
    ReadDataRows(rows, cells, selection.namesRow, selection.firstRow, selection.firstColumn, format);

    record.Swap(built);
    data.DeleteRows(true, true);
    data.CopyFrom(rows);
    data.m_pModelo = &record;
    return true;
}

bool RebuildWithVariableMap(dadoModelo& record, CDados_Ameldo& data, const dadoIdent& ident,
                            const dadoVariaveis& variables, const dadoSenha& password,
                            const std::vector<std::pair<int, int>>& map, int equations, std::string& error)
{
    error.clear();
    const int nvNew = static_cast<int>(variables.Tipo.size());
    const int nvOld = record.m_RL.Nv;
    // This is a reference into record, so it must not be read for the old sizes once record.Assign
    // has run.
    const dadoRL& rl = record.m_RL;

    // With no map and equal kinds the existing rows still fit, so only the tables are replaced;
    // data and the Calculado flags stay as they are.
    if (map.empty() && SameLayout(record, variables)) {
        record.m_Ident = ident;
        record.m_Variaveis = variables;
        record.m_Senha = password;
        return true;
    }

    // A copy, because an empty map is filled in below: 3 old and 4 new variables give (2,0),
    // (2,1), (2,2), (1,-1).
    std::vector<std::pair<int, int>> entries = map;
    if (entries.empty()) {
        // The sheet changed the table without saying how: keep every column
        // that still sits at its place with its kind.
        for (int i = 0; i < nvNew; ++i)
            entries.emplace_back(i < nvOld ? kCarried : 1, i < nvOld ? i : -1);
    }
    // These checks carry the unchecked indexing further down: one entry per new variable, as many
    // rows as the record states, and each carried source within 0 to nvOld - 1. Two entries may
    // name the same source; both then receive its values.
    const bool consistent =
        static_cast<int>(entries.size()) == nvNew && static_cast<int>(variables.Nome.size()) == nvNew
        && record.m_Variaveis.Tipo.size() == nvOld && static_cast<int>(data.m_Linhas.size()) == rl.Nd
        && static_cast<int>(data.m_LinhasProj.size()) == rl.NdProj && rl.Nd > 0
        && std::all_of(entries.begin(), entries.end(), [nvOld](const std::pair<int, int>& e) {
               return e.first != kCarried || (e.second >= 0 && e.second < nvOld);
           });
    if (!consistent) {
        error = kInconsistentMap;
        return false;
    }

    try {
        int nvNumNew = 0;
        for (int i = 0; i < nvNew; ++i)
            nvNumNew += IsText(variables, i) ? 0 : 1;
        dadoModelo second;
        second.Initialize(nvNew, nvNumNew, rl.Nd, rl.NdProj, equations);
        second.m_RL.NdConsid = rl.NdConsid;
        second.m_Ident = ident;
        second.m_Variaveis = variables;
        second.m_Senha = password;
        CDados_Ameldo rows;
        if (rows.SetModelo(&second, true, true) == 0) {
            error = kInconsistentMap;
            return false;
        }

        // Position of the next text variable within m_Textos. For kinds number, text, number, text
        // it is 0 at m = 1 and 1 at m = 3.
        int t = 0;
        for (int m = 0; m < nvNew; ++m) {
            const bool text = IsText(variables, m);
            if (entries[static_cast<std::size_t>(m)].first == kCarried) {
                const int source = entries[static_cast<std::size_t>(m)].second;
                if (text) {
                    // Positions come from the old record for reading and from the new layout for
                    // writing. A negative one skips the copy, and the column keeps what SetModelo
                    // gave it.
                    const int from = record.GetTextVarPos(source);
                    if (from >= 0) {
                        const auto f = static_cast<std::size_t>(from);
                        const auto to = static_cast<std::size_t>(t);
                        for (std::size_t r = 0; r < rows.m_Linhas.size(); ++r)
                            rows.m_Linhas[r]->m_Textos.at(to) = data.m_Linhas[r]->m_Textos.at(f);
                        for (std::size_t r = 0; r < rows.m_LinhasProj.size(); ++r)
                            rows.m_LinhasProj[r]->m_Textos.at(to) = data.m_LinhasProj[r]->m_Textos.at(f);
                    }
                } else {
                    const int from = record.GetNumericVarPos(source);
                    const int to = second.GetNumericVarPos(m);
                    if (from >= 0 && to >= 0) {
                        for (std::size_t r = 0; r < rows.m_Linhas.size(); ++r)
                            rows.m_Linhas[r]->m_Valores(to) = data.m_Linhas[r]->m_Valores(from);
                        for (std::size_t r = 0; r < rows.m_LinhasProj.size(); ++r)
                            rows.m_LinhasProj[r]->m_Valores(to) = data.m_LinhasProj[r]->m_Valores(from);
                    }
                }
            }
            // Advances for text variables that are not carried too; otherwise every later text
            // column would land one place too early.
            if (text)
                ++t;
        }
        // These flags belong to a row, not to a variable, so they follow the row index whatever
        // the map says.
        for (std::size_t r = 0; r < rows.m_Linhas.size(); ++r) {
            const dadoLinha& old = *data.m_Linhas[r];
            dadoLinha& row = *rows.m_Linhas[r];
            row.m_bNaoConsiderado = old.m_bNaoConsiderado;
            row.m_bReservaA = old.m_bReservaA;
            row.m_bReservaB = old.m_bReservaB;
            row.m_bMarcado = old.m_bMarcado;
        }

        // Nothing below can fail: the rows move, the record takes the copy.
        data.DeleteRows(true, true);
        record.Assign(std::move(second));
        // The flags are cleared after Assign, which would otherwise bring in the values held by
        // second.
        record.m_RL.Calculado = 0;
        record.m_RNA.Calculado = 0;
        record.m_DEA.Calculado = 0;
        record.m_RNL.Calculado = 0;
        record.m_Senha = password;
        data.CopyFrom(rows);
        // The rows were attached to second, which ends with this block, so data has to refer to
        // the caller's record.
        data.m_pModelo = &record;
    } catch (const std::exception&) {
        // Building and copying only read the caller's objects, so an out-of-range at() or a failed
        // allocation there leaves them intact, as the message says.
        error = kInconsistentMap;
        return false;
    }
    return true;
}

std::filesystem::path ProposeModelPath(const std::filesystem::path& spreadsheet)
{
    std::wstring extension = spreadsheet.extension().wstring();
    if (extension.empty())
        return spreadsheet;
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))); });
    // Compared in lower case, so "X.ALD" comes back with its own spelling, while "dados.xlsx"
    // becomes "dados.ald".
    if (extension == L".ald")
        return spreadsheet;
    std::filesystem::path proposed = spreadsheet;
    proposed.replace_extension(".ald");
    return proposed;
}
