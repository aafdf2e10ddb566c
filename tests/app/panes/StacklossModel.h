#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// Readable texts in the test messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '[' << texts.join(QStringLiteral("|")).toStdString() << ']';
}

class CDados_Ameldo;
struct dadoModelo;

// Brownlee's stack-loss data (21 plant days): numeric "Air.Flow",
// "Water.Temp", "Acid.Conc." and the dependent "stack.loss", then the text
// variable "Obs" ("dia 1" .. "dia 21"); all rows considered, two decimals
// shown. The linear regression is calculated with three equations:
// equation 0 carries the published least-squares fit of the full model
// (R = 0.957751063220925, standard error 3.243 in the raw scale, here the
// stored DPReg 0.163312395395627; F = 62.8434037705119 on 3 and 17 df);
// equations 1 and 2 differ only in F (5.0 and 3.0) and their correlations.
void FillStackloss(dadoModelo& modelo, CDados_Ameldo& dados);

// A model with only counts: nv variables of which nvNum numeric, nd rows.
void FillPlainModel(dadoModelo& modelo, CDados_Ameldo& dados, int nv, int nvNum, int nd,
                    const wchar_t* namePrefix);
