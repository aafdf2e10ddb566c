/*
 * Builds a small regression whose results are written in as constants, so that tests can read
 * statistics without running a fit. The variable tables are filled first, then the data object is
 * attached to the model and its rows are read from a text file, and the result tables come last.
 * The struct does this in its constructor and declares the model before the data, so the model is
 * destroyed after the data object that was given its address.
 */
#pragma once

// Brownlee's stack-loss data as a model of six variables: a text variable
// "Obs", the three regressors, a disabled numeric variable "Lixo" and the
// dependent "stack.loss"; one equation (ln Air.Flow, Water.Temp,
// 1/Acid.Conc., ln stack.loss) with its published results.

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace variablestest {

enum StacklossVar { OBS = 0, AIR = 1, WATER = 2, ACID = 3, LIXO = 4, STACK = 5 };

inline void FillStackloss(dadoModelo& modelo, CDados_Ameldo& dados)
{
    modelo.Initialize(6, 5, 21, 0, 1);
    dadoVariaveis& v = modelo.m_Variaveis;
    v.Nome = {L"Obs", L"Air.Flow", L"Water.Temp", L"Acid.Conc.", L"Lixo", L"stack.loss"};
    v.Descricao = {L"Observação", L"Fluxo de ar", L"Temperatura da água", L"Concentração do ácido",
                   L"", L"Perda"};
    v.Tipo << 2, 1, 1, 1, 1, 1;
    v.Habilitada << 1, 1, 1, 1, 0, 1;
    v.Classificacao << 8, 1, 2, 3, 1, 7;
    dadoRL& rl = modelo.m_RL;
    // Counts the enabled numeric variables, the dependent included: three regressors and
    // stack.loss. "Obs" is text and "Lixo" is disabled.
    rl.NvConsid = 4;
    rl.VarDep = STACK;

    dados.SetModelo(&modelo, true, false);
    std::ifstream in(std::string(AMELDO_TEST_DATA_DIR) + "/qdlCalcular/stackloss.txt");
    EXPECT_TRUE(in.good());
    std::string line;
    std::size_t row = 0;
    while (std::getline(in, line) && row < 21) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        double air = 0, water = 0, acid = 0, loss = 0;
        fields >> air >> water >> acid >> loss;
        dadoLinha& l = *dados.m_Linhas[row];
        // "Lixo" has no column in the file and gets 1000 to 1020, so its values stand out if they
        // are read as another variable's.
        l.m_Valores << air, water, acid, 1000.0 + static_cast<double>(row), loss;
        l.m_Textos.assign(1, L"obs " + std::to_wstring(row + 1));
        ++row;
    }
    EXPECT_EQ(row, 21u);

    rl.EQ.resize(4, 1);
    rl.EQ << 3, 1, 2, 3;
    rl.b.resize(4, 1);
    rl.b << 2.2920090505503, 0.0618751038959285, -3.87915971966761, -7.91114462575274;
    rl.t.resize(4, 1);
    rl.t << 5.30450958927208, 3.38933551356322, -0.069658385694685, -4.17653937685936;
    rl.stdt.resize(4, 1);
    // Confidence in percent; the significance shown is 100 minus it, so 5.47 for Acid.Conc. reads
    // as 94,53%.
    rl.stdt << 99.9941758163756, 99.6512663007813, 5.47215928256553, 99.9367123054047;
    rl.crescEst.resize(4, 1);
    rl.crescEst << 0.11745446697734, 0.0638294682743472, 0.00106872987594873, 0.0;
    rl.grau.setZero(4, 1);
    rl.Calculado = 1;
}

struct StacklossModel {
    dadoModelo modelo;
    CDados_Ameldo dados;
    StacklossModel() { FillStackloss(modelo, dados); }
};

}  // namespace variablestest
