#pragma once

// The model every builder test starts from. All expected values in the tests
// are worked out by hand from it.
//
// Variables in table order (Nv 5, NvNum 4, NvConsid 3):
//   0 A numeric enabled            enabled position 0
//   1 B text
//   2 C numeric disabled
//   3 D numeric enabled, dependent enabled position 1 (VarDep 3)
//   4 E numeric enabled            enabled position 2
// Row values (A, C, D, E):
//   r0 (4, 100, 2, 1)   r1 (9, 200, 8, 2)   r2 (1, 300, 5, 4) left out
//   r3 (16, 400, 32, 1) r4 (25, 500, 4, 0.25) marked
// so NdConsid 3 (r0, r1, r3).
// Regression calculated, Ne 2, NeSelec 1:
//   EQ   column 0 (1, 1, 1)  column 1 (0, 3, 6)  -> A^p, ln D, 1/E^2
//   grau column 0 (0, 0, 0)  column 1 (0.5, 0, 2)
// Rows to evaluate (NdProj 2): (36, 0, 0, 0.5, 0, 0), (0.25, 7, 9, 4, 0, 0).
// DEA Entrada (2, 0, -1) -> codes 3 (ln), 1 (x), 0 (power grau(2, 1) = 2).
// The record's network limits hold the sentinel (-7) until a build writes them.

#include "core/model/CDados_Ameldo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace builders {

class Fixture {
public:
    dadoModelo modelo;
    CDados_Ameldo dados;

    Fixture()
    {
        modelo.Initialize(5, 4, 5, 2, 2);
        dadoVariaveis& v = modelo.m_Variaveis;
        v.Tipo[1] = 2;  // Habilitada of the text variable stays 1: it must not count
        v.Habilitada[2] = 0;
        dadoRL& rl = modelo.m_RL;
        rl.NvConsid = 3;
        rl.VarDep = 3;
        dados.SetModelo(&modelo, true, true);

        const double valores[5][4] = {
            {4, 100, 2, 1}, {9, 200, 8, 2}, {1, 300, 5, 4}, {16, 400, 32, 1}, {25, 500, 4, 0.25}};
        for (int i = 0; i < 5; ++i)
            for (int k = 0; k < 4; ++k)
                dados.m_Linhas[i]->m_Valores[k] = valores[i][k];
        dados.DisableRow(2);
        dados.SetRowMark(4, true);

        rl.Calculado = 1;
        rl.NeSelec = 1;
        rl.EQ.resize(3, 2);
        rl.EQ << 1, 0,
                 1, 3,
                 1, 6;
        rl.grau.resize(3, 2);
        rl.grau << 0, 0.5,
                   0, 0,
                   0, 2;

        dados.m_LinhasProj[0]->m_Valores << 36, 0, 0, 0.5, 0, 0;
        dados.m_LinhasProj[1]->m_Valores << 0.25, 7, 9, 4, 0, 0;

        modelo.m_DEA.Entrada.resize(3);
        modelo.m_DEA.Entrada << 2, 0, -1;
        modelo.m_RNA.lInf.setConstant(1, -7.0);
        modelo.m_RNA.lSup.setConstant(1, -7.0);
    }

    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    // Disables numeric variable var keeping NvConsid in step.
    void Disable(int var)
    {
        if (modelo.m_Variaveis.Habilitada[var] != 0 && modelo.m_Variaveis.Tipo[var] != 2)
            --modelo.m_RL.NvConsid;
        modelo.m_Variaveis.Habilitada[var] = 0;
    }
};

// Every work member the builders write, for sentinel checks.
inline std::vector<Eigen::MatrixXd*> Matrices(CDados_Ameldo& d)
{
    return {&d.m_MatrizNumerica, &d.m_MatrizRNAVista, &d.m_MatrizDados, &d.m_MatrizDadosTransf,
            &d.m_MatrizProjDadosTransf, &d.m_MatrizRNA, &d.m_MatrizDEA, &d.m_MatrizYBruta,
            &d.m_MatrizRegressaoBruta, &d.m_MatrizY, &d.m_MatrizRegressao, &d.m_SaidaRNA,
            &d.m_EntradaRNA, &d.m_MatrizProjY, &d.m_MatrizProjRegressao, &d.m_SaidaDEA,
            &d.m_EntradasDEA};
}

inline std::vector<Eigen::VectorXd*> Vectors(CDados_Ameldo& d)
{
    return {&d.m_MediaVar, &d.m_MinVar,    &d.m_MaxVar,    &d.m_MediaReg, &d.m_MinReg,
            &d.m_MaxReg,   &d.m_VetorRNA1, &d.m_VetorRNA2, &d.m_VetorRNA3};
}

constexpr double kSentinel = 777.0;

// Every work member becomes a 1 x 1 (or one-entry) holder of the sentinel.
inline void FillSentinels(CDados_Ameldo& d)
{
    for (Eigen::MatrixXd* m : Matrices(d))
        m->setConstant(1, 1, kSentinel);
    for (Eigen::VectorXd* v : Vectors(d))
        v->setConstant(1, kSentinel);
    d.m_ColunaDicotomica.setConstant(1, 7);
}

inline bool KeepsSentinels(CDados_Ameldo& d)
{
    for (Eigen::MatrixXd* m : Matrices(d))
        if (m->rows() != 1 || m->cols() != 1 || (*m)(0, 0) != kSentinel)
            return false;
    for (Eigen::VectorXd* v : Vectors(d))
        if (v->size() != 1 || (*v)[0] != kSentinel)
            return false;
    return d.m_ColunaDicotomica.size() == 1 && d.m_ColunaDicotomica[0] == 7;
}

// Matrix from rows written out in the test.
inline Eigen::MatrixXd Mat(std::initializer_list<std::initializer_list<double>> rows)
{
    const auto nr = static_cast<Eigen::Index>(rows.size());
    const auto nc = nr == 0 ? 0 : static_cast<Eigen::Index>(rows.begin()->size());
    Eigen::MatrixXd m(nr, nc);
    Eigen::Index i = 0;
    for (const auto& row : rows) {
        Eigen::Index j = 0;
        for (double x : row)
            m(i, j++) = x;
        ++i;
    }
    return m;
}

inline Eigen::MatrixXd Col(std::initializer_list<double> values)
{
    Eigen::MatrixXd m(static_cast<Eigen::Index>(values.size()), 1);
    Eigen::Index i = 0;
    for (double x : values)
        m(i++, 0) = x;
    return m;
}

// Same shape, and every element within 1e-12 relative of the expected one;
// an expected zero must come out exactly zero, an infinity as the same
// infinity, a NaN as a NaN.
inline ::testing::AssertionResult Close(const Eigen::MatrixXd& actual,
                                        const Eigen::MatrixXd& expected)
{
    if (actual.rows() != expected.rows() || actual.cols() != expected.cols())
        return ::testing::AssertionFailure()
               << "shape " << actual.rows() << " x " << actual.cols() << ", expected "
               << expected.rows() << " x " << expected.cols();
    for (Eigen::Index i = 0; i < actual.rows(); ++i) {
        for (Eigen::Index j = 0; j < actual.cols(); ++j) {
            const double a = actual(i, j);
            const double e = expected(i, j);
            const bool ok = std::isnan(e)      ? std::isnan(a)
                            : !std::isfinite(e) ? a == e
                                                : std::fabs(a - e) <= 1e-12 * std::fabs(e);
            if (!ok)
                return ::testing::AssertionFailure()
                       << "element (" << i << ", " << j << ") is " << a << ", expected " << e;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace builders
