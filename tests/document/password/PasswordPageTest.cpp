/*
 * Tests the password rules of a model twice: as bare logic, through a table of cases, and through
 * the page, driven by clicks and typed keys. In both, the test owns a dadoSenha working copy and
 * reads the outcome from it. A page test calls SetWorkingCopy and then OnSetActive, edits the
 * controls, and ends with OnApply or OnWizardFinish, which store the password or refuse it with a
 * message.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "document/password/CPropSenhaModelo.h"
#include "document/password/PasswordPageLogic.h"
#include "support/ScriptedPrompt.h"

namespace {

// One call of Apply and the state expected after it. The kind of access has no field because it
// must stay 2 in every case.
struct PageCase {
    const char* name;
    bool protectedFlag;
    QString password, retyped;
    PasswordPageLogic::Verdict verdict;
    std::wstring stored; // text of the working copy afterwards
    bool unlocked;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PageCase; failures then show the case name.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

using V = PasswordPageLogic::Verdict;
// The working copy starts as text "antiga", unlocked false.
const PageCase kPage[] = {
    {"off_empties_and_locks", false, "abcdef", "abcdef", V::Stored, L"", false},
    {"five_characters", true, "abcde", "abcde", V::TooShort, L"antiga", false},
    {"retype_differs", true, "abcdef", "abcdeg", V::Mismatch, L"antiga", false},
    {"retype_differs_in_case", true, "abcdef", "Abcdef", V::Mismatch, L"antiga", false},
    {"six_matching", true, "abcdef", "abcdef", V::Stored, L"abcdef", true},
    {"twelve_matching", true, "abcdefghijkl", "abcdefghijkl", V::Stored, L"abcdefghijkl", true},
    {"accented_six", true, "sençãó", "sençãó", V::Stored, L"sençãó", true},
};

class PageLogic : public ::testing::TestWithParam<PageCase> {};

} // namespace

// With protection off the entered texts do not count: even a matching pair empties the stored
// password. With it on, five characters are too few and six are enough, the retype must match in
// case too, and a refusal leaves "antiga" and the lock as they were.
TEST_P(PageLogic, ApplyRule)
{
    const PageCase& c = GetParam();
    dadoSenha copy{L"antiga", c.protectedFlag, 2, false};
    EXPECT_EQ(PasswordPageLogic::Apply(copy, c.password, c.retyped), c.verdict);
    EXPECT_EQ(copy.m_Texto, c.stored);
    EXPECT_EQ(copy.m_bLiberado, c.unlocked);
    EXPECT_EQ(copy.m_Tipo, 2);
}

// The case names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Password, PageLogic, ::testing::ValuesIn(kPage),
    [](const auto& info) { return std::string(info.param.name); });

// Switching on forces kind 1 even where 2 was set; switching off leaves the kind alone, which is
// why it is set back to 2 in between.
TEST(Password, SwitchingProtectionOnStartsReadOnly)
{
    dadoSenha copy{L"", false, 2, false};
    PasswordPageLogic::SetProtected(copy, true);
    EXPECT_TRUE(copy.m_bProtegido);
    EXPECT_EQ(copy.m_Tipo, 1);
    copy.m_Tipo = 2;
    PasswordPageLogic::SetProtected(copy, false);
    EXPECT_FALSE(copy.m_bProtegido);
    EXPECT_EQ(copy.m_Tipo, 2);
}

namespace {

// This and OptionsDisabled are not opposites: each asks for all four controls, so a page with only
// some of them enabled fails both.
bool OptionsEnabled(const CPropSenhaModelo& page)
{
    return page.PasswordEdit()->isEnabled() && page.RetypeEdit()->isEnabled() && page.ReadOnlyRadio()->isEnabled()
        && page.FullAccessRadio()->isEnabled();
}

bool OptionsDisabled(const CPropSenhaModelo& page)
{
    return !page.PasswordEdit()->isEnabled() && !page.RetypeEdit()->isEnabled()
        && !page.ReadOnlyRadio()->isEnabled() && !page.FullAccessRadio()->isEnabled();
}

} // namespace

TEST(Password, PageStartsDisabledAndShowsAProtectedCopy)
{
    CPropSenhaModelo page;
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Informe a senha para o modelo"));
    EXPECT_TRUE(OptionsDisabled(page));

    // Kind 2 corresponds to the full access button and kind 1 to the read-only one.
    dadoSenha copy{L"segredo1", true, 2, true};
    page.SetWorkingCopy(&copy);
    EXPECT_TRUE(page.OnSetActive());
    EXPECT_TRUE(page.ProtectedCheck()->isChecked());
    EXPECT_TRUE(OptionsEnabled(page));
    EXPECT_TRUE(page.FullAccessRadio()->isChecked());
    EXPECT_FALSE(page.ReadOnlyRadio()->isChecked());
    EXPECT_EQ(page.PasswordEdit()->text(), QStringLiteral("segredo1"));
    EXPECT_EQ(page.RetypeEdit()->text(), QStringLiteral("segredo1"));
    EXPECT_EQ(page.PasswordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(page.RetypeEdit()->echoMode(), QLineEdit::Password);

    // Ending unchanged keeps the password.
    ScopedPrompt prompt;
    // Both edits were filled from the copy, so the two texts match and their eight characters pass
    // the length rule without any typing.
    EXPECT_TRUE(page.OnApply());
    EXPECT_EQ(copy.m_Texto, L"segredo1");
    EXPECT_TRUE(copy.m_bLiberado);
    EXPECT_EQ(copy.m_Tipo, 2);
}

TEST(Password, PageCheckAndKindClicks)
{
    CPropSenhaModelo page;
    dadoSenha copy{L"", false, 2, false};
    page.SetWorkingCopy(&copy);
    page.OnSetActive();
    EXPECT_FALSE(page.ProtectedCheck()->isChecked());
    EXPECT_TRUE(OptionsDisabled(page));

    // The click reaches the copy at once, without OnApply, and turns its kind from 2 to 1.
    page.ProtectedCheck()->click();
    EXPECT_TRUE(copy.m_bProtegido);
    EXPECT_EQ(copy.m_Tipo, 1);
    EXPECT_TRUE(page.ReadOnlyRadio()->isChecked());
    EXPECT_TRUE(OptionsEnabled(page));
    EXPECT_TRUE(page.IsModified());

    page.FullAccessRadio()->click();
    EXPECT_EQ(copy.m_Tipo, 2);
    page.ReadOnlyRadio()->click();
    EXPECT_EQ(copy.m_Tipo, 1);

    // Typing a password and its retype, then OK.
    QTest::keyClicks(page.PasswordEdit(), "novasenha");
    QTest::keyClicks(page.RetypeEdit(), "novasenha");
    ScopedPrompt prompt;
    EXPECT_TRUE(page.OnWizardFinish());
    EXPECT_EQ(copy.m_Texto, L"novasenha");
    EXPECT_TRUE(copy.m_bLiberado);

    // Unticking and OK store an empty password, locked.
    page.ProtectedCheck()->click();
    EXPECT_FALSE(copy.m_bProtegido);
    EXPECT_TRUE(OptionsDisabled(page));
    EXPECT_TRUE(page.OnApply());
    EXPECT_EQ(copy.m_Texto, L"");
    EXPECT_FALSE(copy.m_bLiberado);
}

TEST(Password, PageRefusalsShowTheirMessagesAndKeepTheCopy)
{
    CPropSenhaModelo page;
    dadoSenha copy{L"antiga", false, 1, false};
    page.SetWorkingCopy(&copy);
    page.OnSetActive();
    // Protection has to be on for the refusals: when it is off, ending the page stores an empty
    // password instead of checking the texts.
    page.ProtectedCheck()->click();

    struct Try {
        const char* password;
        const char* retyped;
        QString message;
    };
    // Each pair breaks one rule only: the first matches but has five characters, the second is
    // long enough but differs in its last letter.
    const Try tries[] = {
        {"abcde", "abcde", QStringLiteral("Senha inválida !")},
        {"abcdef", "abcdeg", QStringLiteral("Senha redigitada não confere !")},
    };
    for (const Try& t : tries) {
        // A new prompt for each try, so the single record expected below belongs to this try
        // alone.
        ScopedPrompt prompt;
        prompt->ExpectMessage(t.message, UserPrompt::Answer::Ok);
        // setText replaces what the previous try left, where typed keys would add to it.
        page.PasswordEdit()->setText(t.password);
        page.RetypeEdit()->setText(t.retyped);
        EXPECT_FALSE(page.OnApply()) << t.password;
        ASSERT_EQ(prompt->Records().size(), 1u);
        EXPECT_EQ(prompt->Records()[0].text, t.message);
        EXPECT_EQ(copy.m_Texto, L"antiga");
        EXPECT_FALSE(copy.m_bLiberado);
    }
}

TEST(Password, PageEditsTakeTwelveCharacters)
{
    CPropSenhaModelo page;
    dadoSenha copy{L"", true, 1, false};
    page.SetWorkingCopy(&copy);
    page.OnSetActive();
    for (QLineEdit* edit : {page.PasswordEdit(), page.RetypeEdit()}) {
        // Thirteen keys are sent and the edit drops the last one, the m. Both edits must cut at
        // the same length, or the texts would differ and OnApply would refuse them.
        QTest::keyClicks(edit, "abcdefghijklm");
        EXPECT_EQ(edit->text(), QStringLiteral("abcdefghijkl"));
    }
    ScopedPrompt prompt;
    EXPECT_TRUE(page.OnApply());
    EXPECT_EQ(copy.m_Texto, L"abcdefghijkl");
}
