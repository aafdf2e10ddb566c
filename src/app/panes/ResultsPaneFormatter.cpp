/*
 * Computes the texts and swatch indices of the results panes from a model record, without touching
 * a grid. Each pane method starts from empty texts, writes the counts, and fills in results only
 * where it has a calculated fit to read. The counts come from the linear record m_RL in all three
 * panes, including the non-linear one. Numbers pass through Num, which applies the decimal
 * separator given to the constructor.
 */
#include "app/panes/ResultsPaneFormatter.h"

#include "app/panes/NbrGrading.h"
#include "app/panes/PrintfNumber.h"
#include "core/stats/DurbinWatson.h"
#include "core/stats/StatFunctions.h"
#include "core/model/NumberText.h"
#include "core/model/dadoModelo.h"

#include <cmath>
#include <stdexcept>
#include <string_view>

namespace {

// For the linear fit the positive values also name the method, as MethodName shows.
bool Calculated(int calculado) { return calculado > 0; }

QString Count(int value) { return QString::number(value); }

// CountPair(50, 45) gives "50 / 45".
QString CountPair(int a, int b) { return QStringLiteral("%1 / %2").arg(a).arg(b); }

// The linear results can be read for equation s without leaving a table.
bool LinearTablesFit(const dadoRL& rl)
{
    const Eigen::Index ne = rl.Ne;
    // NeSelec counts from 0, so with Ne = 4 the valid selections are 0 .. 3.
    if (ne < 1 || rl.NeSelec < 0 || rl.NeSelec >= rl.Ne)
        return false;
    // Every equation is listed, not just the selected one, so the tables must cover all Ne
    // entries; longer tables are accepted.
    for (const Eigen::Index size : {rl.CorrReg.size(), rl.CorrEst.size(), rl.FCalc.size(),
                                    rl.DPReg.size(), rl.nOutliers.size()})
        if (size < ne)
            return false;
    // Three bands by row, one equation per column. The Durbin-Watson table is not checked here,
    // since its own method does that and can leave just its two texts empty.
    return rl.Normalidade.rows() >= 3 && rl.Normalidade.cols() >= ne;
}

// Translates a position among the enabled variables into an index in the full name list. A
// position or index out of range gives an empty name instead of an exception reaching the pane.
QString VariableName(const dadoModelo& m, int position)
{
    try {
        const int index = m.GetEnabledVarIndex(position);
        if (index < 0 || static_cast<std::size_t>(index) >= m.m_Variaveis.Nome.size())
            return {};
        return QString::fromStdWString(m.m_Variaveis.Nome[static_cast<std::size_t>(index)]);
    } catch (const std::out_of_range&) {
        return {};
    }
}

}  // namespace

QChar ResultsPaneFormatter::UserDecimal()
{
    const std::wstring decimal = CurrentNumberFormat().decimal;
    // Only a single character fits in a QChar; an empty or longer separator falls back to the
    // comma.
    if (decimal.size() == 1)
        return QChar(static_cast<char16_t>(decimal[0]));
    return QLatin1Char(',');
}

QString ResultsPaneFormatter::MethodName(int calculado)
{
    switch (calculado) {
    case 0:
        return QStringLiteral("            ");
    case 1:
        return QStringLiteral("Geral       ");
    case 2:
        return QStringLiteral("Simplificado");
    case 3:
        return QStringLiteral("Dirigido    ");
    default:
        return {};
    }
}

QString ResultsPaneFormatter::Num(double value, const char* conversion) const
{
    return PrintfNumber(value, conversion, m_decimal);
}

// The equation number is passed counting from 1. With a comma as separator, (2, 0.95, 0.93) gives
// "2 - 0,9500 / 0,9300".
QString ResultsPaneFormatter::EquationPair(int equation, double a, double b) const
{
    return QString::number(equation) + QStringLiteral(" - ") + Num(a, "%5.4f")
           + QStringLiteral(" / ") + Num(b, "%5.4f");
}

void ResultsPaneFormatter::DurbinWatson(const dadoModelo& m, QString& verdict,
                                        QString& variable) const
{
    const dadoRL& rl = m.m_RL;
    const int s = rl.NeSelec;
    // VarDW is a row of the table and a position among the considered variables, so it is checked
    // against both limits. On return the output strings are untouched, which leaves them empty for
    // Rl.
    if (!rl.CalculadoDW || rl.VarDW < 0 || rl.VarDW >= rl.NvConsid || rl.VarDW >= rl.DW.rows()
        || s < 0 || s >= rl.DW.cols())
        return;
    const double d = rl.DW(rl.VarDW, s);
    std::string_view v, level;
    DurbinWatsonTest(d, rl.NdConsid, rl.NvConsid, v, level);
    // String views need not end in a null character, so their sizes are passed along.
    verdict = QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()))
              + QString::fromUtf8(level.data(), static_cast<qsizetype>(level.size()));
    variable = VariableName(m, rl.VarDW);
}

// Works in stages: counts for any model, then the results of the selected equation if the fit is
// calculated and its tables are long enough. Each early return keeps what was already filled.
ResultsPaneTexts ResultsPaneFormatter::Rl(const dadoModelo* modelo) const
{
    ResultsPaneTexts t;
    if (modelo == nullptr)
        return t;
    const dadoModelo& m = *modelo;
    const dadoRL& rl = m.m_RL;
    t.dados = CountPair(rl.Nd, rl.NdConsid);
    t.variaveis = CountPair(rl.NvNum, rl.NvConsid);
    // With 30 rows and 4 variables considered this is 26, the same denominator degrees of freedom
    // used for the F test below.
    t.grausLiberdade = Count(rl.NdConsid - rl.NvConsid);

    if (!Calculated(rl.Calculado)) {
        // White swatches tell that another fit of the model is calculated.
        if (Calculated(m.m_RNA.Calculado) || Calculated(m.m_RNL.Calculado))
            t.grauDadosImagem = t.grauFImagem = 0;
        return t;
    }
    if (!LinearTablesFit(rl))
        return t;

    // One less than the considered variables: NvConsid = 4 gives k = 3.
    const int k = rl.NvConsid - 1;
    const int n = rl.NdConsid;
    const int s = rl.NeSelec;

    const Grau byData = GradeByData(k, n, m.m_Ident.m_AreaConcentracao, m.m_Ident.m_Tipologia);
    t.grauDados = GrauText(byData);
    // The enumerator's number doubles as the swatch index, so renumbering Grau would change the
    // colours shown.
    t.grauDadosImagem = static_cast<int>(byData);

    // Entries are added in equation order, so the entry at position e is equation e and its text
    // starts with e + 1.
    for (int e = 0; e < rl.Ne; ++e)
        t.correlacaoLista.push_back(EquationPair(e + 1, rl.CorrReg(e), rl.CorrEst(e)));
    t.correlacaoAtual = s;
    // Indexing is safe because LinearTablesFit has confirmed that s is below Ne.
    t.correlacao = t.correlacaoLista[s];

    const double rReg = rl.CorrReg(s);
    const double rEst = rl.CorrEst(s);
    t.determinacao = EquationPair(s + 1, rReg * rReg, rEst * rEst);
    // For n = 30, NvConsid = 4 and r = 0.9 the ratio is 29/26 = 1.1154, and the adjusted value is
    // 1 - 0.19 * 1.1154 = 0.7881. The casts avoid integer division; with n equal to NvConsid the
    // result is not finite and reads "Erro".
    const double ratio = static_cast<double>(n - 1) / static_cast<double>(n - rl.NvConsid);
    t.r2Ajustado = EquationPair(s + 1, 1.0 - (1.0 - rReg * rReg) * ratio,
                                1.0 - (1.0 - rEst * rEst) * ratio);

    const double f = rl.FCalc(s);
    t.fCalculado = Num(f, "%-9.4G");
    const double p = FisherUpperTail(f, rl.NvConsid - 1, n - rl.NvConsid);
    // The same probability is shown twice: p = 0.0123 reads 1,23% and then 0,01230 in brackets.
    const QString percent = Num(100.0 * p, "%5.2f");
    const QString fraction = Num(p, "%3.5f");
    // Without this test a non-finite p would read "Erro%(Erro)", since each part is formatted
    // separately.
    t.significancia = std::isfinite(p)
                          ? percent + QStringLiteral("%(") + fraction + QStringLiteral(")")
                          : QStringLiteral("Erro");
    const Grau byF = GradeByF(p);
    t.grauF = GrauText(byF);
    t.grauFImagem = static_cast<int>(byF);

    t.desvioPadrao = Num(rl.DPReg(s), "%-9.5G");
    DurbinWatson(m, t.dCalculado, t.durbinWatson);

    // The bracketed levels follow the rows of Normalidade and the order of the pane's three
    // captions. The integer conversion drops decimals, so 67.9 shows as 67%.
    static const char* const levels[3] = {" [68%]", " [90%]", " [95%]"};
    for (int i = 0; i < 3; ++i)
        t.normalidade[static_cast<std::size_t>(i)] =
            Num(rl.Normalidade(i, s), "%3.2d") + QStringLiteral("%") + QString::fromLatin1(levels[i]);

    // The share is taken over the considered rows: 3 outliers in 60 rows give 5,00%.
    const int outliers = rl.nOutliers(s);
    t.outliers = Num(outliers, "%-4.1d") + QStringLiteral(" (")
                 + Num(100.0 * outliers / static_cast<double>(n), "%5.2f") + QStringLiteral("%)");
    t.metodo = MethodName(rl.Calculado);
    return t;
}

ResultsPaneTexts ResultsPaneFormatter::Rna(const dadoModelo* modelo) const
{
    ResultsPaneTexts t;
    if (modelo == nullptr)
        return t;
    const dadoRL& rl = modelo->m_RL;
    t.dados = Count(rl.Nd);
    t.dadosConsiderados = Count(rl.NdConsid);
    t.variaveis = Count(rl.NvNum);
    t.variaveisConsideradas = Count(rl.NvConsid);
    return t;
}

// Unlike the linear pane it shows single values without an equation number, and it sets no
// swatches or grades.
ResultsPaneTexts ResultsPaneFormatter::Rnl(const dadoModelo* modelo) const
{
    ResultsPaneTexts t;
    if (modelo == nullptr)
        return t;
    const dadoRL& rl = modelo->m_RL;
    const dadoRNL& nl = modelo->m_RNL;
    t.dados = Count(rl.Nd);
    t.dadosConsiderados = Count(rl.NdConsid);
    t.variaveis = Count(rl.NvNum);
    t.variaveisConsideradas = Count(rl.NvConsid);
    if (!Calculated(nl.Calculado))
        return t;

    t.correlacao = Num(nl.r2, "%5.4f");
    // The stored coefficient is shown as the correlation and squared here: 0.9 gives 0,8100. The
    // adjusted value is taken from the record as it stands.
    t.determinacao = Num(nl.r2 * nl.r2, "%5.4f");
    t.r2Ajustado = Num(nl.r2Ajust, "%5.4f");
    t.fCalculado = Num(nl.f, "%-9.4G");
    // Uses the degrees of freedom of the linear record's counts, and shows a plain fraction rather
    // than a percentage.
    t.significancia =
        Num(FisherUpperTail(nl.f, rl.NvConsid - 1, rl.NdConsid - rl.NvConsid), "%3.2f");
    t.desvioPadrao = Num(nl.DP, "%-9.5G");
    // The record keeps no Durbin-Watson test of the non-linear fit: both
    // of its items stay empty.
    if (nl.Res.size() >= 3)
        for (int i = 0; i < 3; ++i)
            t.normalidade[static_cast<std::size_t>(i)] = Num(nl.Res(i), "%3.2d") + QStringLiteral("%");
    // The count has one decimal here, so 3 reads 3,0; a zero row count makes the share non-finite
    // and it reads "Erro".
    t.outliers = Num(nl.Outliers, "%-4.1f") + QStringLiteral(" (")
                 + Num(100.0 * nl.Outliers / static_cast<double>(rl.NdConsid), "%5.2f")
                 + QStringLiteral("%)");
    t.metodo = QStringLiteral("Levenberg Marquardt");
    return t;
}
