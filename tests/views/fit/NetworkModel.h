#pragma once

// The model of the network page tests: A (numeric, 10 ... 50), D (numeric,
// 0/1) and Y (the dependent, last), six rows, with the linear regression
// flagged and the networks of compute/NetworkReference.h stored as the
// trained network (tanh hidden units, linear output) and as a two-network
// ensemble. The scaling limits are those BuildNetworkMatrices writes.
// dependentFirst puts Y before A and D: the networks' inputs stay A, D.

#include "../../core/fit/NetworkReference.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

#include <newmat/newmat.h>

inline void FillNetworkModel(dadoModelo& modelo, CDados_Ameldo& dados, bool dependentFirst = false)
{
    using namespace network_reference;
    modelo.Initialize(3, 3, 6, 0, 0);
    dadoVariaveis& v = modelo.m_Variaveis;
    // Table position of A, D and Y.
    const int a = dependentFirst ? 1 : 0, d = dependentFirst ? 2 : 1, y = dependentFirst ? 0 : 2;
    v.Nome.assign(3, std::wstring());
    v.Nome[a] = L"A";
    v.Nome[d] = L"D";
    v.Nome[y] = L"Y";
    v.Descricao = v.Nome;
    v.Classificacao.setOnes();
    v.Classificacao(d) = 2;
    modelo.m_RL.NvConsid = 3;
    modelo.m_RL.NdConsid = 6;
    modelo.m_RL.VarDep = y;
    modelo.m_RL.Calculado = 1;
    dados.SetModelo(&modelo, true, false);
    const double rows[6][3] = {{10, 0, 120}, {18, 1, 205}, {25, 0, 240}, {33, 1, 330}, {41, 1, 395}, {50, 0, 410}};
    for (int r = 0; r < 6; ++r)
    {
        Eigen::VectorXd& values = dados.m_Linhas[static_cast<std::size_t>(r)]->m_Valores;
        values(a) = rows[r][0];
        values(d) = rows[r][1];
        values(y) = rows[r][2];
    }

    dadoRNA& rna = modelo.m_RNA;
    rna.Calculado = 2;
    rna.NEUROh = 2;
    rna.funcao = 3;
    rna.m_bRNA_linear_S = 1;
    rna.W1 = W1();
    rna.W2 = W2();
    rna.lInf.resize(3);
    rna.lSup.resize(3);
    rna.lInf(a) = -10.0 / 3.0;
    rna.lInf(d) = -1.0 / 3.0;
    rna.lInf(y) = 70.0 / 3.0;
    rna.lSup(a) = 190.0 / 3.0;
    rna.lSup(d) = 4.0 / 3.0;
    rna.lSup(y) = 1520.0 / 3.0;
    rna.bagging = 1;
    rna.nRNAS = 2;
    const double packed[2][9] = {{0.8, -0.5, 0.35, 1.2, -0.4, 0.3, -0.7, 0.9, -0.2},
                                 {-0.3, 0.9, 0.5, 0.5, 0.2, -0.1, 1.1, -0.6, 0.4}};
    dados.m_PesosBagging.ReSize(9, 2);
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 9; ++r)
            dados.m_PesosBagging(r + 1, c + 1) = packed[c][r];
}
