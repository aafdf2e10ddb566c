// The grid's table model: the one write path for typed text, its kinds of
// cell, and the number reader that refuses instead of storing 0.

#include "DataGridFixture.h"

#include "kit/datagrid/AplicarColagem.h"
#include "core/model/NumberText.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Drives DataTableModel directly, with no widget, through typed text, row changes, setData and
// pasted text. Valor reads back the stored value and Texto the displayed one. Typed text has three
// outcomes: Alterada replaces the value, while Igual and Recusada leave it alone. The expected
// texts use a decimal comma and dot grouping, so they hold only under those separators.
class DataTableModelTest : public PinnedSeparators
{
};

// ParseNumber answers 0 for text it cannot read, so its result alone cannot tell "abc" from a
// typed zero. TryParseNumber must agree with it on readable text and report the refusal
// separately.
TEST_F(DataTableModelTest, TryParseNumberReadsWhatParseNumberReadsAndTellsNothingApart)
{
    struct Caso
    {
        const wchar_t* texto;
        bool lido;
        double valor;
    };
    // A readable start is enough, so "12abc" gives 12, but there must be a digit: "," and "-" are
    // refused while ",5" reads as 0.5.
    const Caso casos[] = {
        {L"1.234,5", true, 1234.5}, {L"R$ 10,5", true, 10.5}, {L"-2e3", true, -2000.0},
        {L" 7 ", true, 7.0},        {L"12abc", true, 12.0},   {L"abc", false, 0.0},
        {L"", false, 0.0},          {L"R$", false, 0.0},      {L",", false, 0.0},
        {L"-", false, 0.0},         {L",5", true, 0.5},
    };
    for (const Caso& caso : casos) {
        // No case yields -99, so a refused text that wrote to the output, even a 0, would be
        // noticed.
        double valor = -99.0;
        EXPECT_EQ(TryParseNumber(caso.texto, L'.', valor), caso.lido) << QString::fromWCharArray(caso.texto).toStdString();
        if (caso.lido) {
            EXPECT_DOUBLE_EQ(valor, caso.valor);
            EXPECT_DOUBLE_EQ(ParseNumber(caso.texto, L'.'), caso.valor);
        } else {
            EXPECT_EQ(valor, -99.0);
            EXPECT_EQ(ParseNumber(caso.texto, L'.'), 0.0);
        }
    }
}

TEST_F(DataTableModelTest, CellTextIsTakenOnlyWhenTheCellCanReadIt)
{
    DataTableModel modelo;
    std::vector<ColunaGrade> colunas(4);
    colunas[0].tipo = ColunaGrade::Tipo::Numero;
    colunas[1].tipo = ColunaGrade::Tipo::Inteiro;
    colunas[2].tipo = ColunaGrade::Tipo::Texto;
    colunas[3].tipo = ColunaGrade::Tipo::Marca;
    modelo.SetColunas(colunas);
    modelo.AdicionarLinha();
    modelo.SetValor(0, 0, 5.0);
    modelo.SetValor(0, 1, 5);
    modelo.SetValor(0, 2, QStringLiteral("x"));

    using E = DataTableModel::Escrita;
    struct Caso
    {
        int coluna;
        const char* texto;
        E escrita;
        QVariant depois;
    };
    // The cases share one row and run in order, each starting from what the previous ones left:
    // the last blank in column 1 finds 12, not 5. Blank text in a number cell is Igual and keeps
    // the value, but in a text cell it is a real change. "5,00" is Igual because it reads as the
    // stored 5, and "-1,5e1" is -1.5 times 10.
    const Caso casos[] = {
        {0, "abc", E::Recusada, 5.0},   {0, "", E::Igual, 5.0},      {0, "  ", E::Igual, 5.0},
        {0, "5,00", E::Igual, 5.0},     {0, "-1,5e1", E::Alterada, -15.0},
        {1, "1,5", E::Recusada, 5},     {1, " 12 ", E::Alterada, 12}, {1, "", E::Igual, 12},
        {2, "", E::Alterada, QString()}, {2, " a b ", E::Alterada, QStringLiteral(" a b ")},
        {3, "SIM", E::Alterada, true},  {3, "sim", E::Igual, true},  {3, "talvez", E::Recusada, true},
        {3, "NÃO", E::Alterada, false},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(modelo.SetCellText(0, caso.coluna, QString::fromUtf8(caso.texto)), caso.escrita)
            << caso.coluna << " '" << caso.texto << "'";
        EXPECT_EQ(modelo.Valor(0, caso.coluna), caso.depois) << caso.coluna << " '" << caso.texto << "'";
    }
    // The column sets no number of decimals, so the stored -15 is shown with the default two.
    EXPECT_EQ(modelo.Texto(0, 0), QStringLiteral("-15,00"));
    EXPECT_EQ(modelo.data(modelo.index(0, 3), Qt::ToolTipRole).toString(), QStringLiteral("Não"));
    EXPECT_EQ(modelo.data(modelo.index(0, 3), Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST_F(DataTableModelTest, NewRowsHoldDefaultCellsAlignedByKind)
{
    DataTableModel modelo;
    std::vector<ColunaGrade> colunas(3);
    colunas[0].tipo = ColunaGrade::Tipo::Inteiro;
    colunas[0].alinhamento = Qt::AlignHCenter;
    colunas[1].tipo = ColunaGrade::Tipo::Numero;
    colunas[1].decimais = 3;
    colunas[2].tipo = ColunaGrade::Tipo::Texto;
    modelo.SetColunas(colunas);
    EXPECT_EQ(modelo.AdicionarLinha(), 0);
    // Inserting at 0 pushes the appended row down to index 1. Position 5 is past the end and is
    // refused, so the count stays at 2.
    EXPECT_TRUE(modelo.InserirLinha(0));
    EXPECT_FALSE(modelo.InserirLinha(5));
    ASSERT_EQ(modelo.LinhaCount(), 2);
    EXPECT_EQ(modelo.Texto(0, 0), QStringLiteral("0"));
    EXPECT_EQ(modelo.Texto(0, 1), QStringLiteral("0,000"));
    EXPECT_EQ(modelo.Texto(0, 2), QString());
    // The explicit centring of the integer column gives 2; the other two set no alignment, and
    // their kind gives 1 for numbers and 0 for text.
    EXPECT_EQ(modelo.Item(0, 0)->m_nAlinhamento, 2);
    EXPECT_EQ(modelo.Item(0, 1)->m_nAlinhamento, 1);
    EXPECT_EQ(modelo.Item(0, 2)->m_nAlinhamento, 0);
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(modelo.Item(1, c)->GetFlags() & CBCGPGridItemEx::kFlagVCenter);
}

TEST_F(DataTableModelTest, ModelTesterStaysSilentThroughEditsInsertsAndRemovals)
{
    {
        // Declared first and so destroyed last, the collector is still alive while the tester and
        // the model are torn down.
        const ModelTesterComplaints queixas;
        DataTableModel modelo;
        // Warning mode makes the tester log a broken model rule instead of failing on the spot. It
        // is attached while the model is empty, so it also watches the filling.
        QAbstractItemModelTester tester(&modelo, QAbstractItemModelTester::FailureReportingMode::Warning);
        PreencherGrade(modelo);
        modelo.InserirLinha(2);
        modelo.SetCellText(0, 3, QStringLiteral("Centro"));
        modelo.setData(modelo.index(1, 1), QStringLiteral("4,5"), Qt::EditRole);
        modelo.RemoverLinha(0);
        modelo.SetCorFundo(0, 0, Qt::yellow);
        modelo.RemoverTodas();
        modelo.SetColunas(ColunasDeTeste());
    }
    EXPECT_TRUE(ModelTesterComplaints::List().isEmpty())
        << ModelTesterComplaints::List().join('\n').toStdString();
}

TEST_F(DataTableModelTest, UserEditsAreAnnouncedOnlyWhenTheValueChanges)
{
    DataTableModel modelo;
    PreencherGrade(modelo);
    QSignalSpy editada(&modelo, &DataTableModel::celulaEditada);
    // The cell already holds 9, so this text is accepted but announces nothing. Only the later "8"
    // emits the signal, which is why the count is 1.
    EXPECT_TRUE(modelo.setData(modelo.index(0, 0), QStringLiteral("9"), Qt::EditRole));
    EXPECT_FALSE(modelo.setData(modelo.index(0, 0), QStringLiteral("nove"), Qt::EditRole));
    EXPECT_TRUE(modelo.setData(modelo.index(0, 0), QStringLiteral("8"), Qt::EditRole));
    EXPECT_EQ(editada.count(), 1);
    modelo.SetReadOnly(true);
    // Read-only mode must stop setData itself, not just clear the editable flag, because code can
    // call setData without asking for the flags.
    EXPECT_FALSE(modelo.setData(modelo.index(0, 0), QStringLiteral("7"), Qt::EditRole));
    EXPECT_FALSE(modelo.flags(modelo.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_DOUBLE_EQ(modelo.Valor(0, 0).toDouble(), 8.0);
}

TEST_F(DataTableModelTest, PasteWithoutAWidgetReportsReachChangesAndRefusals)
{
    DataTableModel modelo;
    PreencherGrade(modelo, [](std::vector<ColunaGrade>& c) { c[1].oculta = true; });
    // The hidden column 1 is skipped, so the values land in columns 0, 2 and 3. "?" is refused at
    // (2, 2), and the 9 for (3, 2) equals what is there, so neither cell is listed as changed. The
    // empty third value clears (3, 3).
    const ResultadoColagem r = AplicarColagem(modelo, 2, 0, ParseTsv(QStringLiteral("1\t?\tSul\n2\t9\t\t")));
    EXPECT_TRUE(r.aplicada);
    EXPECT_EQ(r.ultimaLinha, 3);
    EXPECT_EQ(r.ultimaColuna, 3);
    EXPECT_EQ(r.recusadas, 1);
    EXPECT_EQ(r.alteradas, (std::vector<std::pair<int, int>>{{2, 0}, {2, 3}, {3, 0}, {3, 3}}));
    EXPECT_EQ(modelo.Valor(3, 3).toString(), QString());
    EXPECT_DOUBLE_EQ(modelo.Valor(2, 2).toDouble(), 9.0);
}

TEST_F(DataTableModelTest, TsvLinesAreCutAndTrimmedLikeASpreadsheetsCopy)
{
    // One tab at the end of a line adds no value, and the NUL ends the text, so "d" is never read.
    // The line break before the NUL still opens a third, empty line.
    const TsvLinhas linhas = ParseTsv(QStringLiteral(" a \tb\r\n\t\tc\t\n") + QChar(u'\0') + QStringLiteral("d"));
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0], (QStringList{"a", "b"}));
    EXPECT_EQ(linhas[1], (QStringList{"", "", "c"}));
    EXPECT_TRUE(linhas[2].isEmpty());
    EXPECT_TRUE(ParseTsv(QString()).empty());
}

} // namespace
