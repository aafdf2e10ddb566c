#pragma once

#include "core/model/Transformacao.h"

#include <vector>

class CDados_Ameldo;
struct dadoModelo;

// The figures of the selected linear-regression equation that the model
// report prints and plots and the model record does not store.
//
// Regressor j is the j-th enabled numeric variable other than the dependent
// one; it sits at enabled position j below PosVarDep and j + 1 from it on,
// where every per-enabled-variable table is read for it. Considered row i is
// the i-th data row not left out, in data order.

enum class ReportStatus {
    Ok,
    NotCalculated,  // the linear regression is not calculated
    NoDependent,    // no dependent variable, or it is not an enabled numeric one
    NoRows,         // no considered row
    Inconsistent,   // the stored results or the data do not fit the variables
};

struct ReportStatistics {
    ReportStatus status = ReportStatus::NotCalculated;
    int PosVarDep = -1;

    // Per regressor j (NvConsid - 1 each).
    std::vector<double> Medias;        // mean over the considered rows, raw; a dichotomous one: its minimum
    std::vector<double> MediasT;       // TransformValue(Medias); a dichotomous one: its raw minimum
    std::vector<double> Minimos;       // raw
    std::vector<double> Maximos;       // raw
    std::vector<double> Coeficientes;  // its coefficient in the selected equation
    std::vector<int> Dicotomico;       // 1 when every considered value is its minimum or maximum
    std::vector<int> EnabledPos;       // its enabled position
    std::vector<int> Codigo;           // its transformation code in the selected equation
    std::vector<double> Expoente;      // the exponent of code 0

    double Intercepto = 0.0;
    double DesvioPadrao = 0.0;  // DPReg of the selected equation (transformed scale)
    int CodigoDep = CodeOf(Transformation::X);
    double ExpoenteDep = 1.0;

    // Per considered row i (NdConsid each), transformed scale unless named.
    std::vector<double> ObservadosT;
    std::vector<double> EstimadosT;       // Intercepto + sum of X(i, j) Coeficientes[j]
    std::vector<double> ResiduosT;        // ObservadosT - EstimadosT
    std::vector<double> Alavanca;         // hat value h_i
    std::vector<double> DistCook;         // Cook's distance
    std::vector<double> ObservadosBrutos; // the dependent variable's raw value
    std::vector<int> Linha;               // the index of the data row
};

// Computes every member for equation NeSelec; dados must be bound to modelo.
// It refuses, with the status named and every vector empty, what it cannot
// compute without reading out of range: a regression not calculated
// (NotCalculated); no dependent variable, or one disabled or of text type
// (NoDependent); no considered row (NoRows); NeSelec outside any per-equation
// table read (EQ, grau, b, t, stdt, DPReg, FCalc, CorrReg, CorrEst, SQTot,
// SQRes, nOutliers, Normalidade), EQ, grau, b, t or stdt with fewer than
// NvConsid rows, NvConsid other than the count of enabled numeric variables,
// or a numeric builder refusing or giving other than NdConsid rows
// (Inconsistent).
//
// Hat values: h_i = 1/n + ||row i of Q1||^2 from LeastSquares (a QR of the
// centred regressors), never the n x n hat matrix; they sum to NvConsid.
// Cook's distance: D_i = e_i^2 h_i / (p s^2 (1 - h_i)^2), p = NvConsid,
// s = DPReg[NeSelec] (the stored one, not refitted). A singular design (two
// identical regressors, a constant one) or a non-finite transformed
// regressor leaves the status Ok with NaN hat values and distances, which
// the report prints "Erro"; a zero s makes the distances non-finite.
ReportStatistics ComputeReportStatistics(const dadoModelo& modelo, CDados_Ameldo& dados);

// The checks of ComputeReportStatistics (the builders included) without the
// rest of the computation: Ok exactly when it would compute.
ReportStatus CanReport(const dadoModelo& modelo, CDados_Ameldo& dados);
