#pragma once

#include "chart/CVexChart.h"
#include "projection/ProjectionPage.h"
#include "shell/CDataModel.h"
#include "views/fit/base/CXTPGridViewChart.h"

#include <Eigen/Core>

class CAmeldoDoc;
class CProjetarDadosView;
class CProjetarFormView;
class ProjectionFrameAccess;

// The "Pontos Máx/Mín - RL" page of the projection window: the form's
// 21 range points of the current item as a grid in the upper half and, in
// the lower half, two line charts of the estimate and of both intervals'
// bounds against the linked variable: on the left converted to the other
// basis through the linked value (total for a unit dependent, unit
// otherwise), on the right as the table holds them. Printing gives the
// grid pages, then the left and the right chart.
class CProjetarGrafView : public CXTPGridViewChart, public CDataModel, public ProjectionPage
{
    Q_OBJECT

public:
    static constexpr unsigned kGraficoConvertidoId = 1080;
    static constexpr unsigned kGraficoEstimadoId = 1081;
    static constexpr int kPontos = 21;

    explicit CProjetarGrafView(CAmeldoDoc& document, QWidget* parent = nullptr);
    ~CProjetarGrafView() override;

    void ConnectPages(const ProjectionPageLinks& links) override;
    void OnInitialUpdate() override;
    void OnUpdate(ViewBase* sender, int hint) override;
    // Page 1 the left chart, any other the right one.
    void GetChartPage(int chartPage, CVexChart** chart, QString* title, QString* subtitle) override;

    // Grid and charts from the table when it holds points: none of points
    // 0-10 has an infinite estimate before the first non-zero linked value.
    // False (nothing touched) otherwise, or before the initial update.
    virtual bool AtualizarPontos(int modo);
    // Modo 1 rebuilds the 21 rows; any other refreshes them in place.
    virtual void PreencherGrade(int modo);
    virtual void DesenharGraficos();
    virtual void PreencherLinha(int linha, int modo);
    // No curve and no row: the item shown cannot be projected.
    void Limpar();

    void OnSize(int cx, int cy);
    // The page's close goes to the projection window.
    void OnClose();

    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;

    CVexChart m_wndGraficoConvertido;
    CVexChart m_wndGraficoEstimado;
    const Eigen::MatrixXd* m_pPontos = nullptr;
    CProjetarDadosView* m_pDadosView = nullptr;
    CProjetarFormView* m_pFormView = nullptr;
    bool m_bUnitario = false;

protected:
    const QWidget* PageWidget() const override { return this; }
    void resizeEvent(QResizeEvent* event) override;

private:
    void LerUnitario();
    ProjectionFrameAccess* Janela() const;
    // The table holds the 21 x 6 points this page reads.
    bool TabelaValida() const;

    bool m_bIniciado = false;
};
