#pragma once

#include "core/model/NumberText.h"

#include <array>
#include <string>

class CDados_Ameldo;
struct dadoModelo;

// Columns of the variables list, in display order.
enum VariableColumn {
    COL_HABILITAR = 0,
    COL_TIPO,
    COL_NOME,
    COL_TRANSF,
    COL_ELASTICIDADE,
    COL_T,
    COL_SIG,
    COL_GRAU,
    COL_COEF_RL,
    COL_COEF_RNL,
    COL_MEDIA,
    COL_MINIMO,
    COL_MAXIMO,
    VARIABLE_COLUMN_COUNT
};

// Indices into the variables view's icon strip.
enum VariableIcon {
    ICON_NONE = -1,
    ICON_HEADER_TIPO = 8,
    ICON_HEADER_NOME = 9,
    ICON_HEADER_HABILITAR = 11,
    ICON_HEADER_GRAU = 15,
    ICON_GRAU_I = 17,   // significance above 30 %
    ICON_GRAU_II = 18,  // above 20 %
    ICON_GRAU_III = 19, // above 10 %
    ICON_GRAU_IV = 20,  // 10 % or less
    VARIABLE_ICON_COUNT = 22
};

// Everything one row of the variables list shows for one variable. Texts of
// the icon and check columns (0, 1, 7) stay empty.
struct VariableRow {
    int var = -1;          // table index of the variable
    bool enabled = false;  // Habilitada non-zero
    int typeIcon = ICON_NONE;
    int gradeIcon = ICON_NONE;
    double sig = 0.0;      // significance in percent; 0 without statistics
    std::wstring preview;  // the variable's description
    std::array<std::wstring, VARIABLE_COLUMN_COUNT> texts;
};

// Builds the row of numeric variable var of model m, reading the mean,
// minimum and maximum from d (built by BuildDataMatrix when d holds no
// statistics of the enabled variables). Numbers use format: columns 5, 10 to
// 12 two decimals, 4 and 6 two decimals and "%", the coefficients and the
// power exponents as the C library's "%f" and "%3.2f" with the decimal point
// replaced by the format's decimal text. Statistics appear only for an
// enabled numeric variable of a calculated linear regression whose tables
// hold what is read; otherwise their cells stay empty.
// Throws std::out_of_range when var is outside the variable table.
VariableRow FillVariableRecord(const dadoModelo& m, CDados_Ameldo& d, int var,
                               const NumberFormat& format);

// Grade mark of a significance in percent.
int GradeIcon(double sig);

// True when every per-variable table of m holds Nv entries, so that the
// variables list can be built; a shorter table gives no rows at all.
bool VariableTablesComplete(const dadoModelo& m);

// Stores the enabled state of variable var when it differs from the model's
// and then voids every fit and recounts NvConsid. Returns whether anything
// changed; a variable outside the table or of text type changes nothing.
bool SetVariableEnabled(dadoModelo& m, int var, bool enabled);
