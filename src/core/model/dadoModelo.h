#pragma once

#include "core/model/dadoDEA.h"
#include "core/model/dadoIdent.h"
#include "core/model/dadoOpcoes.h"
#include "core/model/dadoPagina.h"
#include "core/model/dadoRL.h"
#include "core/model/dadoRNA.h"
#include "core/model/dadoRNL.h"
#include "core/model/dadoSenha.h"
#include "core/model/dadoVariaveis.h"

#include <Eigen/Core>

#include <string>
#include <vector>

// The flat record of one whole model. The model document owns one; the data
// set points to it; fits, dialogs, views and the regression-search library
// receive it for the duration of one call.
//
// Every member starts at zero/false/empty so that copying a record that has
// not been through Initialize is well defined. The record is never assigned
// as a whole: Assign copies the model parts and deliberately keeps the
// target's network and DEA results.
struct dadoModelo {
    struct BlocoReserva {
        std::vector<std::wstring> Textos;
        Eigen::MatrixXi Matriz;
        int Valor = 0;
    };

    Eigen::VectorXd m_Coeficientes;  // buffer handed out by GetCoefficients
    char m_Versao[12] = {};
    char m_Codigo[6] = {};
    dadoPagina m_Pagina;
    dadoIdent m_Ident;
    dadoSenha m_Senha;
    dadoVariaveis m_Variaveis;
    dadoRL m_RL;
    dadoOpcoes m_Opcoes;
    BlocoReserva m_BlocoReserva;
    int m_IntsReserva[4] = {};
    dadoRNA m_RNA;
    dadoDEA m_DEA;
    dadoRNL m_RNL;

    dadoModelo() = default;
    dadoModelo(const dadoModelo&) = default;
    dadoModelo(dadoModelo&&) = default;
    dadoModelo& operator=(const dadoModelo&) = delete;
    dadoModelo& operator=(dadoModelo&&) = delete;
    ~dadoModelo() = default;

    // Brings the record to the state of a fresh, uncalculated model: counts
    // from the arguments, every per-variable array nv long, every
    // per-equation array ne long, the nvNum x ne matrices zero. Names and
    // descriptions below nv are kept. Identification texts, the network's
    // statistics, scaling bounds and weights and the reserved members are
    // left alone. Throws std::invalid_argument, before changing anything,
    // when a count is negative.
    void Initialize(int nv, int nvNum, int nd, int ndProj, int ne);

    // Empties the name and description lists, the per-variable vectors but
    // Continua and the per-equation arrays of the linear regression, before a
    // file is read into the record. Counts stay.
    void ClearArrays();

    // Copies header, identification, page set-up, password (run-time unlock
    // state included), variables, linear and non-linear regression and search
    // options from source. Leaves m_Coeficientes, the reserved members and
    // the network and DEA parts of this record as they are.
    void Assign(dadoModelo source);

    // Exchanges every member with other. The model-file reader builds a
    // model aside and swaps it in only once the whole file was read.
    void Swap(dadoModelo& other) noexcept;

    // Index maps between a variable's table index and its position within a
    // class: numeric and text (KindOf(Tipo)), enabled (numeric with
    // Habilitada != 0, the dependent variable included) and regressor
    // (enabled other than VarDep). Positions count the members of a class in
    // table order from 0; -1 means no answer. Each walks the table from 0 to
    // Nv - 1; a per-variable table shorter than Nv throws std::out_of_range
    // instead of reading past its end.
    int GetNumericVarIndex(int n) const;
    int GetTextVarIndex(int n) const;
    int GetEnabledVarIndex(int n) const;
    int GetRegressorVarIndex(int n) const;
    int GetNumericVarPos(int var) const;
    int GetTextVarPos(int var) const;
    int GetEnabledVarPos(int var) const;  // also -1 whenever NvConsid is 0
    int GetRegressorVarPos(int var) const;

    // The variable a new model takes as its dependent: the first numeric
    // variable of the table whose kind is "Dependente" (Classificacao 7);
    // -1 when the user marked none.
    int DependentByKind() const;

    // Regressor coefficients of equation eq (rows 0 .. NvConsid - 2 of b),
    // or NvConsid zeros while the regression is not calculated. Returns a
    // reference to m_Coeficientes, which the next call refills.
    // Throws std::out_of_range when results are present but eq is not a
    // column of b or b has fewer than NvConsid rows.
    const Eigen::VectorXd& GetCoefficients(int eq);
    // Intercept of equation eq (row NvConsid - 1 of b), 0.0 while the
    // regression is not calculated; same checks as GetCoefficients.
    double GetIntercept(int eq) const;
};

// The network settings a new model starts with and those a model file
// without a trained network reads as differ on purpose: the new model's
// record table gives a one-unit network with momentum 0.9 and no bagged
// networks, the reader's table an empty network (every count 0), momentum 0,
// 50 bagged networks and the bagging settings of the bagging dialog. What
// both tables give alike is set here, once: epochs, random start, tolerance,
// learning rate, output and DEA flags and the engine's option block.
void SetSharedNetworkDefaults(dadoRNA& r);

// The reader's table (for a model file whose network sheet is not read):
// SetSharedNetworkDefaults, then the empty network, momentum 0, the
// statistics 0, nvConsid zero bounds and the bagging defaults.
void SetUnreadNetworkDefaults(dadoRNA& r, int nvConsid);
