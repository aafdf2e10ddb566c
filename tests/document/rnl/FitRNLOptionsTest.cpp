// The checks of "Calcular" in the non-linear options, without widgets.
#include "document/FitRNLOptions.h"
#include "core/model/dadoModelo.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Verdict = FitRNLOptions::Verdict;

// The stored maximum error is 0.5, unlike the 0.001 set at opening, so the reset can be seen. The
// other options only have to fill the five places.
struct Record {
    Record()
    {
        r.m_RNL.Iteracoes = 5000;
        r.m_RNL.Opcoes.resize(5);
        r.m_RNL.Opcoes << 0.5, 1e-15, 1e-15, 1e-20, 1e-6;
    }
    dadoModelo r;
};

TEST(FitRNLOptions, OpeningShowsLimitAndResetsMaximumError)
{
    Record rec;
    const FitRNLOptions o(rec.r);
    EXPECT_EQ(o.iteracoes.shown, 5000);
    EXPECT_EQ(o.erro.shown, 0.001);
    // The reset reaches the record at opening, before any "Calcular".
    EXPECT_EQ(rec.r.m_RNL.Opcoes(0), 0.001);
    EXPECT_EQ(rec.r.m_RNL.Opcoes(4), 1e-6);
}

// Each case edits the two fields as a user would; nullopt leaves a field at its opening value. The
// limit is accepted from 1 to 999999999, and the error is refused only above 1, so 0 and -3 pass.
TEST(FitRNLOptions, CalcularChecks)
{
    struct Case {
        std::optional<double> iteracoes, erro;
        Verdict verdict;
        const wchar_t* message;
    };
    const wchar_t* it = L"Número de iterações inadequado !";
    const wchar_t* er = L"Valor para erro inadequado !";
    const Case cases[] = {
        {std::nullopt, std::nullopt, Verdict::Accepted, L""},
        {0, std::nullopt, Verdict::IteracoesRefused, it},
        {-4, std::nullopt, Verdict::IteracoesRefused, it},
        {1, std::nullopt, Verdict::Accepted, L""},
        {999999999, std::nullopt, Verdict::Accepted, L""},
        {1000000000, std::nullopt, Verdict::IteracoesRefused, it},
        {std::nullopt, 1.5, Verdict::ErroRefused, er},
        {std::nullopt, 1, Verdict::Accepted, L""},
        {std::nullopt, 0, Verdict::Accepted, L""},
        {std::nullopt, -3, Verdict::Accepted, L""},
        // A refused limit is reported alone; the error is not looked at.
        {0, 1.5, Verdict::IteracoesRefused, it},
    };
    // Each case gets its own record and options, because Calcular may restore a field and Commit
    // writes to the record.
    for (const Case& c : cases) {
        Record rec;
        FitRNLOptions o(rec.r);
        if (c.iteracoes)
            o.iteracoes.current = *c.iteracoes;
        if (c.erro)
            o.erro.current = *c.erro;
        std::wstring message;
        // -99 only marks an untouched field in the failure text; it is not passed to the options.
        const std::string what = "iteracoes " + std::to_string(c.iteracoes.value_or(-99)) + " erro "
                                 + std::to_string(c.erro.value_or(-99));
        EXPECT_EQ(o.Calcular(message), c.verdict) << what;
        EXPECT_EQ(message, c.message) << what;
        // A refused field falls back to its opening value, here 5000, and the record is not
        // committed.
        if (c.verdict == Verdict::IteracoesRefused) {
            EXPECT_EQ(o.iteracoes.current, 5000) << what;
        }
        if (c.verdict == Verdict::ErroRefused) {
            EXPECT_EQ(o.erro.current, 0.001) << what;
        }
        // Reached by the last case: the limit 0 is refused first, so the error 1.5 stays as typed,
        // neither checked nor restored.
        if (c.verdict == Verdict::IteracoesRefused && c.erro) {
            EXPECT_EQ(o.erro.current, *c.erro) << what;
        }
        if (c.verdict == Verdict::Accepted) {
            // Carries the accepted values into the record. The largest accepted limit, 999999999,
            // still fits a 32-bit int, so the cast to int is exact.
            o.Commit(rec.r);
            EXPECT_EQ(rec.r.m_RNL.Iteracoes, c.iteracoes ? static_cast<int>(*c.iteracoes) : 5000) << what;
            EXPECT_EQ(rec.r.m_RNL.Opcoes(0), c.erro ? *c.erro : 0.001) << what;
        }
    }
}

}  // namespace
