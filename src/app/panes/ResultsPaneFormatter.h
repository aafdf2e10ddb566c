#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>

struct dadoModelo;

// What the three results panes show for one model: every value text and the
// swatch index of the two grade items of the linear-regression pane
// (-1 none, 0 white, 1 .. 4 the grade). Empty texts where the pane shows
// nothing.
struct RlPaneTexts
{
    QString dados;          // "Dados/Considerados "
    QString variaveis;      // "Variáveis/Consideradas"
    QString grausLiberdade; // "Graus de Liberdade"
    QString grauDados;      // first "Grau Fundamentação"
    int grauDadosImagem = -1;
    QStringList correlacaoLista; // entries of "Correlação"
    int correlacaoAtual = -1;    // entry shown, -1 none
    QString correlacao;
    QString determinacao;
    QString r2Ajustado;
    QString fCalculado;
    QString significancia;
    QString grauF; // second "Grau Fundamentação"
    int grauFImagem = -1;
    QString dCalculado;
    QString durbinWatson;
    std::array<QString, 3> normalidade;
    QString desvioPadrao;
    QString outliers;
    QString metodo;
};

// Only the counts are ever filled; the result items stay empty.
struct RnaPaneTexts
{
    QString dados;                 // "Dados "
    QString dadosConsiderados;     // "Dados Considerados"
    QString variaveis;             // "Variáveis"
    QString variaveisConsideradas; // "Variáveis Consideradas"
};

struct RnlPaneTexts
{
    QString dados;
    QString dadosConsiderados;
    QString variaveis;
    QString variaveisConsideradas;
    QString correlacao;
    QString determinacao;
    QString r2Ajustado;
    QString fCalculado;
    QString significancia;
    QString dCalculado;
    QString durbinWatson;
    std::array<QString, 3> normalidade;
    QString desvioPadrao;
    QString outliers;
    QString metodo;
};

// Turns a model record (or none) into the texts of the results panes.
// Numbers are written with the panes' printf conversions and the given
// decimal separator (PrintfNumber); every non-finite number shows "Erro".
//
// Linear regression, selected equation s, k = NvConsid - 1, n = NdConsid:
//   R2 adjusted        1 - (1 - r^2)(n - 1)/(n - NvConsid), for r of the
//                      regression and of the estimate;
//   significance       p = P(F > FCalc[s]) with (NvConsid - 1, n - NvConsid)
//                      degrees of freedom, the complement computed inside the
//                      incomplete beta so that tiny tails keep their digits;
//   grades             GradeByData(k, n, area, typology), GradeByF(p).
// A selected equation outside the tables, or tables shorter than the
// counts, leave the linear results empty rather than read past them.
class ResultsPaneFormatter
{
public:
    explicit ResultsPaneFormatter(QChar decimal) : m_decimal(decimal) {}

    // The user's decimal separator when it is one character, else ",".
    static QChar UserDecimal();

    RlPaneTexts Rl(const dadoModelo* modelo) const;
    RnaPaneTexts Rna(const dadoModelo* modelo) const;
    RnlPaneTexts Rnl(const dadoModelo* modelo) const;

    // "Método de Cálculo" for a linear-regression Calculado value: the
    // twelve-character names of 0 .. 3, empty text otherwise.
    static QString MethodName(int calculado);

private:
    QString Num(double value, const char* conversion) const;
    // "%i - %5.4f / %5.4f"
    QString EquationPair(int equation, double a, double b) const;
    // Verdict and level of the Durbin-Watson test, empty when there is none.
    void DurbinWatson(const dadoModelo& m, QString& verdict, QString& variable) const;

    QChar m_decimal;
};
