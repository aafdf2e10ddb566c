#pragma once

#include "core/dataedit/GradeLinhasAvaliacao.h"
#include "core/dataedit/GradeObservacoes.h"
#include "core/dataedit/LayoutVariaveis.h"

class CDados_Ameldo;
struct dadoModelo;

// The write-back of the data windows' grids into a model, on plain records.
// Each write checks first and touches nothing unless it returns Gravado.
enum class StatusGravacao {
    Gravado,
    // The model's variables are no longer those the grid was built with
    // (count, order, names or kinds), or a row lacks cells.
    LayoutDiferente,
    // The data object is not bound to this record.
    SemModelo,
};

// The observations: every row of the model is replaced by the grid's rows,
// in grid order (Nd = NdConsid = n before the flags are applied): values
// split by `Tipo`, the enabled check (false disables, true enables, absent
// leaves the fresh row considered), the mark (a marked row is left out), and
// each variable's `LarguraColuna` from its column width. A row whose checks
// were not edited takes the flags its model row holds now; a row loaded
// from the model keeps its per-equation values and reserved flags.
StatusGravacao GravarObservacoes(const GradeObservacoes& grade, const LayoutVariaveis& layoutGrade,
                                 dadoModelo& modelo, CDados_Ameldo& dados);

// The rows to evaluate: NdProj = the grid's row count, whatever Nd is, each
// row fresh and filled by `Tipo` from the first Nv - colunasIgnoradasNoFim
// variables; the last colunasIgnoradasNoFim variables keep 0 or "".
StatusGravacao GravarLinhasAvaliacao(const GradeLinhasAvaliacao& grade, int colunasIgnoradasNoFim,
                                     const LayoutVariaveis& layoutGrade, dadoModelo& modelo,
                                     CDados_Ameldo& dados);

// Every fit of the model becomes invalid: the calculated states of the
// linear regression, the network, DEA and the non-linear regression and the
// non-linear fit's flag after its integers. The search options are the
// user's and stay as chosen (method, transformations, "Seleção do Modelo",
// the number of equations kept): the next calculation runs as the user set
// it.
void InvalidarAjustes(dadoModelo& modelo);
