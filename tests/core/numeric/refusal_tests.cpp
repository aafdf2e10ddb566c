// A model whose counts disagree with its tables or rows, or that lacks what a
// builder needs, is refused before anything is written. Every target starts
// as a sentinel and must keep it. The sanitizer build runs these too: any
// read or write past a matrix or a row would be reported there.

#include "BuildersFixture.h"

#include <functional>

namespace builders {
namespace {

// Runs the builders on deliberately damaged models through one uniform call. A Build wraps a
// builder as a function of the data object, and a Fault damages a Fixture. The tests pair them:
// the fault is applied to a fresh Fixture, and ExpectRefused then fills the sentinels, makes the
// call and checks the result, the sentinels and the limits in the model. Wrappers that pass a
// matrix or vector of their own return 1 if it was altered, so a result of 0 means both refused
// and untouched.
struct Build {
    const char* name;
    std::function<int(CDados_Ameldo&)> call;
};

// A 3 x 3 matrix of ones handed to ScaleNetworkInputs must come back as it was.
int ScaleOnes(CDados_Ameldo& d)
{
    Eigen::MatrixXd m = Eigen::MatrixXd::Ones(3, 3);
    const int result = d.ScaleNetworkInputs(m);
    // The conditional applies to the whole "or": a changed matrix gives 1 even when the call
    // itself returned 0.
    return result != 0 || !m.isOnes() ? 1 : 0;
}

// Variable 3 is D, which the undamaged fixture can project back, so a refusal comes from the fault
// and not from the arguments.
int ValueProjectionOfD(CDados_Ameldo& d)
{
    Eigen::VectorXd v = Eigen::VectorXd::Constant(2, 2.0);
    const int result = d.BuildValueProjection(v, 3);
    return result != 0 || !(v.array() == 2.0).all() ? 1 : 0;
}

// WhatEachBuilderNeeds picks entries 3 (DEA) and 4 (network) by index, so a new entry must go
// after them or those indices must change.
const Build kRowBuilders[] = {
    {"data", [](CDados_Ameldo& d) { return d.BuildDataMatrix(); }},
    {"numeric", [](CDados_Ameldo& d) { return d.BuildNumericMatrix(); }},
    {"regression", [](CDados_Ameldo& d) { return d.BuildRegressionMatrix(-1); }},
    {"DEA", [](CDados_Ameldo& d) { return d.BuildDEAMatrices(); }},
    {"network", [](CDados_Ameldo& d) { return d.BuildNetworkMatrices(); }},
    {"network view", [](CDados_Ameldo& d) { return d.BuildNetworkViewData(); }},
    {"scale inputs", ScaleOnes},
};

// These run against the faults in the variable tables but not against those in the considered
// rows. Their order matters too, as both are picked by index further down.
const Build kVariableBuilders[] = {
    {"projection", [](CDados_Ameldo& d) { return d.BuildProjectionMatrix(-1); }},
    {"value projection", ValueProjectionOfD},
};

struct Fault {
    const char* name;
    std::function<void(Fixture&)> apply;
};

// The fault must already be in place, because the sentinels are filled here, just before the call.
void ExpectRefused(Fixture& f, const Build& build)
{
    SCOPED_TRACE(build.name);
    FillSentinels(f.dados);
    EXPECT_EQ(build.call(f.dados), 0);
    EXPECT_TRUE(KeepsSentinels(f.dados));
    // These two belong to the model and are what a successful BuildNetworkMatrices overwrites; the
    // fixture starts each as a single -7.
    EXPECT_EQ(f.modelo.m_RNA.lInf, Eigen::VectorXd::Constant(1, -7.0));
    EXPECT_EQ(f.modelo.m_RNA.lSup, Eigen::VectorXd::Constant(1, -7.0));
}

TEST(Refusals, CountsThatDisagreeWithTheTables)
{
    const Fault faults[] = {
        {"NvConsid 2 while 3 are enabled", [](Fixture& f) { f.modelo.m_RL.NvConsid = 2; }},
        {"Tipo with 4 entries", [](Fixture& f) { f.modelo.m_Variaveis.Tipo.conservativeResize(4); }},
        {"no record bound", [](Fixture& f) { f.dados.m_pModelo = nullptr; }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        for (const Build& build : kRowBuilders) {
            // The faults are not undone, so each builder gets a fixture of its own.
            Fixture f;
            fault.apply(f);
            ExpectRefused(f, build);
        }
        for (const Build& build : kVariableBuilders) {
            Fixture f;
            fault.apply(f);
            ExpectRefused(f, build);
        }
    }
}

TEST(Refusals, CountsThatDisagreeWithTheRows)
{
    // The damaged rows, 1 and 3, are both considered ones, so the builders would have to read
    // them. With three values left, reading E at index 4 would run past the end of the row.
    const Fault faults[] = {
        {"NdConsid 4 while 3 rows are considered", [](Fixture& f) { f.modelo.m_RL.NdConsid = 4; }},
        {"Nd 6 with 5 rows", [](Fixture& f) { f.modelo.m_RL.Nd = 6; }},
        {"a considered row with 3 values",
         [](Fixture& f) { f.dados.m_Linhas[3]->m_Valores.conservativeResize(3); }},
        {"a missing row", [](Fixture& f) { f.dados.m_Linhas[1].reset(); }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        for (const Build& build : kRowBuilders) {
            Fixture f;
            fault.apply(f);
            ExpectRefused(f, build);
        }
    }
}

TEST(Refusals, WhatEachBuilderNeeds)
{
    struct Case {
        const char* name;
        std::function<void(Fixture&)> apply;
        Build build;
    };
    const Build projection = kVariableBuilders[0];
    const Build dea = kRowBuilders[3];
    const Build network = kRowBuilders[4];
    // VarDep = -1, which the data and regression builders accept with a Y of zeros, is refused by
    // the DEA and the network. NeSelec = 5 takes away the column of grau that holds the exponent
    // for E's power setting.
    const Case cases[] = {
        {"projection: NdProj 3 with 2 rows", [](Fixture& f) { f.modelo.m_RL.NdProj = 3; }, projection},
        {"projection: a row to evaluate with 3 values",
         [](Fixture& f) { f.dados.m_LinhasProj[1]->m_Valores.conservativeResize(3); }, projection},
        {"projection: dependent variable disabled", [](Fixture& f) { f.Disable(3); }, projection},
        {"projection: equation 2 of 2", [](Fixture&) {},
         {"projection eq 2", [](CDados_Ameldo& d) { return d.BuildProjectionMatrix(2); }}},
        {"DEA: Entrada of 2 entries",
         [](Fixture& f) { f.modelo.m_DEA.Entrada.conservativeResize(2); }, dea},
        {"DEA: no dependent variable", [](Fixture& f) { f.modelo.m_RL.VarDep = -1; }, dea},
        {"DEA: power code without an exponent column",
         [](Fixture& f) { f.modelo.m_RL.NeSelec = 5; }, dea},
        {"network: no dependent variable", [](Fixture& f) { f.modelo.m_RL.VarDep = -1; }, network},
        {"scale inputs: 4 columns of 3 variables", [](Fixture&) {},
         {"scale 1 x 4",
          [](CDados_Ameldo& d) {
              // The fixture has three enabled variables, two of them regressors, so four columns
              // fit neither the full set nor the inputs alone.
              Eigen::MatrixXd m = Eigen::MatrixXd::Ones(1, 4);
              return d.ScaleNetworkInputs(m) != 0 || !m.isOnes() ? 1 : 0;
          }}},
        {"scale one row: more elements than minima", [](Fixture&) {},
         {"scale input",
          [](CDados_Ameldo& d) {
              // The sentinels leave one minimum and one maximum.
              Eigen::VectorXd v = Eigen::VectorXd::Ones(2);
              return d.ScaleNetworkInput(v) != 0 || !v.isOnes() ? 1 : 0;
          }}},
        {"value projection: disabled variable", [](Fixture&) {},
         {"var 2",
          [](CDados_Ameldo& d) {
              // Variable 2 is numeric but disabled, so it has no place among the enabled
              // positions.
              Eigen::VectorXd v = Eigen::VectorXd::Constant(1, 2.0);
              return d.BuildValueProjection(v, 2) != 0 || v[0] != 2.0 ? 1 : 0;
          }}},
        {"value projection: NeSelec 2 of 2", [](Fixture& f) { f.modelo.m_RL.NeSelec = 2; },
         kVariableBuilders[1]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // Does nothing for the cases whose fixture is sound; there the argument passed by the
        // build is what must be refused.
        c.apply(f);
        ExpectRefused(f, c.build);
    }
}

}  // namespace
}  // namespace builders
