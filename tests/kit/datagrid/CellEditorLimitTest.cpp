// The cell editor takes no text a cell of the model file cannot hold: its
// limit is 32,767 UTF-8 bytes, not the line edit's 32,767 characters, and a
// text beyond it is refused with the paste's message, naming row, variable
// and size, the cell keeping its value.

#include "DataGridFixture.h"

#include "support/ScriptedPrompt.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class CellEditorLimit : public PinnedSeparators {
protected:
    ScopedPrompt m_prompt;
};

QString Repetido(char16_t c, int n)
{
    return QString(n, QChar(c));
}

TEST_F(CellEditorLimit, TextsAtTheByteLimitGetInThoseOverItAreRefused)
{
    struct Caso {
        const char* nome;
        QString texto;
        qsizetype bytes;  // UTF-8 bytes, counted by hand
        bool cabe;
    };
    const std::vector<Caso> casos = {
        {"ASCII no limite", Repetido(u'a', 32767), 32767, true},
        {"ASCII além do limite", Repetido(u'a', 32768), 32768, false},
        // "é" (U+00E9) is two bytes: 16,383 of them and one "a" make 32,767.
        {"dois bytes no limite", Repetido(u'\u00E9', 16383) + QStringLiteral("a"), 32767, true},
        {"dois bytes além do limite", Repetido(u'\u00E9', 16384), 32768, false},
        // The case users met: 20,000 "ç" are 20,000 characters, 40,000 bytes.
        {"20.000 ç", Repetido(u'\u00E7', 20000), 40000, false},
        // "€" (U+20AC) is three bytes: 10,922 make 32,766, one more 32,769.
        {"três bytes no limite", Repetido(u'\u20AC', 10922) + QStringLiteral("a"), 32767, true},
        {"três bytes além do limite", Repetido(u'\u20AC', 10923), 32769, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto grade = NovaGrade();
        QSignalSpy alterado(grade.get(), &CBasicGridCtrl::itemAlterado);
        if (!caso.cabe)
            m_prompt->ExpectMessage(
                QStringLiteral("O texto digitado na linha 3 da variável \"C3\" tem %1 bytes, mais "
                               "do que os 32.767 que uma célula pode guardar; a célula não foi "
                               "alterada.")
                    .arg(caso.bytes),
                UserPrompt::Answer::Ok);
        QLineEdit* editor = AbrirEditor(*grade, 2, 3, caso.texto);
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(grade->Modelo().Valor(2, 3).toString(),
                  caso.cabe ? caso.texto : QStringLiteral("x"));
        EXPECT_EQ(alterado.count(), caso.cabe ? 1 : 0);
        m_prompt->VerifyAllConsumed();
    }
}

}  // namespace
