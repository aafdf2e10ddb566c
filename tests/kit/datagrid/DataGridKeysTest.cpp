// Keys of the data grids: caret-aware arrows, Home and End inside an edit,
// Enter moves and the row appended from the last cell, the end-of-edit
// notification, row height.

#include "DataGridFixture.h"

#include "support/ScriptedPrompt.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class DataGridKeys : public PinnedSeparators
{
protected:
    // No test in this file scripts an answer, so none of these keys is expected to bring up a
    // message.
    ScopedPrompt m_prompt;
};

// One row of the key table: the state before the key, the key itself, and where the current cell,
// the editor and the caret must be afterwards.
struct CasoTecla
{
    const char* nome;
    int indiceOpcao;        // switch changed for the case, -1 none
    bool valorOpcao;
    int primeiraColuna;
    int linha, coluna;      // the edited cell
    const char* texto;      // null: the cell's own text
    // Positions count from 0, so in "abc" the caret can stand at 0 to 3.
    int cursor;             // -1 end of text, -2 whole text selected
    Qt::Key tecla;
    Qt::KeyboardModifiers modificadores;
    int linhaFinal, colunaFinal;
    bool editando;          // an editor open afterwards
    int cursorFinal;        // -1 not checked
};

// Many cases differ from a neighbor in one detail. With "abc" in (1,3), Right from the end moves
// on to (1,4), but from position 1 it moves the caret to 2. Switch 5 off sends Enter right instead
// of down, switch 7 on opens an editor in the new cell, and switches 2 and 3 off keep Left and
// Down inside the edit. In the first Tab case the first data column is 3, so leaving (1,4) leads
// to (2,3).
const CasoTecla kCasos[] = {
    {"EnterDesce", -1, false, 0, 1, 1, nullptr, -1, Qt::Key_Return, {}, 2, 1, false, -1},
    {"EnterNaUltimaLinhaFica", -1, false, 0, 3, 1, nullptr, -1, Qt::Key_Return, {}, 3, 1, false, -1},
    {"EnterNaUltimaCelulaRepete", 6, true, 0, 3, 4, nullptr, -1, Qt::Key_Enter, {}, 3, 4, false, -1},
    {"EnterParaDireitaNaUltimaColunaFica", 5, false, 0, 1, 4, nullptr, -1, Qt::Key_Return, {}, 1, 4, false, -1},
    {"EnterParaDireita", 5, false, 0, 1, 2, nullptr, -1, Qt::Key_Return, {}, 1, 3, false, -1},
    {"EnterEditaAposMover", 7, true, 0, 1, 1, nullptr, -1, Qt::Key_Return, {}, 2, 1, true, -1},
    {"DireitaNoFimSai", -1, false, 0, 1, 3, "abc", -1, Qt::Key_Right, {}, 1, 4, true, -1},
    {"DireitaNoMeioMoveCursor", -1, false, 0, 1, 3, "abc", 1, Qt::Key_Right, {}, 1, 3, true, 2},
    {"ShiftDireitaNoFimFica", -1, false, 0, 1, 3, "abc", -1, Qt::Key_Right, Qt::ShiftModifier, 1, 3, true, 3},
    {"InicioComSelecaoVaiAoZero", -1, false, 0, 1, 3, "abc", -2, Qt::Key_Home, {}, 1, 3, true, 0},
    {"EsquerdaNoZeroSai", -1, false, 0, 1, 3, "abc", 0, Qt::Key_Left, {}, 1, 2, true, -1},
    {"EsquerdaNoZeroSemChaveFica", 2, false, 0, 1, 3, "abc", 0, Qt::Key_Left, {}, 1, 3, true, 0},
    {"FimNoFimSai", -1, false, 0, 1, 2, nullptr, -1, Qt::Key_End, {}, 1, 3, true, -1},
    {"AbaixoSai", -1, false, 0, 1, 3, "abc", 1, Qt::Key_Down, {}, 2, 3, true, -1},
    {"AbaixoSemChaveFica", 3, false, 0, 1, 3, "abc", 1, Qt::Key_Down, {}, 1, 3, true, 1},
    {"TabNaUltimaColunaVaiAPrimeiraDeDados", -1, false, 3, 1, 4, nullptr, -1, Qt::Key_Tab, {}, 2, 3, true, -1},
    {"TabAvanca", -1, false, 0, 1, 1, nullptr, -1, Qt::Key_Tab, {}, 1, 2, true, -1},
};

// Adds the case parameter to the common fixture, so the table and the single tests share one
// set-up.
class DataGridKeyTable : public DataGridKeys, public ::testing::WithParamInterface<CasoTecla>
{
};

TEST_P(DataGridKeyTable, MovesAndEditsAsTheSwitchesSay)
{
    const CasoTecla& caso = GetParam();
    auto grade = NovaGrade();
    // Cases with -1 make this call too and expect the default switches, so that index must change
    // nothing.
    grade->SetOpcao(caso.indiceOpcao, caso.valorOpcao);
    grade->m_nPrimeiraColuna = caso.primeiraColuna;
    // AbrirEditor reads every negative cursor as the end of the text, so -2 is passed as -1 and
    // the selection is made afterwards.
    QLineEdit* editor = AbrirEditor(*grade, caso.linha, caso.coluna,
                                    caso.texto ? QString::fromUtf8(caso.texto) : QString(),
                                    caso.cursor < 0 ? -1 : caso.cursor);
    ASSERT_NE(editor, nullptr);
    if (caso.cursor == -2)
        editor->selectAll();
    // Created after the editor is open, so it records only what the key causes.
    QSignalSpy fim(grade.get(), &CBasicGridCtrl::fimEdicao);

    QTest::keyClick(editor, caso.tecla, caso.modificadores);

    // Checked before the event loop runs: the move itself must be complete when the key event
    // returns, and only the announcement may come later.
    EXPECT_EQ(grade->currentIndex().row(), caso.linhaFinal);
    EXPECT_EQ(grade->currentIndex().column(), caso.colunaFinal);
    EXPECT_TRUE(grade->selectionModel()->isSelected(grade->currentIndex()));
    QLineEdit* depois = grade->EditorAberto();
    EXPECT_EQ(depois != nullptr, caso.editando);
    if (caso.cursorFinal >= 0 && depois) {
        // A caret position is given only for cases that stay in the cell, where the same editor
        // must still be open, not a new one on the same cell.
        EXPECT_EQ(depois, editor);
        EXPECT_EQ(depois->cursorPosition(), caso.cursorFinal);
    }
    // The moved-from cell was ended and announced once the loop ran.
    const bool saiu = depois != editor;
    QCoreApplication::processEvents();
    ASSERT_EQ(fim.count(), saiu ? 1 : 0);
    if (saiu) {
        EXPECT_EQ(fim.at(0).at(0).toInt(), caso.linha);
        EXPECT_EQ(fim.at(0).at(1).toInt(), caso.coluna);
        const bool porEnter = caso.tecla == Qt::Key_Return || caso.tecla == Qt::Key_Enter;
        // The reason is a set of bits; the mask picks out the Enter bit, which both Return and the
        // keypad's Enter must set and Tab and the arrows must not.
        EXPECT_EQ(fim.at(0).at(2).toInt() & CBasicGridCtrl::kMotivoEnter, porEnter ? 0x10 : 0);
    }
    // Leaving the cell by any of these keys also commits it, so the typed text must be in the
    // model.
    if (caso.texto && saiu) {
        EXPECT_EQ(grade->Modelo().Valor(caso.linha, caso.coluna).toString(), QString::fromUtf8(caso.texto));
    }
}

// GoogleTest builds test names from these strings, so each nome must be unique and hold only ASCII
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, DataGridKeyTable, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoTecla>& info) { return info.param.nome; });

TEST_F(DataGridKeys, EscapeRestoresTheTextWithoutAChange)
{
    auto grade = NovaGrade();
    QSignalSpy alterado(grade.get(), &CBasicGridCtrl::itemAlterado);
    QLineEdit* editor = AbrirEditor(*grade, 2, 3, QStringLiteral("novo"));
    ASSERT_NE(editor, nullptr);
    // Esc drops "novo" instead of committing it, so the starting "x" stays.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(grade->EditorAberto(), nullptr);
    EXPECT_EQ(grade->Modelo().Valor(2, 3).toString(), QStringLiteral("x"));
    EXPECT_EQ(alterado.count(), 0);
}

TEST_F(DataGridKeys, AnEditThatChangesTheValueIsAnnouncedOnce)
{
    auto grade = NovaGrade();
    QSignalSpy alterado(grade.get(), &CBasicGridCtrl::itemAlterado);
    QLineEdit* editor = AbrirEditor(*grade, 0, 1, QStringLiteral("1.234,5"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(grade->Modelo().Valor(0, 1).toDouble(), 1234.5);
    EXPECT_EQ(grade->Modelo().Texto(0, 1), QStringLiteral("1.234,50"));
    ASSERT_EQ(alterado.count(), 1);
    EXPECT_EQ(alterado.at(0).at(0).toInt(), 0);
    EXPECT_EQ(alterado.at(0).at(1).toInt(), 1);

    // The same text again is no change.
    editor = AbrirEditor(*grade, 0, 1, QStringLiteral("1234,5"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    // "1234,5" is not the text shown, "1.234,50", but both read as 1234.5, so the comparison is
    // between values.
    EXPECT_EQ(alterado.count(), 1);
}

TEST_F(DataGridKeys, NumberEditorRefusesLettersAndKeepsTheValue)
{
    auto grade = NovaGrade();
    // QString("") is empty but not null. A null string would make AbrirEditor keep the cell's own
    // text, and the keys would be added to it.
    QLineEdit* editor = AbrirEditor(*grade, 0, 0, QString(""));
    ASSERT_NE(editor, nullptr);
    // The x is dropped while the currency sign and the space get in, and the commit still reads
    // 12.5.
    QTest::keyClicks(editor, QStringLiteral("R$ 1x2,5"));
    EXPECT_EQ(editor->text(), QStringLiteral("R$ 12,5"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(grade->Modelo().Valor(0, 0).toDouble(), 12.5);
}

TEST_F(DataGridKeys, EnterOnTheLastCellOutsideAnEditAsksForOneRow)
{
    auto grade = NovaGrade();
    grade->m_nPrimeiraColuna = 2;
    int pedidos = 0;
    // The grid only asks for the row; the handler appends it during the signal, so that the
    // current cell can move there.
    QObject::connect(grade.get(), &CBasicGridCtrl::incluirDadosSolicitado, [&] {
        ++pedidos;
        grade->NovaLinha();
    });
    grade->SelecionarCelula(3, 4);
    QTest::keyClick(grade.get(), Qt::Key_Return);
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(grade->Modelo().LinhaCount(), 5);
    // Row 4 is the new one, and column 2 is the first data column set above, not column 0.
    EXPECT_EQ(grade->currentIndex(), grade->Modelo().index(4, 2));
    EXPECT_EQ(grade->EditorAberto(), nullptr);
}

TEST_F(DataGridKeys, EnterOutsideAnEditOpensTheEditorOnlyWithItsSwitch)
{
    auto grade = NovaGrade();
    QSignalSpy pedidos(grade.get(), &CBasicGridCtrl::incluirDadosSolicitado);
    grade->SelecionarCelula(0, 0);
    QTest::keyClick(grade.get(), Qt::Key_Return);
    ASSERT_NE(grade->EditorAberto(), nullptr);
    // Closes the first editor, so that the second half starts outside an edit again.
    QTest::keyClick(grade->EditorAberto(), Qt::Key_Escape);

    grade->SetOpcao(0, false);
    grade->SelecionarCelula(0, 0);
    QTest::keyClick(grade.get(), Qt::Key_Return);
    EXPECT_EQ(grade->EditorAberto(), nullptr);
    // With switch 0 off, Enter neither edits nor moves from this cell, and since it is not the
    // last one no row is asked for.
    EXPECT_EQ(grade->currentIndex(), grade->Modelo().index(0, 0));
    EXPECT_EQ(pedidos.count(), 0);
}

TEST_F(DataGridKeys, EndOfEditCarriesItsOwnCellNotTheNextEditsOne)
{
    auto grade = NovaGrade();
    QSignalSpy fim(grade.get(), &CBasicGridCtrl::fimEdicao);
    QLineEdit* primeiro = AbrirEditor(*grade, 1, 2, QStringLiteral("5"));
    ASSERT_NE(primeiro, nullptr);
    QTest::keyClick(primeiro, Qt::Key_Return);
    // The second edit starts while the first announcement is still waiting. Had the grid looked up
    // the cell at delivery, both would name a later one.
    QLineEdit* segundo = AbrirEditor(*grade, 3, 4, QStringLiteral("6"));
    ASSERT_NE(segundo, nullptr);
    QTest::keyClick(segundo, Qt::Key_Tab);
    EXPECT_EQ(fim.count(), 0); // queued: nothing before the loop runs

    QCoreApplication::processEvents();
    ASSERT_EQ(fim.count(), 2);
    EXPECT_EQ(fim.at(0), (QList<QVariant>{1, 2, CBasicGridCtrl::kMotivoEnter}));
    EXPECT_EQ(fim.at(1).at(0).toInt(), 3);
    EXPECT_EQ(fim.at(1).at(1).toInt(), 4);
}

TEST_F(DataGridKeys, RowHeightTruncatesTheFontHeightPlusNineAndAHalf)
{
    // The added 9.5 is cut, not rounded: 13 gives 22.5 and so 22, and 20 gives 29.5 and so 29.
    const std::pair<int, int> casos[] = {{13, 22}, {16, 25}, {20, 29}};
    for (const auto& [tmHeight, altura] : casos)
        EXPECT_EQ(CBasicGridCtrl::RowHeightForFont(tmHeight), altura) << tmHeight;

    auto grade = NovaGrade();
    EXPECT_EQ(grade->verticalHeader()->defaultSectionSize(),
              CBasicGridCtrl::RowHeightForFont(grade->fontMetrics().height()));
    QFont grande = grade->font();
    grande.setPixelSize(40);
    grade->setFont(grande);
    // Makes sure the font really grew; otherwise the next check could pass with a row height that
    // was never updated.
    EXPECT_GE(grade->fontMetrics().height(), 40);
    EXPECT_EQ(grade->verticalHeader()->defaultSectionSize(),
              CBasicGridCtrl::RowHeightForFont(grade->fontMetrics().height()));
}

} // namespace
