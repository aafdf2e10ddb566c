#pragma once

// The model of the network page tests: A (numeric, 10 ... 50), D (numeric,
// 0/1) and Y (the dependent, last), six rows, with the linear regression
// flagged and the networks of compute/NetworkReference.h stored as the
// trained network (tanh hidden units, linear output) and as a two-network
// ensemble. The scaling limits are those BuildNetworkMatrices writes.

#include "compute/NetworkReference.h"
#include "model/CDados_Ameldo.h"
#include "model/dadoModelo.h"

#include <newmat/newmat.h>

inline void FillNetworkModel(dadoModelo& modelo, CDados_Ameldo& dados)
{
    using namespace network_reference;
    modelo.Initialize(3, 3, 6, 0, 0);
    dadoVariaveis& v = modelo.m_Variaveis;
    v.Nome = {L"A", L"D", L"Y"};
    v.Descricao = {L"Área", L"Dummy", L"Valor"};
    v.Classificacao << 1, 2, 1;
    modelo.m_RL.NvConsid = 3;
    modelo.m_RL.NdConsid = 6;
    modelo.m_RL.VarDep = 2;
    modelo.m_RL.Calculado = 1;
    dados.SetModelo(&modelo, true, false);
    const double rows[6][3] = {{10, 0, 120}, {18, 1, 205}, {25, 0, 240}, {33, 1, 330}, {41, 1, 395}, {50, 0, 410}};
    for (int r = 0; r < 6; ++r)
        dados.m_Linhas[static_cast<std::size_t>(r)]->m_Valores << rows[r][0], rows[r][1], rows[r][2];

    dadoRNA& rna = modelo.m_RNA;
    rna.Calculado = 2;
    rna.NEUROh = 2;
    rna.funcao = 3;
    rna.m_bRNA_linear_S = 1;
    rna.W1 = W1();
    rna.W2 = W2();
    rna.lInf = Eigen::Vector3d(-10.0 / 3.0, -1.0 / 3.0, 70.0 / 3.0);
    rna.lSup = Eigen::Vector3d(190.0 / 3.0, 4.0 / 3.0, 1520.0 / 3.0);
    rna.bagging = 1;
    rna.nRNAS = 2;
    const double packed[2][9] = {{0.8, -0.5, 0.35, 1.2, -0.4, 0.3, -0.7, 0.9, -0.2},
                                 {-0.3, 0.9, 0.5, 0.5, 0.2, -0.1, 1.1, -0.6, 0.4}};
    dados.m_PesosBagging.ReSize(9, 2);
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 9; ++r)
            dados.m_PesosBagging(r + 1, c + 1) = packed[c][r];
}
