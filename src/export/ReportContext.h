#pragma once

#include <Eigen/Core>

#include <string>
#include <vector>

#include "export/ReportWorkbook.h"
#include "modelfile/catalogue/itemLista.h"

class CDados_Ameldo;
struct dadoModelo;

namespace exporting {

// Handles of the main palette, one per style, named as the sheets name them.
struct ReportStyles {
    using StyleRef = ReportWorkbook::StyleRef;
    StyleRef reportPlain = 0;
    StyleRef reportParagraph = 0;
    StyleRef reportTitle = 0;
    StyleRef reportSectionLabel = 0;
    StyleRef reportInfoValue = 0;
    StyleRef reportTableText = 0;
    StyleRef reportCriterionText = 0;
    StyleRef reportRowMark = 0;
    StyleRef reportDataCell = 0;
    StyleRef reportOutputName = 0;
    StyleRef reportHeader = 0;
    StyleRef reportHeaderCentred = 0;
    StyleRef reportBlockHeader = 0;
    StyleRef reportNormalityLabel = 0;
    StyleRef reportValue = 0;
    StyleRef reportColumnHeader = 0;
    StyleRef reportAnovaRow = 0;
    StyleRef reportTableTitle = 0;
    StyleRef reportLabel = 0;
    StyleRef reportOutputNumber = 0;
    StyleRef reportNumber = 0;
    StyleRef reportPercent = 0;
    StyleRef reportInteger = 0;
};

// The report's worksheets in workbook order; the grading sheet is added
// last, once the seven others are filled.
struct ReportSheets {
    using SheetRef = ReportWorkbook::SheetRef;
    SheetRef modelo = 0;
    SheetRef resultados = 0;
    SheetRef variaveis = 0;
    SheetRef dados = 0;
    SheetRef residuos = 0;
    SheetRef aderencia = 0;
    SheetRef estimativas = 0;
    SheetRef grading = 0;
};

// Everything one export shares between its sheet writers. The counts are
// read once from the record before any sheet is written; when the linear
// regression is not calculated Ne and NeSelec are 0 and VarDep and
// PosVarDep are -1, so no writer reads a result table.
struct ReportContext {
    ReportContext(CDados_Ameldo& d, dadoModelo& m) : dados(d), modelo(m) {}

    CDados_Ameldo& dados;
    dadoModelo& modelo;

    int Nv = 0;
    int NvNum = 0;
    int NvConsid = 0;
    int Nd = 0;
    int NdConsid = 0;
    int NdProj = 0;
    bool Calculado = false;
    int Ne = 0;
    int NeSelec = 0;
    int VarDep = -1;
    int PosVarDep = -1;  // the dependent variable among the enabled numeric ones

    ReportWorkbook book;
    ReportSheets sheets;
    ReportStyles styles;

    // From the variable-list catalogue, read anew for each export.
    std::vector<itemLista> areas;
    std::vector<itemLista> tipologias;

    // The estimates of the considered rows in the transformed scale, filled
    // by "Residuos" and read by "Aderência".
    Eigen::VectorXd estimativas;
};

// Reads the working values from the record the data set points to.
void ReadWorkingValues(ReportContext& ctx);

}  // namespace exporting
