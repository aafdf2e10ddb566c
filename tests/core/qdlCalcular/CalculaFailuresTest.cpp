// A run that cannot be carried out, fails or is cancelled leaves the model
// exactly as it was.
#include "FitTestSupport.h"
#include "SearchTestSupport.h"
#include "core/qdlCalcular/RunCalcula.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace searchtest;

namespace {

// Compares field by field. The three-iterator std::equal takes its length from a.transf, so
// b.transf must hold at least as many elements.
bool SameOptions(const dadoOpcoes& a, const dadoOpcoes& b)
{
    return a.Metodo == b.Metodo && a.bOpcao1 == b.bOpcao1 && a.nOpcao2 == b.nOpcao2 &&
           a.bOpcao3 == b.bOpcao3 && a.SeleMod == b.SeleMod &&
           std::equal(std::begin(a.transf), std::end(a.transf), std::begin(b.transf)) &&
           a.MQ_MV == b.MQ_MV && a.nOpcao4 == b.nOpcao4 && a.nOpcao5 == b.nOpcao5 &&
           a.neModelos == b.neModelos && a.bOpcao6 == b.bOpcao6;
}

// The two text members go through ==, the numeric arrays through SameBits, so a changed shape
// counts as a difference as much as a changed value does.
bool SameVariables(const dadoVariaveis& a, const dadoVariaveis& b)
{
    using fittest::SameBits;
    return a.Nome == b.Nome && a.Descricao == b.Descricao &&
           SameBits(a.Crescimento, b.Crescimento) && SameBits(a.Tipo, b.Tipo) &&
           SameBits(a.Classificacao, b.Classificacao) && SameBits(a.Continua, b.Continua) &&
           SameBits(a.Decimais, b.Decimais) && SameBits(a.Reserva, b.Reserva) &&
           SameBits(a.Habilitada, b.Habilitada) && SameBits(a.VarVinculada, b.VarVinculada) &&
           SameBits(a.Unitario, b.Unitario) && SameBits(a.LarguraColuna, b.LarguraColuna) &&
           SameBits(a.TransformacaoRL, b.TransformacaoRL);
}

// Every part the search could write, and every data row.
void ExpectUnchanged(const Model& before, const Model& after)
{
    EXPECT_TRUE(fittest::SameRL(before.model.m_RL, after.model.m_RL));
    EXPECT_TRUE(SameOptions(before.model.m_Opcoes, after.model.m_Opcoes));
    EXPECT_TRUE(SameVariables(before.model.m_Variaveis, after.model.m_Variaveis));
    // The loop below indexes both row lists with one counter, so unequal lengths must stop here.
    // ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(before.data.m_Linhas.size(), after.data.m_Linhas.size());
    for (size_t i = 0; i < before.data.m_Linhas.size(); ++i) {
        const dadoLinha& a = *before.data.m_Linhas[i];
        const dadoLinha& b = *after.data.m_Linhas[i];
        // Values are compared as bits: a NaN cell equals its own copy, which == would deny, and a
        // 0.0 turned into -0.0 shows up.
        EXPECT_TRUE(fittest::SameBits(a.m_Valores, b.m_Valores) &&
                    fittest::SameBits(a.m_ValoresEq, b.m_ValoresEq) &&
                    a.m_Textos == b.m_Textos && a.m_bNaoConsiderado == b.m_bNaoConsiderado &&
                    a.m_bMarcado == b.m_bMarcado)
            << "row " << i;
    }
}

// 2,187 fits: six regressors and the dependent over codes 1-3.
Eigen::MatrixXd Seven()
{
    // The fixed seed makes each call return the same matrix. The tests below rely on this when
    // they build the model under test and its reference copy from two separate calls.
    std::mt19937_64 rng(11);
    // Values from 1 up to 9 are positive, so the reciprocal and the logarithm stay finite for each
    // variable, the dependent included.
    std::uniform_real_distribution<double> u(1.0, 9.0);
    Eigen::MatrixXd d(25, 7);
    for (int i = 0; i < 25; ++i) {
        for (int j = 0; j < 7; ++j) {
            d(i, j) = u(rng);
        }
    }
    return d;
}

}  // namespace

TEST(Failures, RefusedRequestsShowTheMessageAndChangeNothing)
{
    struct Case {
        const char* name;
        std::function<void(dadoModelo&)> edit;
    };
    const Case cases[] = {
        {"Metodo 3", [](dadoModelo& m) { m.m_Opcoes.Metodo = 3; }},
        {"Metodo 0", [](dadoModelo& m) { m.m_Opcoes.Metodo = 0; }},
        {"as many rows as variables", [](dadoModelo& m) { m.m_RL.NdConsid = m.m_RL.NvConsid; }},
        {"dependent not last", [](dadoModelo& m) { m.m_RL.VarDep = 0; }},
        {"no equation to keep", [](dadoModelo& m) { m.m_Opcoes.neModelos = 0; }},
        {"more than 10000 equations", [](dadoModelo& m) { m.m_Opcoes.neModelos = 10001; }},
    };
    // Both models are built anew for each case, so one edit can't leak into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = MakeModel(Synthetic(), Options{});
        auto before = MakeModel(Synthetic(), Options{});
        // The same edit goes into the reference copy. Otherwise ExpectUnchanged would report the
        // edit itself as a change made by the run.
        c.edit(m->model);
        c.edit(before->model);
        RecordingUi ui;
        EXPECT_FALSE(RunCalcula(&m->model, &m->data, ui, 2));
        // Comparing the whole list checks the text and also that the message was shown exactly
        // once.
        EXPECT_EQ(ui.failures, std::vector<std::string>{"Cálculo indeterminado !"});
        ExpectUnchanged(*before, *m);
    }
    // With null pointers there is no model to compare, so only the refusal and the single message
    // are checked.
    RecordingUi ui;
    EXPECT_FALSE(RunCalcula(nullptr, nullptr, ui, 1));
    EXPECT_EQ(ui.failures.size(), 1u);
}

TEST(Failures, AnExceptionDuringTheSearchChangesNothing)
{
    auto m = MakeModel(Seven(), Options{});
    auto before = MakeModel(Seven(), Options{});
    RecordingUi ui;
    ui.throwAt = 10;
    // The exception must not leave RunCalcula: it has to come back as false, with the same message
    // a refused request gives.
    EXPECT_FALSE(RunCalcula(&m->model, &m->data, ui, 4));
    EXPECT_EQ(ui.failures, std::vector<std::string>{"Cálculo indeterminado !"});
    ExpectUnchanged(*before, *m);
}

TEST(Failures, CancelStopsTheSearchWithoutAMessage)
{
    auto m = MakeModel(Seven(), Options{});
    auto before = MakeModel(Seven(), Options{});
    RecordingUi ui;
    ui.cancelAfter = 100;
    EXPECT_FALSE(RunCalcula(&m->model, &m->data, ui, 4));
    EXPECT_TRUE(ui.failures.empty());
    // The plan is the full count, 3^7 = 2187, even though the run is cut short. The shorter
    // sequence below proves that the search stopped before its end.
    EXPECT_EQ(ui.plannedFits, 2187);
    EXPECT_LT(ui.sequence.size(), 2187u);
    ExpectUnchanged(*before, *m);
}

TEST(Failures, ShortResultArraysFromAnEarlierSearchAreGrown)
{
    // Results of a search made before the last variable was enabled.
    auto shortArrays = MakeModel(Synthetic(), Options{});
    dadoRL& rl = shortArrays->model.m_RL;
    // Too short rather than empty: two rows and one column, so code that only looks for empty
    // arrays would not grow these.
    for (Eigen::MatrixXd* m : {&rl.b, &rl.t, &rl.stdt, &rl.DW, &rl.grau}) {
        m->setZero(2, 1);
    }
    // The per-equation statistics start with no elements at all, the other extreme from the
    // matrices above.
    for (Eigen::MatrixXd* a :
         {&rl.SQRes, &rl.SQTot, &rl.EstatEq3, &rl.EstatEq4, &rl.FCalc, &rl.CorrReg, &rl.EstatEq7,
          &rl.DPReg, &rl.ProbF, &rl.EstatEq10, &rl.EstatEq11, &rl.EstatEq12, &rl.EstatEq13,
          &rl.EstatEq14, &rl.CorrEst, &rl.EstatEq16, &rl.DPEst}) {
        a->resize(0, 0);
    }
    auto proper = MakeModel(Synthetic(), Options{});
    RecordingUi a, b;
    // ASSERT, because two failed runs would leave nothing worth comparing.
    ASSERT_TRUE(RunCalcula(&shortArrays->model, &shortArrays->data, a, 2));
    ASSERT_TRUE(RunCalcula(&proper->model, &proper->data, b, 2));
    // SameRL compares shapes as well as bits, so an array left too short or grown too far fails
    // here, as does any leftover value.
    EXPECT_TRUE(fittest::SameRL(shortArrays->model.m_RL, proper->model.m_RL));
    EXPECT_EQ(shortArrays->model.m_RL.Calculado, 1);
    EXPECT_EQ(shortArrays->model.m_RL.VarDep, 2);
}
