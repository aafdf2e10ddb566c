#pragma once

#include "core/model/dadoLinha.h"
#include "core/model/dadoLinhaProj.h"
#include "core/model/dadoModelo.h"
#include "core/model/SearchSummary.h"

#include <Eigen/Core>
#include <newmat/newmat.h>

#include <memory>
#include <vector>

// The data set of one model: observation rows, rows to evaluate, the work
// matrices the numeric builders fill, and the DEA and bagging results that
// live outside the record. Points to its record without owning it and reads
// every count through it.
//
// Every row has exactly one owner: the lists hold unique_ptrs, CopyFrom
// moves rows instead of sharing them, and the data set cannot be copied.
class CDados_Ameldo {
public:
    CDados_Ameldo() = default;
    CDados_Ameldo(const CDados_Ameldo&) = delete;
    CDados_Ameldo& operator=(const CDados_Ameldo&) = delete;
    ~CDados_Ameldo() = default;

    // Binds the record and builds the requested lists with zero values,
    // empty texts and clear flags, freeing any rows they held. Returns 0 and
    // changes nothing when modelo is null or has no data rows.
    int SetModelo(dadoModelo* modelo, bool linhas, bool linhasProj);
    // Binds a record that has no data rows (a model saved before any row
    // was typed): no data rows and NdProj rows to evaluate, as SetModelo
    // builds them.
    void BindWithoutDataRows(dadoModelo& modelo);
    // Replaces the rows to evaluate by count fresh ones (NvNum + 2 zeros and
    // Nv - NvNum empty texts each) and sets NdProj = count, whatever Nd is.
    // Returns 0 and changes nothing when no record is bound.
    int ResetProjectionRows(int count);

    // Frees the requested lists' rows. Counts of the record are not touched.
    void DeleteRows(bool linhas, bool linhasProj);

    // Takes over source's rows (source's lists end empty; the rows keep their
    // addresses) and copies its DEA and bagging matrices. The work matrices
    // and the binding are not copied. Rows this data set still held are freed.
    void CopyFrom(CDados_Ameldo& source);
    // Exchanges the rows, the rows to evaluate, the DEA scores and the bagged
    // weights with other, without allocating: a reader fills a fresh set and
    // hands it over with this only once everything was read. The model
    // pointers and the built matrices stay where they were.
    void SwapData(CDados_Ameldo& other) noexcept;

    // Row flags, keeping NdConsid of the record in step. An index at or
    // beyond the row list throws std::out_of_range before anything changes.
    void DisableRow(unsigned row);
    void EnableRow(unsigned row);
    void SetRowMark(unsigned row, bool mark);  // marking also leaves the row out
    bool IsRowEnabled(unsigned row) const;

    // Numeric builders: each rebuilds its work members from the record and the
    // rows as they stand and returns 1, or returns 0 and touches nothing when
    // there is nothing to build or the record's counts disagree with its
    // tables or rows. Defined in the numeric library (ameldo_numeric): code
    // that calls one links it; code that only holds models does not.
    int BuildDataMatrix();
    int BuildNumericMatrix();
    int BuildRegressionMatrix(int eq);  // eq -1: the selected equation
    int BuildProjectionMatrix(int eq);  // eq -1: the selected equation
    int BuildDEAMatrices();
    int BuildNetworkMatrices();
    int ScaleNetworkInputs(Eigen::MatrixXd& m);
    int ScaleNetworkInput(Eigen::VectorXd& v);
    int BuildNetworkViewData();
    int BuildValueProjection(Eigen::Ref<Eigen::VectorXd> values, int var);

    // Estimate of every row to evaluate by the selected equation, with the
    // 80 % confidence interval of the mean response; for a dependent variable
    // in logarithm estimativa is the median and moda, media and their bounds
    // are filled too (otherwise those six keep their size and content).
    // Builds the regression matrix for NeSelec and the projection matrix
    // itself, and leaves m_MatrizProjRegressao with a column of ones in front
    // (NdProj x NvConsid). Returns 0 and writes none of the nine vectors when
    // the regression is not calculated, no residual degree of freedom is left,
    // NeSelec is not an equation, the dependent variable is not enabled, the
    // record's tables lack what is read, or a builder refuses (the work
    // matrices are untouched unless the projection builder is the one that
    // refused).
    int EstimateValues(Eigen::VectorXd& moda, Eigen::VectorXd& estimativa, Eigen::VectorXd& media,
                       Eigen::VectorXd& minimo, Eigen::VectorXd& maximo,
                       Eigen::VectorXd& modaMinimo, Eigen::VectorXd& modaMaximo,
                       Eigen::VectorXd& mediaMinimo, Eigen::VectorXd& mediaMaximo);

    const Eigen::MatrixXd& GetMatrizRegressao() const { return m_MatrizRegressao; }
    const Eigen::MatrixXd& GetMatrizY() const { return m_MatrizY; }
    const Eigen::VectorXd& GetRegressorMean() const { return m_MediaReg; }
    const Eigen::VectorXd& GetRegressorMin() const { return m_MinReg; }
    const Eigen::VectorXd& GetRegressorMax() const { return m_MaxReg; }

    dadoModelo* m_pModelo = nullptr;
    NEWMAT::Matrix m_EficienciaDEA;   // 1 x NdConsid
    NEWMAT::Matrix m_EficienciaDEA2;  // 1 x NdConsid, second DEA mode
    NEWMAT::Matrix m_PesosBagging;    // one column per bagged network
    std::vector<std::unique_ptr<dadoLinha>> m_Linhas;
    std::vector<std::unique_ptr<dadoLinhaProj>> m_LinhasProj;

    // Work members, rebuilt whole by the numeric builders before each use.
    Eigen::MatrixXd m_MatrizNumerica;         // every numeric variable, considered rows
    Eigen::MatrixXd m_MatrizRNAVista;         // network variables view
    Eigen::MatrixXd m_MatrizDados;            // enabled numeric variables, raw
    Eigen::MatrixXd m_MatrizDadosTransf;      // the same, transformed
    Eigen::MatrixXd m_MatrizProjDadosTransf;  // rows to evaluate, transformed
    Eigen::MatrixXd m_MatrizRNA;
    Eigen::MatrixXd m_MatrizDEA;
    Eigen::MatrixXd m_MatrizYBruta;           // raw dependent variable
    Eigen::MatrixXd m_MatrizRegressaoBruta;   // raw regressors
    Eigen::MatrixXd m_MatrizY;                // transformed dependent variable
    Eigen::MatrixXd m_MatrizRegressao;        // transformed regressors
    Eigen::MatrixXd m_SaidaRNA;
    Eigen::MatrixXd m_EntradaRNA;
    Eigen::MatrixXd m_MatrizProjY;
    Eigen::MatrixXd m_MatrizProjRegressao;
    Eigen::MatrixXd m_SaidaDEA;
    Eigen::MatrixXd m_EntradasDEA;
    Eigen::VectorXd m_MediaVar;
    Eigen::VectorXd m_MinVar;
    Eigen::VectorXd m_MaxVar;
    Eigen::VectorXd m_MediaReg;
    Eigen::VectorXd m_MinReg;
    Eigen::VectorXd m_MaxReg;
    Eigen::VectorXd m_VetorRNA1;  // mean of each network-scaled column
    Eigen::VectorXd m_VetorRNA2;  // minimum
    Eigen::VectorXd m_VetorRNA3;  // maximum
    Eigen::VectorXi m_ColunaDicotomica;  // 1 where an enabled column takes at most two values
    // Left by the last transformation search on this data set (scratch, not saved).
    SearchSummary m_ResumoBusca;

private:
    static std::vector<std::unique_ptr<dadoLinhaProj>> RowsToEvaluate(const dadoRL& rl, int count);
    dadoLinha& Linha(unsigned row) const;
};
