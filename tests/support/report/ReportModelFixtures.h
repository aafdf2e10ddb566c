#pragma once

#include "document/VariableCatalogue.h"

#include <QString>

#include <filesystem>
#include <memory>

class CAmeldoDoc;
struct dadoModelo;
class CDados_Ameldo;

// The model report's fixtures: Brownlee's stack-loss data (21 rows) as a
// calculated model of six variables in this order: numeric "Ar", "Agua",
// text "Bairro" (classification 8), numeric "Acido", a disabled numeric
// "Idade" and the dependent "Perda" (classification 7, last). One extra row
// at index 2 holds 999 everywhere and is disabled, so 22 rows, 21 considered.
// Decimals: Ar, Agua, Acido 0, Idade 1, Perda 2. Four items to appraise,
// (Ar, Agua, Acido, "Bairro") = (70, 20, 85, "Centro"), (58, 18, 89,
// "Norte"), (80, 27, 89, "Sul") and (85, 20, 85, "Centro"), Idade 20.
// Identification: author "Ana Souza", model "Galpões 2024", date
// "05/03/2024", area 1, typology 6; the default page set-up.
//
// The stored results are R 4.2's lm() fits of stackloss (coefficients,
// t values and 100 (1 - p) of each coefficient):
//   Linear  every code 1: stack.loss ~ Air.Flow + Water.Temp + Acid.Conc.
//           r = r(est) = 0.955812170073536, SQT 2069.2380952381,
//           SQR 178.829961598359, normality (85, 90, 95), 1 outlier
//   Ln      log(stack.loss) ~ log(Air.Flow) + Water.Temp + I(1/Acid.Conc.)
//           r 0.957751063220925, r(est) 0.955713789054839, SQT 5.4816836236974,
//           SQR 0.453405954327579, normality (71, 90, 95), 1 outlier
enum class ReportFit { Linear, Ln };

void FillReportModel(dadoModelo& modelo, CDados_Ameldo& dados, ReportFit fit);

// A calculated model of generated data for wide and long reports: numeric
// regressors "X1" .. "X<numeric - 1>", then text variables "T1" .. "T<text>",
// then the dependent "Y" (last); every variable enabled, every code 1, rows
// of deterministic values without collinearity, the stored coefficients
// those that made Y (plus a small deterministic noise), and items to
// appraise at values inside the sample.
struct GeneratedReport {
    int rows = 30;
    int numeric = 4;  // the dependent variable included
    int text = 1;
    int items = 2;
};
void FillGeneratedReportModel(dadoModelo& modelo, CDados_Ameldo& dados, const GeneratedReport& shape);

// A calculated model of two regressors, one of them two-valued: area 50,
// 60, ..., 120 (code ln), d 0, 1, 0, 1, 1, 0, 0, 1 (code ln, so that its
// value 1 is 0 once transformed), the dependent price 3497, 4471, 4486,
// 5517, 6437, 5908, 6313, 8184 (code ln, last); the stored coefficients and
// deviation those of R's lm() of ln price on ln area and d. No items.
void FillDichotomousReport(dadoModelo& modelo, CDados_Ameldo& dados);

// Fills a document's own record and data set (the data set bound to it).
void FillReportDocument(CAmeldoDoc& doc, ReportFit fit);

// The repository's data/ListaVar.dat.
std::filesystem::path CommittedCatalogue();
// The repository's data/Form/mlc.rtf.
QString CommittedReportTemplate();

// A catalogue that cannot be read.
class UnreadableCatalogue : public VariableCatalogue
{
public:
    std::shared_ptr<CListaVariaveis> open() override { return nullptr; }
};
