#pragma once

// Models for the search tests: a record and its data set built from a table
// of raw values (dependent variable last), with the raw matrices the search
// reads, and recording doubles of the user's side of a run.

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "core/qdlCalcular/HeadlessSearchUi.h"

#include <Eigen/Core>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace searchtest {

struct Options {
    int metodo = 1;
    int lastCode = 3;                // flags 2 .. lastCode set
    bool seleMod = false;
    int neModelos = 50;
    std::vector<int> transformacaoRL;  // per position; empty: all searched
};

struct Model {
    dadoModelo model;
    CDados_Ameldo data;
};

// data: n x p raw values, dependent last.
inline std::unique_ptr<Model> MakeModel(const Eigen::MatrixXd& data, const Options& o)
{
    const int n = static_cast<int>(data.rows());
    const int p = static_cast<int>(data.cols());
    auto m = std::make_unique<Model>();
    dadoModelo& r = m->model;
    r.Initialize(p, p, n, 0, 1);
    r.m_RL.VarDep = p - 1;
    for (int j = 0; j < p; ++j) {
        r.m_Variaveis.Nome[static_cast<size_t>(j)] = L"v" + std::to_wstring(j);
        if (!o.transformacaoRL.empty()) {
            r.m_Variaveis.TransformacaoRL(j) = o.transformacaoRL[static_cast<size_t>(j)];
        }
    }
    r.m_Opcoes.Metodo = o.metodo;
    r.m_Opcoes.SeleMod = o.seleMod;
    r.m_Opcoes.neModelos = o.neModelos;
    for (int c = 0; c < 10; ++c) {
        r.m_Opcoes.transf[c] = c >= 1 && c <= o.lastCode;
    }
    m->data.SetModelo(&r, true, false);
    for (int i = 0; i < n; ++i) {
        m->data.m_Linhas[static_cast<size_t>(i)]->m_Valores = data.row(i).transpose();
    }
    // The raw matrices as the data set's builder leaves them.
    m->data.m_MatrizDados = data;
    m->data.m_MatrizYBruta = data.rightCols(1);
    m->data.m_MatrizRegressaoBruta = data.leftCols(p - 1);
    m->data.m_MediaVar.resize(p);
    for (int j = 0; j < p; ++j) {
        double s = 0.0;
        for (int i = 0; i < n; ++i) {
            s += data(i, j);
        }
        m->data.m_MediaVar(j) = s / n;
    }
    m->data.m_MinVar = data.colwise().minCoeff().transpose();
    m->data.m_MaxVar = data.colwise().maxCoeff().transpose();
    return m;
}

// n = 60: y = exp(1 + 0.5 ln x1 - 2 / x2 + small noise); columns x1, x2, y.
inline Eigen::MatrixXd Synthetic()
{
    Eigen::MatrixXd d(60, 3);
    for (int i = 0; i < 60; ++i) {
        const double x1 = 10.0 + 3.0 * i;
        const double f = 0.6180339887498949 * (i + 1);
        const double x2 = 0.5 + 4.5 * (f - std::floor(f));
        d(i, 0) = x1;
        d(i, 1) = x2;
        d(i, 2) = std::exp(1.0 + 0.5 * std::log(x1) - 2.0 / x2 + 0.02 * std::sin(2.3 * i + 0.5));
    }
    return d;
}

// Records everything a run reports; can cancel or throw after a number of fits.
class RecordingUi : public HeadlessSearchUi {
public:
    void start(std::int64_t planned) override { plannedFits = planned; }
    void position(int perMille) override { positions.push_back(perMille); }
    void bestScore(double score) override { bests.push_back(score); }
    void fitted(const Eigen::VectorXi& codes, double score) override
    {
        std::string text;
        for (Eigen::Index j = 0; j < codes.size(); ++j) {
            text += static_cast<char>('0' + codes(j));
        }
        sequence.push_back(text);
        scores.push_back(score);
        if (throwAt > 0 && static_cast<int>(sequence.size()) == throwAt) {
            throw std::bad_alloc();
        }
        if (cancelAfter > 0 && static_cast<int>(sequence.size()) >= cancelAfter) {
            cancel = true;
        }
    }
    bool cancelled() override { return cancel.load(); }
    void failure(const std::string& text) override { failures.push_back(text); }

    std::int64_t plannedFits = -1;
    std::vector<int> positions;
    std::vector<double> bests;
    std::vector<std::string> sequence;
    std::vector<double> scores;
    std::vector<std::string> failures;
    int throwAt = 0;
    int cancelAfter = 0;
    std::atomic<bool> cancel{false};
};

}  // namespace searchtest
