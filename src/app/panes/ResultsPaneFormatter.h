#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>

struct dadoModelo;

// What one results pane shows for one model: every value text, the entries
// of the linear-regression pane's equation list and the swatch index of its
// two grade items (-1 none, 0 white, 1 .. 4 the grade). Each pane fills the
// fields of its own rows; empty texts where it shows nothing.
struct ResultsPaneTexts
{
    QString dados;                 // "Dados/Considerados " (linear), "Dados "
    QString dadosConsiderados;     // "Dados Considerados"
    QString variaveis;             // "Variáveis/Consideradas" (linear), "Variáveis"
    QString variaveisConsideradas; // "Variáveis Consideradas"
    QString grausLiberdade;        // "Graus de Liberdade"
    QString grauDados;             // first "Grau Fundamentação"
    int grauDadosImagem = -1;
    QStringList correlacaoLista;   // entries of the linear "Correlação"
    int correlacaoAtual = -1;      // entry shown, -1 none
    QString correlacao;
    QString determinacao;
    QString r2Ajustado;
    QString fCalculado;
    QString significancia;
    QString grauF;                 // second "Grau Fundamentação"
    int grauFImagem = -1;
    QString dCalculado;
    QString durbinWatson;
    std::array<QString, 3> normalidade;
    QString desvioPadrao;
    QString variancia;             // the network pane's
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

    ResultsPaneTexts Rl(const dadoModelo* modelo) const;
    // Only the counts: what the network pane's results would show is not
    // settled, so they stay empty.
    ResultsPaneTexts Rna(const dadoModelo* modelo) const;
    ResultsPaneTexts Rnl(const dadoModelo* modelo) const;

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
