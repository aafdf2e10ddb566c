/*
 * Converts between the network record and the texts of the training dialog. OpenTrainingOptions
 * turns the record into texts and control states, correcting some fields on the way;
 * CheckTrainingOptions parses the edited texts through the two Read functions and stops at the
 * first refused field. Of the accepted numbers only the learning rate is written to the record;
 * the others go back in the result for the caller to use.
 */
#include "document/rna/TrainingOptions.h"

#include "core/model/NumberText.h"
#include "core/model/dadoRNA.h"

#include <cwchar>
#include <limits>

double ReadEditNumber(const std::wstring& text)
{
    const std::wstring& thousands = CurrentNumberFormat().thousands;
    // Only the first character of the separator is used; L'\0' stands for none.
    return ParseNumber(text, thousands.empty() ? L'\0' : thousands[0]);
}

// Reads a leading integer and ignores what follows: " -12abc" gives -12, "abc" gives 0.
int ReadEditInteger(const std::wstring& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        negative = text[i++] == L'-';
    long long v = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        v = v * 10 + (text[i] - L'0');
        // Testing after each digit keeps v far from overflowing, however long the text.
        // 99999999999 gives the largest int, with a minus sign the smallest.
        if (v > std::numeric_limits<int>::max())
            return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return static_cast<int>(negative ? -v : v);
}

TrainingOptionsOpening OpenTrainingOptions(dadoRNA& rna, const NumberFormat& format)
{
    TrainingOptionsOpening o;
    // A count outside the range becomes 5, not the nearest bound: 101 gives 5, not 100.
    if (rna.NEUROh < 2 || rna.NEUROh > 100)
        rna.NEUROh = 5;
    o.rate = FormatEditNumber(rna.FatorConv, format);
    o.tolerance = FormatEditNumber(rna.toler, format);
    o.epochs = std::to_wstring(rna.k);
    o.momentum = FormatEditNumber(rna.Momentum_RNA, format);
    o.hidden = std::to_wstring(rna.NEUROh);
    // A trained network starts from its stored weights, so its hidden count is locked to keep
    // their shape. An untrained one has only the random start.
    const bool trained = rna.Calculado != 0;
    o.randomChecked = !trained;
    o.randomEnabled = trained;
    o.hiddenEnabled = !trained;
    rna.Aleatoria = trained ? 0 : 1;
    o.linearOutput = rna.m_bRNA_linear_S != 0;
    // An unknown funcao or metodo is shown as 1, but the record keeps its value.
    o.funcao = (rna.funcao >= 1 && rna.funcao <= 3) ? rna.funcao : 1;
    o.metodo = (rna.metodo >= 1 && rna.metodo <= 6) ? rna.metodo : 1;
    // Training on invented envelope samples cannot be explained: the data
    // source is always the considered rows.
    rna.m_bRNA_DEA = 0;
    return o;
}

TrainingOptionCheck CheckTrainingOptions(const TrainingOptionTexts& texts, dadoRNA& rna)
{
    TrainingOptionCheck c;
    auto refuse = [&c](TrainingOptionField f, const char* message) {
        c.refused = f;
        c.message = QString::fromUtf8(message);
        return c;
    };
    c.rate = ReadEditNumber(texts.rate);
    // The negated form also refuses NaN, for which both comparisons are false.
    if (!(c.rate >= 1e-8 && c.rate <= 100.0))
        return refuse(TrainingOptionField::Rate,
                      "O valor deve estar compreendido entre 0.0000001 e 100!");
    rna.FatorConv = c.rate;
    c.tolerance = ReadEditNumber(texts.tolerance);
    if (!(c.tolerance < 1.0))
        return refuse(TrainingOptionField::Tolerance, "O valor deve ser inferior a 1!");
    c.epochs = ReadEditInteger(texts.epochs);
    // A text without digits reads as 0 and is refused here.
    if (c.epochs < 1)
        return refuse(TrainingOptionField::Epochs, "O número de épocas deve ser superior a 1!");
    c.momentum = ReadEditNumber(texts.momentum);
    if (!(c.momentum <= 10.0))
        return refuse(TrainingOptionField::Momentum,
                      "O valor deve estar compreendido entre 0 e 1! ");
    c.hidden = ReadEditInteger(texts.hidden);
    if (c.hidden < 2 || c.hidden > 100)
        return refuse(TrainingOptionField::Hidden,
                      "Número de neurônios deve estar entre 2 a 4 vezes o número de variáveis "
                      "de entrada!");
    return c;
}
