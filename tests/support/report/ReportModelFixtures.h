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
// Identification: author "Ana Souza", model "Galpões 2024", date
// "05/03/2024", area 1, typology 6; the default page set-up.
//
// The stored results are R 4.2's lm() fits of stackloss:
//   Linear  every code 1: stack.loss ~ Air.Flow + Water.Temp + Acid.Conc.
//           r = r(est) = 0.955812170073536, SQT 2069.2380952381,
//           SQR 178.829961598359, normality (85, 90, 95), 1 outlier
//   Ln      log(stack.loss) ~ log(Air.Flow) + Water.Temp + I(1/Acid.Conc.)
//           r 0.957751063220925, r(est) 0.955713789054839, SQT 5.4816836236974,
//           SQR 0.453405954327579, normality (71, 90, 95), 1 outlier
enum class ReportFit { Linear, Ln };

void FillReportModel(dadoModelo& modelo, CDados_Ameldo& dados, ReportFit fit);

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
