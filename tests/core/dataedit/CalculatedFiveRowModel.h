/*
 * Sets up a five-row model that looks fully calculated and compares two such models down to single
 * rows. No fit is run: the coefficients and the Calculado flags are simply assigned, so they do
 * not follow from the data. A test can fill two models alike, run the code under test on one, edit
 * the other by hand and pass both to SameModel. The comparison stops at the first difference and
 * returns it as a failure message.
 */
#pragma once

#include "core/model/RecordFields.h"
#include "support/model/ModelFixtures.h"

#include <gtest/gtest.h>

#include <sstream>

// The five-row model after a linear regression with two equations on A and
// D (D the dependent, the last variable), with a network, DEA and a
// non-linear fit calculated and a model selected.
inline void FillCalculatedFiveRowModel(dadoModelo& modelo, CDados_Ameldo& dados)
{
    FillFiveRowModel(modelo, dados);
    dadoRL& rl = modelo.m_RL;
    rl.Calculado = 1;
    rl.VarDep = 3;
    rl.Ne = 2;
    rl.EQ.setConstant(2, 2, 1);
    rl.grau.setConstant(2, 2, 1.0);
    rl.b.resize(2, 2);
    // The values fill row by row, so each column is one equation: (100, 0.5) and (99, 0.25). The
    // matrix must have its size before the comma list is read.
    rl.b << 100.0, 99.0, 0.5, 0.25;
    modelo.m_Opcoes.SeleMod = true;
    modelo.m_RNA.Calculado = 1;
    modelo.m_DEA.Calculado = 1;
    modelo.m_RNL.Calculado = 1;
    modelo.m_RNL.bReservaRNL = true;
}

// Both records member by member, then every row and row to evaluate.
inline ::testing::AssertionResult SameModel(const dadoModelo& a, const CDados_Ameldo& da, const dadoModelo& b,
                                            const CDados_Ameldo& db)
{
    dadoModelo x(a);
    dadoModelo y(b);
    if (::testing::AssertionResult record = recordfields::RecordsEqual(x, y); !record)
        return record;
    // The loop below indexes both lists with one counter, so unequal lengths have to return first.
    if (da.m_Linhas.size() != db.m_Linhas.size())
        return ::testing::AssertionFailure() << da.m_Linhas.size() << " rows against " << db.m_Linhas.size();
    for (std::size_t i = 0; i < da.m_Linhas.size(); ++i) {
        const dadoLinha& p = *da.m_Linhas[i];
        const dadoLinha& q = *db.m_Linhas[i];
        if (!recordfields::Same(p.m_Valores, q.m_Valores) || !recordfields::Same(p.m_ValoresEq, q.m_ValoresEq) ||
            p.m_Textos != q.m_Textos || p.m_bNaoConsiderado != q.m_bNaoConsiderado || p.m_bMarcado != q.m_bMarcado ||
            p.m_bReservaA != q.m_bReservaA || p.m_bReservaB != q.m_bReservaB) {
            std::ostringstream valores;
            valores << p.m_Valores.transpose() << " / " << q.m_Valores.transpose();
            return ::testing::AssertionFailure() << "row " << i << " differs: " << valores.str();
        }
    }
    if (da.m_LinhasProj.size() != db.m_LinhasProj.size())
        return ::testing::AssertionFailure() << da.m_LinhasProj.size() << " rows to evaluate against "
                                             << db.m_LinhasProj.size();
    for (std::size_t i = 0; i < da.m_LinhasProj.size(); ++i)
        if (!recordfields::Same(da.m_LinhasProj[i]->m_Valores, db.m_LinhasProj[i]->m_Valores) ||
            da.m_LinhasProj[i]->m_Textos != db.m_LinhasProj[i]->m_Textos)
            return ::testing::AssertionFailure() << "row to evaluate " << i << " differs";
    return ::testing::AssertionSuccess();
}
