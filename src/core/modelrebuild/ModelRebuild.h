#pragma once

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoIdent.h"
#include "core/model/dadoModelo.h"
#include "core/model/dadoSenha.h"
#include "core/model/dadoVariaveis.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What the model property sheet hands back once accepted.
struct PropertySheetResult {
    // One entry per variable of the new table, in its order: kind 2 is a
    // variable that already existed, at `second` in the current table; any
    // other kind a variable added in the sheet. Removed variables have no
    // entry. Empty when the variable list was not edited.
    using VariableEntry = std::pair<std::int32_t, std::int32_t>;

    dadoIdent ident;
    dadoVariaveis variaveis;
    dadoSenha senha;
    std::vector<VariableEntry> lista;
};

// Brings model and data to the sheet's result. An empty list replaces the
// identification and the variable table in place, leaving rows and results
// alone. Otherwise the record and every row are rebuilt to the new table:
// each kept variable's values and texts follow it, row flags and NdConsid
// survive, and every result is cleared (no equations, no dependent
// variable) while the network and DEA settings stay. In both cases the
// password record is replaced.
//
// Returns false with a message in `error` (UTF-8) and model and data
// untouched when the list or the tables do not describe the same model.
bool ApplyModelProperties(dadoModelo& model, CDados_Ameldo& data,
                          const PropertySheetResult& result, std::string& error);

// Binds `dados` to `novo` and gives it fresh rows at the record's shape:
// Nd data rows and NdProj rows to project, zero values, empty texts and
// clear flags; the rows to project are built also when Nd is 0.
void BuildRows(dadoModelo& novo, CDados_Ameldo& dados);

// One cell carried from a position of the old rows to one of the new.
struct CellCopy {
    bool texto = false;
    int origem = 0;
    int destino = 0;
};

// Carries `cells` and the four row flags of every data row of `de` into the
// row of `para` at the same index, and `cells` of every row to project. Both
// sets hold the same row counts; every position of `cells` is inside the
// rows it reads and writes (std::out_of_range for a text position that is not).
void CopyRows(const CDados_Ameldo& de, CDados_Ameldo& para, const std::vector<CellCopy>& cells);

// The message for a list the rebuild cannot use.
extern const char* const kListaVariaveisInconsistente;
