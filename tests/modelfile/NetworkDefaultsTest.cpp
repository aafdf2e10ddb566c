// The network settings of a new model and of a model file whose network
// sheet is not read: alike where both tables agree, and apart, as the two
// tables say, where they differ.
#include "ModelFixture.h"

namespace modelfile::test {
namespace {

TEST(NetworkDefaults, NewModelAgainstAFileWithoutANetwork)
{
    auto saved = MakeFixture();
    saved->modelo.m_RNA.Calculado = 0;
    sheetio::Workbook wb = CreateModelWorkbook();
    WriteModelWorkbook(saved->dados, wb);
    Model opened;
    ModelFileError error;
    ASSERT_EQ(ReadModelWorkbook(wb, opened.dados, error), 1) << error.message;
    const dadoRNA& read = opened.modelo.m_RNA;

    dadoModelo fresh;
    fresh.Initialize(6, 5, 6, 2, 3);
    const dadoRNA& made = fresh.m_RNA;

    // Alike in both tables.
    EXPECT_EQ(made.k, 15);
    EXPECT_EQ(read.k, 15);
    for (const dadoRNA* r : {&made, &read}) {
        SCOPED_TRACE(r == &made ? "new model" : "file without a network");
        EXPECT_EQ(r->Calculado, 0);
        EXPECT_EQ(r->k_total, 0);
        EXPECT_EQ(r->sw, 0);
        EXPECT_EQ(r->Aleatoria, 1);
        EXPECT_EQ(r->bagging, 0);
        EXPECT_EQ(r->m_bRNA_linear_S, 1);
        EXPECT_EQ(r->m_bCalculadoDEA, 0);
        EXPECT_EQ(r->m_bRNA_DEA, 0);
        EXPECT_EQ(r->toler, 0.0001);
        EXPECT_EQ(r->FatorConv, 0.01);
        EXPECT_EQ(r->infolevel, 0);
        EXPECT_EQ(r->maxiter, 500);
        EXPECT_EQ(r->critmin, 0.0);
        EXPECT_EQ(r->critterm, 1e-7);
        EXPECT_EQ(r->gradterm, 0.0001);
        EXPECT_EQ(r->paramterm, 0.001);
        EXPECT_EQ(r->D, 0.0);
        EXPECT_EQ(r->lambda, 1.0);
        EXPECT_EQ(r->eta, 0.0001);
        EXPECT_EQ(r->alph, 0.0);
        EXPECT_EQ(r->fflambda, 0.995);
        EXPECT_EQ(r->p0, 10.0);
        EXPECT_EQ(r->alpha_min, 0.001);
        EXPECT_EQ(r->alpha_max, 10.0);
        EXPECT_EQ(r->eflambda, 0.995);
        EXPECT_EQ(r->alpha, 1.0);
        EXPECT_EQ(r->beta, 0.001);
        EXPECT_EQ(r->delta, 0.001);
        EXPECT_EQ(r->skip, 0);
        EXPECT_EQ(r->repeat, 5);
        EXPECT_EQ(r->metodo, 0);
    }

    // Apart on purpose: a new model is a one-unit network with momentum 0.9
    // and no bagged networks; the reader's is empty, with momentum 0 and the
    // bagging dialog's settings.
    EXPECT_EQ(made.nvEntrada, 5);
    EXPECT_EQ(read.nvEntrada, 0);
    for (int dadoRNA::*member : {&dadoRNA::nvSaida, &dadoRNA::NEUROh, &dadoRNA::funcao, &dadoRNA::OUTh}) {
        EXPECT_EQ(made.*member, 1);
        EXPECT_EQ(read.*member, 0);
    }
    EXPECT_EQ(made.Momentum_RNA, 0.9);
    EXPECT_EQ(read.Momentum_RNA, 0.0);
    EXPECT_EQ(made.nRNAS, 0);
    EXPECT_EQ(read.nRNAS, 50);
    EXPECT_EQ(read.bag_k, 15);
    EXPECT_EQ(read.bag_toler, 0.0001);
    EXPECT_EQ(read.bag_FatorConv, 0.0);
    EXPECT_EQ(read.lInf.size(), opened.modelo.m_RL.NvConsid);
    EXPECT_TRUE((read.lInf.array() == 0.0).all());
}

}  // namespace
}  // namespace modelfile::test
