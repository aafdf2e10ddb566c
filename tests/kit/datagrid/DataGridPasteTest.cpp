// Pasting blocks of tab-separated cells and copying them back out: every
// cell outside the written block keeps its value; cells that cannot read
// their text keep theirs too and are counted.

#include "DataGridFixture.h"

#include "kit/GridCellsMime.h"
#include "support/ScriptedPrompt.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>

namespace {

using Celula = std::pair<int, int>;
using Ajuste = std::function<void(std::vector<ColunaGrade>&)>;

// Every cell of the grid against the starting values with the expected
// changes laid over them.
void ConferirGrade(const DataTableModel& modelo, const std::map<Celula, QVariant>& esperado,
                   int linhas = 4)
{
    // Stops before any cell is read if the row count is wrong. The ASSERT ends this helper, not
    // the test that called it.
    ASSERT_EQ(modelo.LinhaCount(), linhas);
    for (int r = 0; r < linhas; ++r)
        for (int c = 0; c < 5; ++c) {
            // A cell missing from esperado must still hold its starting value, so an empty map
            // asserts that nothing was written at all.
            const auto achado = esperado.find({r, c});
            const QVariant valor = achado != esperado.end() ? achado->second : ValorInicial(c);
            if (c == 3)
                EXPECT_EQ(modelo.Valor(r, c).toString(), valor.toString()) << r << "," << c;
            else
                EXPECT_DOUBLE_EQ(modelo.Valor(r, c).toDouble(), valor.toDouble()) << r << "," << c;
        }
}

// One paste: the grid's set-up, the text and its starting cell, then the result to expect.
struct CasoColagem
{
    const char* nome;
    Ajuste ajuste;
    int colunaOculta;   // -1 none
    bool somenteLeitura;
    QString texto;
    int linha, coluna;
    // What ColarTexto must return; false goes with an unchanged grid.
    bool aceita;
    // Lists only the cells that change; ConferirGrade fills in the rest.
    std::map<Celula, QVariant> esperado;
    // Counts cells whose value changed, not values in the text: "\t8" holds two values but gives
    // one notification.
    int avisos;          // notifications
    int recusadas;       // the warning's count, 0 no warning
    // Compared only for accepted pastes. It may cover cells that kept their value, such as a
    // refused one.
    QRect bloco;         // selected block: x = column, y = row
};

Ajuste NaoEditavel(int coluna)
{
    // Captures the column by value because the function runs later, inside NovaGrade, before the
    // columns are handed to the model.
    return [coluna](std::vector<ColunaGrade>& colunas) { colunas[coluna].editavel = false; };
}

// The cases fix how values are matched to cells. A hidden column uses up no value: with column 1
// hidden, "1\t2" goes to columns 0 and 2. A column that cannot be edited does use one up: with
// column 2 locked, "1\t2\t3" from column 1 writes 1, drops 2 and puts "3" in column 3. An empty
// value clears a text cell but leaves a number alone.
std::vector<CasoColagem> Casos()
{
    // A blank line uses up its row, so "1\n\n3" writes rows 0 and 2 and the block spans three
    // rows. Rows beyond the last are dropped, not appended: six lines from row 1 write three.
    // QRect built from two points includes both corners.
    return {
        {"DuasLinhasCrlf", {}, -1, false, "1\t2\r\n3\t4\r\n", 0, 0, true,
         {{{0, 0}, 1.0}, {{0, 1}, 2.0}, {{1, 0}, 3.0}, {{1, 1}, 4.0}}, 4, 0, QRect(QPoint(0, 0), QPoint(1, 1))},
        {"ValorVazioEntreTabs", {}, -1, false, "5\t\t7", 0, 2, true,
         {{{0, 2}, 5.0}, {{0, 3}, QString()}, {{0, 4}, 7.0}}, 3, 0, QRect(QPoint(2, 0), QPoint(4, 0))},
        {"VazioNaoMudaNumero", {}, -1, false, "\t8", 0, 0, true,
         {{{0, 1}, 8.0}}, 1, 0, QRect(QPoint(0, 0), QPoint(1, 0))},
        {"TabFinalNaoCola", {}, -1, false, "8\t", 0, 0, true,
         {{{0, 0}, 8.0}}, 1, 0, QRect(QPoint(0, 0), QPoint(0, 0))},
        {"LinhaVaziaGastaSuaLinha", {}, -1, false, "1\n\n3", 0, 0, true,
         {{{0, 0}, 1.0}, {{2, 0}, 3.0}}, 2, 0, QRect(QPoint(0, 0), QPoint(0, 2))},
        {"ColunaOcultaPulada", {}, 1, false, "1\t2\n3\t4", 0, 0, true,
         {{{0, 0}, 1.0}, {{0, 2}, 2.0}, {{1, 0}, 3.0}, {{1, 2}, 4.0}}, 4, 0, QRect(QPoint(0, 0), QPoint(2, 1))},
        {"InicioSomenteLeitura", NaoEditavel(0), -1, false, "1\t2", 0, 0, false, {}, 0, 0, QRect()},
        {"ColunaNaoEditavelGastaValor", NaoEditavel(2), -1, false, "1\t2\t3", 0, 1, true,
         {{{0, 1}, 1.0}, {{0, 3}, QStringLiteral("3")}}, 2, 0, QRect(QPoint(1, 0), QPoint(3, 0))},
        {"LinhasAlemDoFimDescartadas", {}, -1, false, "1\n2\n3\n4\n5\n6", 1, 0, true,
         {{{1, 0}, 1.0}, {{2, 0}, 2.0}, {{3, 0}, 3.0}}, 3, 0, QRect(QPoint(0, 1), QPoint(0, 3))},
        {"ValoresAlemDaUltimaColuna", {}, -1, false, "1\t2\t3", 2, 3, true,
         {{{2, 3}, QStringLiteral("1")}, {{2, 4}, 2.0}}, 2, 0, QRect(QPoint(3, 2), QPoint(4, 2))},
        {"MoedaAcentoETextoRecusado", {}, -1, false, QStringLiteral("R$ 1.234,56\tCentro\tabc"), 0, 2, true,
         {{{0, 2}, 1234.56}, {{0, 3}, QStringLiteral("Centro")}}, 2, 1, QRect(QPoint(2, 0), QPoint(4, 0))},
        {"AcentosChegamInteiros", {}, -1, false, QStringLiteral("São João\r\nCoração"), 1, 3, true,
         {{{1, 3}, QStringLiteral("São João")}, {{2, 3}, QStringLiteral("Coração")}}, 2, 0,
         QRect(QPoint(3, 1), QPoint(3, 2))},
        {"GradeSomenteLeitura", {}, -1, true, "1\t2", 0, 0, false, {}, 0, 0, QRect()},
        {"TextoSemValor", {}, -1, false, "\n\r\n", 0, 0, false, {}, 0, 0, QRect()},
    };
}

class DataGridPasteTable : public PinnedSeparators, public ::testing::WithParamInterface<CasoColagem>
{
};

TEST_P(DataGridPasteTable, WritesTheBlockAndNothingElse)
{
    const CasoColagem& caso = GetParam();
    ScopedPrompt prompt;
    // The warning is scripted only where a text is refused; "abc" in the numeric column 4 is the
    // one such case.
    if (caso.recusadas > 0)
        prompt->ExpectMessage(QStringLiteral("%1 célula(s) com texto não numérico não foram alteradas.")
                                  .arg(caso.recusadas),
                              UserPrompt::Answer::Ok);
    auto grade = NovaGrade(caso.ajuste);
    if (caso.colunaOculta >= 0)
        grade->setColumnHidden(caso.colunaOculta, true);
    // Set after NovaGrade has written the starting values, so it affects the paste alone.
    grade->Modelo().SetReadOnly(caso.somenteLeitura);
    // Created after the grid is filled, so the starting writes are not counted.
    QSignalSpy alterado(grade.get(), &CBasicGridCtrl::itemAlterado);

    EXPECT_EQ(grade->ColarTexto(caso.linha, caso.coluna, caso.texto, true), caso.aceita);

    ConferirGrade(grade->Modelo(), caso.esperado);
    EXPECT_EQ(alterado.count(), caso.avisos);
    if (caso.aceita) {
        // Joins the selected cells into one bounding box, x for columns and y for rows. An empty
        // QRect adds nothing to the union, so it can serve as the start.
        QRect selecionado;
        for (const QModelIndex& i : grade->selectionModel()->selectedIndexes())
            selecionado |= QRect(i.column(), i.row(), 1, 1);
        EXPECT_EQ(selecionado, caso.bloco);
    }
    prompt->VerifyAllConsumed();
}

INSTANTIATE_TEST_SUITE_P(Paste, DataGridPasteTable, ::testing::ValuesIn(Casos()),
                         [](const ::testing::TestParamInfo<CasoColagem>& info) { return info.param.nome; });

class DataGridPaste : public PinnedSeparators
{
protected:
    ScopedPrompt m_prompt;
};

TEST_F(DataGridPaste, TheSameBlockTwiceIsAnnouncedOnlyTheFirstTime)
{
    auto grade = NovaGrade();
    QSignalSpy alterado(grade.get(), &CBasicGridCtrl::itemAlterado);
    const QString bloco = QStringLiteral("1\t2\tNorte\n3,5\t4\tSul");
    ASSERT_TRUE(grade->ColarTexto(1, 1, bloco, true));
    // All six cells differ from the starting 9.0 and "x", so each one counts.
    EXPECT_EQ(alterado.count(), 6);
    alterado.clear();
    // Still accepted although every cell already holds its value: the result tells that the block
    // was pasted, not that something changed.
    ASSERT_TRUE(grade->ColarTexto(1, 1, bloco, true));
    EXPECT_EQ(alterado.count(), 0);
}

TEST_F(DataGridPaste, PasteCommandAsksBeforeReplacingASelectionAndStartsAtItsTopLeft)
{
    auto grade = NovaGrade();
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2"));
    QSignalSpy alterado(grade.get(), &CBasicGridCtrl::itemAlterado);
    // Two ranges: the start is the smallest row and column over both, a
    // cell that lies in neither.
    auto* selecao = grade->selectionModel();
    selecao->select(QItemSelection(grade->Modelo().index(1, 1), grade->Modelo().index(2, 2)),
                    QItemSelectionModel::ClearAndSelect);
    selecao->select(QItemSelection(grade->Modelo().index(3, 0), grade->Modelo().index(3, 0)),
                    QItemSelectionModel::Select);

    // Answering No must leave both the cells and the notifications untouched.
    m_prompt->ExpectMessage(QStringLiteral("Deseja substituir o conteúdo das células?"), UserPrompt::Answer::No);
    grade->Colar();
    ConferirGrade(grade->Modelo(), {});
    EXPECT_EQ(alterado.count(), 0);

    // Builds the same two ranges again, so that the second attempt differs from the first only in
    // the answer.
    selecao->select(QItemSelection(grade->Modelo().index(1, 1), grade->Modelo().index(2, 2)),
                    QItemSelectionModel::ClearAndSelect);
    selecao->select(QItemSelection(grade->Modelo().index(3, 0), grade->Modelo().index(3, 0)),
                    QItemSelectionModel::Select);
    m_prompt->ExpectMessage(QStringLiteral("Deseja substituir o conteúdo das células?"), UserPrompt::Answer::Yes);
    grade->Colar();
    // The smallest row is 1 and the smallest column 0, so the two values land in (1,0) and (1,1).
    // The other selected cells keep their values, as the clipboard text sets the size of the
    // block.
    ConferirGrade(grade->Modelo(), {{{1, 0}, 1.0}, {{1, 1}, 2.0}});
    EXPECT_EQ(alterado.count(), 2);
    m_prompt->VerifyAllConsumed();
}

TEST_F(DataGridPaste, ReadOnlyGridPastesNothingAndAsksNothing)
{
    auto grade = NovaGrade();
    // The clipboard has text and a cell is current, so the read-only state is the one thing here
    // that stops the paste.
    grade->Modelo().SetReadOnly(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("1"));
    grade->SelecionarCelula(0, 0);
    grade->Colar();
    ConferirGrade(grade->Modelo(), {});
    m_prompt->VerifyAllConsumed();
}

TEST_F(DataGridPaste, PasteWhileEditingGoesIntoTheEditor)
{
    auto grade = NovaGrade();
    QSignalSpy alterado(grade.get(), &CBasicGridCtrl::itemAlterado);
    QLineEdit* editor = AbrirEditor(*grade, 0, 3, QStringLiteral("ab"), 1);
    ASSERT_NE(editor, nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("xyz"));
    grade->Colar();
    EXPECT_EQ(grade->EditorAberto(), editor);
    // The caret stood after the "a", so the clipboard text goes in there and the "b" moves behind
    // it.
    EXPECT_EQ(editor->text(), QStringLiteral("axyzb"));
    // The new text is still only in the editor; the model changes when the edit is committed.
    ConferirGrade(grade->Modelo(), {});
    EXPECT_EQ(alterado.count(), 0);
    m_prompt->VerifyAllConsumed();
}

TEST_F(DataGridPaste, CopyLeavesHiddenColumnsOutAndPastesBackIntoAnotherGrid)
{
    auto origem = NovaGrade();
    DataTableModel& modelo = origem->Modelo();
    // 3.456 has more decimals than its column shows, which tells a copy of the shown text from a
    // copy of the stored value.
    const QVariant linha0[] = {1.0, 2.0, 3.456, QStringLiteral("Centro"), 4.0};
    for (int c = 0; c < 5; ++c)
        modelo.SetValor(0, c, linha0[c]);
    origem->setColumnHidden(1, true);
    origem->selectionModel()->select(QItemSelection(modelo.index(0, 0), modelo.index(0, 4)),
                                     QItemSelectionModel::ClearAndSelect);
    origem->Copiar();

    const QMimeData* copiado = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copiado, nullptr);
    // The selection spans column 1, but its 2.0 is left out because the column is hidden. 3.456 is
    // copied as shown, "3,46", so pasting it back gives 3.46.
    EXPECT_EQ(copiado->text(), QStringLiteral("1,00\t3,46\tCentro\t4,00"));
    EXPECT_TRUE(copiado->hasFormat(GridCellsMime::kMimeType));

    auto destino = NovaGrade();
    // Hides the same column, so that the four values find their places again. With column 1
    // visible, "3,46" would land there and "Centro" in a numeric column.
    destino->setColumnHidden(1, true);
    ASSERT_TRUE(destino->ColarTexto(2, 0, copiado->text(), true));
    ConferirGrade(destino->Modelo(),
                  {{{2, 0}, 1.0}, {{2, 2}, 3.46}, {{2, 3}, QStringLiteral("Centro")}, {{2, 4}, 4.0}});
}

TEST_F(DataGridPaste, CheckCellsCopyAsSimAndNao)
{
    CBasicGridCtrl grade;
    // Built by hand because the common test grid has neither check nor integer columns.
    std::vector<ColunaGrade> colunas(2);
    colunas[0].tipo = ColunaGrade::Tipo::Marca;
    colunas[1].tipo = ColunaGrade::Tipo::Inteiro;
    grade.Modelo().SetColunas(colunas);
    grade.NovaLinha();
    grade.NovaLinha();
    grade.Modelo().SetValor(0, 0, true);
    grade.Modelo().SetValor(1, 1, 7);
    grade.selectionModel()->select(QItemSelection(grade.Modelo().index(0, 0), grade.Modelo().index(1, 1)),
                                   QItemSelectionModel::ClearAndSelect);
    grade.Copiar();
    // Two of the four cells were never set: the check copies as "Não" and the integer as "0". Rows
    // are parted by a line feed, with none after the last.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Sim\t0\nNão\t7"));
}

} // namespace
