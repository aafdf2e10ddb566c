// Pastes of hostile size: the grid reads only what it can take from the
// paste point, refuses a copied text beyond its limit with a message, and
// refuses texts a cell of the model file could not hold, naming where.

#include "DataGridFixture.h"

#include "kit/datagrid/AplicarColagem.h"
#include "kit/datagrid/TsvText.h"
#include "support/ScriptedPrompt.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Checks the limited ParseTsv by itself and then pastes through ColarTexto into a grid from
// NovaGrade. There are two degrees of refusal: a text over the total limit is rejected whole and
// ColarTexto returns false, while a single value too long for its cell is skipped, the rest is
// pasted and the result is true. A test that expects a message queues its exact wording before the
// paste and calls VerifyAllConsumed at the end.
class HostilePaste : public PinnedSeparators
{
protected:
    ScopedPrompt m_prompt;
};

// The limited reading keeps the unlimited one's rules for what it reads.
TEST(HostilePasteReading, ReadsAtMostTheLinesAndValuesAskedForWithTheSameRules)
{
    struct Caso
    {
        QString texto;
        qsizetype linhas, colunas;
        TsvLinhas esperado;
    };
    // The column limit cuts a line after that many values, so "a\t\tb" limited to 2 gives "a" and
    // an empty value. A limit of 0 lines gives no lines at all.
    const std::vector<Caso> casos = {
        {" a \tb\t\n c\n", 5, 5, {{"a", "b"}, {"c"}, {}}},
        {" a \tb\t\n c\n", 1, 1, {{"a"}}},
        {"a\t \t", 5, 5, {{"a", ""}}},
        {"a\t\t", 5, 2, {{"a", ""}}},
        {"a\t\tb", 5, 2, {{"a", ""}}},
        {"1\r\n2\r\n3", 2, 5, {{"1"}, {"2"}}},
        {QStringLiteral("1\n2") + QChar(u'\0') + QStringLiteral("\n3"), 5, 5, {{"1"}, {"2"}}},
        {"1\n2", 0, 5, {}},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(ParseTsv(caso.texto, caso.linhas, caso.colunas), caso.esperado) << caso.texto.toStdString();
        // The same result is worked out a second way, by reading everything and cutting it down.
        // The size checks matter: resizing a shorter result would add empty lines, and erasing
        // from beyond the end of a list is undefined.
        TsvLinhas inteiro = ParseTsv(caso.texto);
        if (static_cast<qsizetype>(inteiro.size()) > caso.linhas)
            inteiro.resize(static_cast<std::size_t>(caso.linhas));
        for (QStringList& valores : inteiro)
            if (valores.size() > caso.colunas)
                valores.erase(valores.begin() + caso.colunas, valores.end());
        EXPECT_EQ(ParseTsv(caso.texto, caso.linhas, caso.colunas), inteiro) << caso.texto.toStdString();
    }
}

TEST_F(HostilePaste, TwoHundredThousandLinesFillOnlyTheRowsTheGridHas)
{
    auto grade = NovaGrade();
    QString texto;
    for (int k = 0; k < 200000; ++k)
        texto += QStringLiteral("5\t6\t\t7\t8\t9\n");
    // Pasting at row 2 of four leaves room for two lines. Rows 0 and 1 keep 9 and "x", and the
    // empty third value clears the text in column 3 of the rows below.
    ASSERT_TRUE(grade->ColarTexto(2, 1, texto, false));
    for (int r = 0; r < 4; ++r) {
        EXPECT_DOUBLE_EQ(grade->Modelo().Valor(r, 1).toDouble(), r < 2 ? 9.0 : 5.0);
        EXPECT_DOUBLE_EQ(grade->Modelo().Valor(r, 2).toDouble(), r < 2 ? 9.0 : 6.0);
        EXPECT_EQ(grade->Modelo().Valor(r, 3).toString(), r < 2 ? QStringLiteral("x") : QString());
        EXPECT_DOUBLE_EQ(grade->Modelo().Valor(r, 4).toDouble(), r < 2 ? 9.0 : 7.0);
    }
    EXPECT_EQ(grade->Modelo().LinhaCount(), 4);
    m_prompt->VerifyAllConsumed();
}

TEST_F(HostilePaste, TextBeyondTheLimitIsRefusedWithAMessageAndChangesNothing)
{
    auto grade = NovaGrade();
    QSignalSpy alterado(grade.get(), &CBasicGridCtrl::itemAlterado);
    QString texto(kMaxTextoColagem + 1, u'\n');
    // With a digit in front, a paste that went ahead would turn the 9 in cell (0, 0) into 1, and
    // the check below would see it.
    texto[0] = u'1';
    m_prompt->ExpectMessage(QStringLiteral("O texto copiado passa de 64 MB e não pode ser colado de uma vez. "
                                           "Nenhuma célula foi alterada."),
                            UserPrompt::Answer::Ok);
    EXPECT_FALSE(grade->ColarTexto(0, 0, texto, true));
    EXPECT_EQ(alterado.count(), 0);
    EXPECT_DOUBLE_EQ(grade->Modelo().Valor(0, 0).toDouble(), 9.0);
    m_prompt->VerifyAllConsumed();
}

// 16,384 "é" are 32,768 bytes of UTF-8, one more than a cell holds; 32,767
// "a" are exactly what it holds.
TEST_F(HostilePaste, TextLongerThanACellHoldsIsRefusedNamingRowAndVariable)
{
    auto grade = NovaGrade();
    const QString longo(16384, QChar(0x00E9));
    const QString cabe(32767, u'a');
    // The message names only the first refused cell, with the row counted from 1, so model row 1
    // is "linha 2". Its count covers both long values.
    m_prompt->ExpectMessage(QStringLiteral("O texto colado na linha 2 da variável \"C3\" tem 32768 bytes, mais do "
                                           "que os 32.767 que uma célula pode guardar; 2 célula(s) com texto "
                                           "longo demais não foram alteradas."),
                            UserPrompt::Answer::Ok);
    const QString texto = QStringLiteral("1\t") + longo + QStringLiteral("\t2\n3\t") + longo + QStringLiteral("\n4\t")
                          + cabe;
    // The short values around a refused one are still written: 1 and 2 arrive in columns 2 and 4
    // while column 3 between them keeps "x".
    ASSERT_TRUE(grade->ColarTexto(1, 2, texto, false));
    EXPECT_DOUBLE_EQ(grade->Modelo().Valor(1, 2).toDouble(), 1.0);
    EXPECT_EQ(grade->Modelo().Valor(1, 3).toString(), QStringLiteral("x"));
    EXPECT_DOUBLE_EQ(grade->Modelo().Valor(1, 4).toDouble(), 2.0);
    EXPECT_EQ(grade->Modelo().Valor(2, 3).toString(), QStringLiteral("x"));
    EXPECT_EQ(grade->Modelo().Valor(3, 3).toString(), cabe);
    m_prompt->VerifyAllConsumed();
}

} // namespace
