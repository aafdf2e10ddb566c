// NIST StRD Longley through the built library, loaded by name around each
// call, with the Qt progress dialog: the certified least-squares results.
#include "../core/qdlCalcular/FitTestSupport.h"
#include "QtTestApp.h"
#include "../core/qdlCalcular/SearchTestSupport.h"
#include "document/CalculaLibrary.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace searchtest;

namespace {

// RTLD_NOLOAD makes dlopen hand back only a library that is already in the process, so asking
// never loads it. A hit still adds a reference, which must be given back or the check itself would
// keep the library mapped.
bool Loaded(const QString& path)
{
    void* handle = dlopen(path.toLocal8Bit().constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle != nullptr) {
        dlclose(handle);
        return true;
    }
    return false;
}

}  // namespace

TEST(Longley, CertifiedResultsThroughTheLoadedLibrary)
{
    // A QApplication must exist before the library creates its progress dialog, since Qt widgets
    // cannot be built without one.
    TestApp();
    Options o;
    o.lastCode = 1;  // x only
    o.neModelos = 10;
    auto m = MakeModel(fittest::LoadTable("longley.txt"), o);
    const dadoOpcoes options = m->model.m_Opcoes;
    const CalculaLibrary library(QStringLiteral(AMELDO_BIN_DIR));
    // If the library were already resident, the unloading checks after each call would prove
    // nothing.
    ASSERT_FALSE(Loaded(library.Path()));

    ASSERT_EQ(library.Call(&m->model, &m->data), CalculaLibrary::Result::Done);
    EXPECT_FALSE(Loaded(library.Path()));
    const dadoRL& rl = m->model.m_RL;
    ASSERT_EQ(rl.Ne, 1);
    // The model has seven coefficients, six slopes and the constant, and each must be marked as
    // part of the equation.
    for (int j = 0; j < 7; ++j) {
        EXPECT_EQ(rl.EQ(j, 0), 1);
    }
    fittest::ExpectColumn(rl.b, 0,
                          {15.0618722713733, -0.0358191792925910, -2.02022980381683,
                           -1.03322686717359, -0.0511041056535807, 1829.15146461355,
                           -3482258.63459582},
                          1e-9);
    fittest::ExpectRelative(rl.SQRes(0), 836424.055505915, 1e-9);
    // The certified figure is R squared while the model keeps R, hence the product.
    fittest::ExpectRelative(rl.CorrReg(0) * rl.CorrReg(0), 0.995479004577296, 1e-9);
    fittest::ExpectRelative(rl.FCalc(0), 330.285339234588, 1e-9);
    fittest::ExpectRelative(rl.DPReg(0), 304.854073561965, 1e-9);
    EXPECT_EQ(rl.Calculado, 1);
    EXPECT_EQ(rl.NeSelec, 0);
    EXPECT_EQ(rl.VarDep, 6);
    EXPECT_EQ(rl.VarDW, -1);
    EXPECT_FALSE(rl.CalculadoDW);
    EXPECT_EQ(m->model.m_Opcoes.Metodo, options.Metodo);
    EXPECT_EQ(m->model.m_Opcoes.SeleMod, options.SeleMod);
    EXPECT_EQ(m->model.m_Opcoes.neModelos, options.neModelos);
    EXPECT_TRUE(std::equal(std::begin(options.transf), std::end(options.transf),
                           std::begin(m->model.m_Opcoes.transf)));

    // A copy, because rl refers to the model's own results and would be compared with itself after
    // the second call.
    const dadoRL first = rl;
    ASSERT_EQ(library.Call(&m->model, &m->data), CalculaLibrary::Result::Done);
    EXPECT_FALSE(Loaded(library.Path()));
    EXPECT_TRUE(fittest::SameRL(first, m->model.m_RL));
}
