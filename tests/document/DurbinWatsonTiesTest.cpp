// Durbin-Watson with ordering keys that tie: rows with equal keys keep their
// order, so the statistic does not depend on how a sort happens to arrange
// them (over this fixture's tie orders d runs from 1.04 to 3.14).
#include "document/DurbinWatsonRun.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// 24 rows, six (x, z) pairs four times each: the fitted values tie in groups
// of four, x in groups of eight. More rows than an insertion sort handles
// alone, so an unstable sort does move tied rows.
constexpr std::array<double, 24> kX = {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3};
constexpr std::array<double, 24> kZ = {0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1};
constexpr std::array<double, 24> kY = {2.1, 4.3, 5.8, 3.9, 6.2, 7.7, 1.6, 3.8, 6.4, 4.4, 5.9, 8.3,
                                       2.5, 4.1, 6.1, 3.5, 6.6, 8.0, 1.9, 4.6, 5.5, 4.0, 6.0, 7.6};

TEST(DurbinWatsonTies, TiedRowsKeepTheirOrderAsInR)
{
    // In R (lmtest::dwtest is not installed here; dwtest(fit, order.by = k)
    // computes the same ratio):
    //   x <- rep(c(1, 2, 3, 1, 2, 3), 4); z <- rep(c(0, 0, 0, 1, 1, 1), 4)
    //   y <- c(2.1, 4.3, 5.8, 3.9, 6.2, 7.7, 1.6, 3.8, 6.4, 4.4, 5.9, 8.3,
    //          2.5, 4.1, 6.1, 3.5, 6.6, 8.0, 1.9, 4.6, 5.5, 4.0, 6.0, 7.6)
    //   fit <- lm(y ~ x + z); e <- residuals(fit)
    //   print(coef(fit), digits = 17)   # 0.12083333333333306 1.96874999999999978 1.95000000000000040
    //   k <- drop(cbind(x, z) %*% coef(fit)[-1]) + coef(fit)[1]   # fitted, equal within each (x, z)
    //   sum(diff(e[order(k)])^2) / sum(e^2)   # 2.395186464663283 (order() keeps ties in row order)
    //   sum(diff(e[order(x)])^2) / sum(e^2)   # 1.486171231166237
    // (R's own fitted(fit) differ in their last bits within a pair's rows, so
    // order(fitted(fit)) arranges the ties by rounding: 2.302287105635562.)
    dadoModelo modelo;
    CDados_Ameldo dados;
    modelo.Initialize(3, 3, 24, 0, 1);
    dadoRL& rl = modelo.m_RL;
    rl.VarDep = 2;
    dados.SetModelo(&modelo, true, false);
    for (int r = 0; r < 24; ++r) {
        const auto i = static_cast<std::size_t>(r);
        dados.m_Linhas[i]->m_Valores[0] = kX[i];
        dados.m_Linhas[i]->m_Valores[1] = kZ[i];
        dados.m_Linhas[i]->m_Valores[2] = kY[i];
    }
    rl.Calculado = 1;
    rl.EQ.setConstant(3, 1, 1);  // no transformation
    rl.grau.setZero(3, 1);
    rl.b.resize(3, 1);
    rl.b << 1.96874999999999978, 1.95000000000000040, 0.12083333333333306;  // x, z, intercept
    rl.DW.setZero(3, 1);

    ASSERT_TRUE(RunDurbinWatson(&modelo, &dados, 2));  // the dependent's position: the fitted values
    EXPECT_NEAR(rl.DW(2, 0), 2.395186464663283, 1e-12);
    ASSERT_TRUE(RunDurbinWatson(&modelo, &dados, 0));  // x
    EXPECT_NEAR(rl.DW(0, 0), 1.486171231166237, 1e-12);
}

}  // namespace
