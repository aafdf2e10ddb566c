#pragma once

#include "views/fit/CEquacaoView.h"
#include "core/fit/NetworkEffects.h"

// The trained network in the equation window: per enabled variable its mean
// (the network's estimate at the reference point for the dependent) and how
// much the estimate changes when each input grows by a tenth of its range;
// the weight matrices in the text box; the estimate over one input's range
// with the other inputs at the reference point. Every estimate comes from
// the document's network evaluation; a record whose network does not fit
// the model, or a failed evaluation, leaves the rows with empty numbers, an
// empty box and an empty chart. Layout, spin, printing and commands are
// those of the estimate function page.
class CEquacaoViewRNA : public CEquacaoView
{
    Q_OBJECT

public:
    explicit CEquacaoViewRNA(CAmeldoDoc* document, QWidget* parent = nullptr);

    void OnUpdate(ViewBase* sender, int hint) override;
    void CreateGridColumns() override;
    void FillGrid(int mode) override;
    void FillGridRow(int var, int numericPos, int mode) override;
    void DrawEstimateChart(int input) override;
    void WriteEquationText() override;
    void ComputeEstimates() override;

    Eigen::VectorXd m_EntradaMedia;  // the reference point on the network scale
    Eigen::MatrixXd m_SaidaRede;     // the last evaluation's output
    Eigen::VectorXd m_Elasticidade;  // fractions, one per input
    int m_nPontoFuncao = 0;          // the next function value the chart asks for
    Eigen::MatrixXd m_Amostras;      // the last curve's 41 samples
    std::vector<NetworkCurve> m_Curvas;

protected:
    // The chart asks for the 41 values in order inside Series_SetFunction.
    void OnFunctionCalculate(dadoFuncao* data) override;
    bool HasResults() const override { return m_bRedeCalculada; }
    int RegressorCount() const override { return static_cast<int>(m_Curvas.size()); }
    void ShowNothing() override;
    // The ensemble page evaluates every bagged network.
    virtual bool Bagged() const { return false; }
    // The flag whose clearing closes the window: the linear regression's.
    virtual bool CloseRequested(const CAmeldoDoc& doc) const;
    // Writes the weights of the record (or of each bagged network).
    virtual void WriteWeights();
    // Clears the box and writes each block's header and numbers in their formats.
    void WriteWeightPieces(const std::vector<std::pair<Eigen::MatrixXd, Eigen::MatrixXd>>& networks, bool numbered);

    bool m_bRedeCalculada = false;
    // Per input: its raw mean over the considered rows, as the grid shows it.
    Eigen::VectorXd m_MediaEntradas;
    // The rows hold text cells (no results): an update rebuilds them.
    bool m_bLinhasVazias = false;
};
