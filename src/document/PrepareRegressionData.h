#pragma once

class CDados_Ameldo;
struct dadoModelo;

// Moves the dependent variable (VarDep) to the last place of the model, as
// the regression search expects it: in every column of the variable table,
// in the values of every data row and in the first NvNum values of every row
// to project (the extra values of a row to project stay where they are).
// Afterwards VarDep is Nv - 1 and the moved entry has Tipo 1 (numeric),
// Classificacao 7 (dependent) and its VarVinculada, when it pointed past the
// dependent variable's old place, one lower to follow the shift.
//
// Nothing else changes: the counts, the other entries' VarVinculada, the rows'
// other members and every stored result keep their values and their order.
// With VarDep -1 or already last nothing changes at all (not even Tipo or
// Classificacao) and the result is true.
//
// Returns false and changes nothing when the model is not consistent enough
// to be reordered safely: a negative count, VarDep outside -1 .. Nv - 1 or
// naming a text variable, a table whose numeric variables are not NvNum, a
// column of the variable table without exactly Nv entries, fewer than Nd data rows
// or NdProj rows to project (or a missing one among them), or one of those
// rows holding fewer than NvNum values.
//
// data's rows are those of model (the data set's own record is not read).
bool PrepareRegressionData(dadoModelo& model, CDados_Ameldo& data);
