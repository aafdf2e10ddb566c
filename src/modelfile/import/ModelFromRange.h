#pragma once

#include "modelfile/import/SelectionCheck.h"
#include "modelfile/import/SheetCells.h"
#include "modelfile/import/TypeCounts.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class CDados_Ameldo;
struct NumberFormat;
struct dadoIdent;
struct dadoModelo;
struct dadoSenha;
struct dadoVariaveis;

// Builds a fresh model on record and data from a checked selection: nv
// variables (numeric by the type counts), nd data rows, one row to evaluate
// and 100 equations, the given area and typology codes, the variables and
// the cell values. data ends bound to record. Returns false, with record and
// data as they were, when the range does not lie inside the cells.
bool BuildModelFromRange(dadoModelo& record, CDados_Ameldo& data, const SheetCells& cells,
                         const TypeCounts& counts, const Selection& selection, int area, int typology,
                         const NumberFormat& format);

// Takes over what the model properties sheet returned. map has one entry
// per variable of the sheet's table: (kind, source variable index); kind 2
// carries the values of a variable of record. An empty map copies the sheet's
// identification and table, or, when the table no longer matches the rows'
// layout, carries variable i to entry i wherever both have the same kind.
// A rebuild gives a model of `equations` equations, the same rows with their
// flags, and no results. The password part is always taken.
// A map that cannot be followed returns false with `error` set and leaves
// record and data untouched.
bool RebuildWithVariableMap(dadoModelo& record, CDados_Ameldo& data, const dadoIdent& ident,
                            const dadoVariaveis& variables, const dadoSenha& password,
                            const std::vector<std::pair<int, int>>& map, int equations, std::string& error);

// The model file name proposed for a spreadsheet: its own extension
// replaced by ".ald"; a name already ending in ".ald" (any case), or
// without an extension, unchanged.
std::filesystem::path ProposeModelPath(const std::filesystem::path& spreadsheet);
