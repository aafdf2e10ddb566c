#pragma once

#include "chart/CVexChart.h"
#include "kit/grid/DeltaSpin.h"
#include "shell/CDataModel.h"
#include "shell/ViewBase.h"

#include <newmat/newmat.h>

#include <QWidget>

class CAmeldoDoc;
class CGridCtrlEx;
class ResultTabWidget;

// Principal components of the fitted (transformed) data of the model: the
// correlation matrix of the enabled numeric variables (the dependent one
// last) under the tab "Correlação", each component's share and eigenvalue
// beside every variable's loadings under "AutoVetores", the bars of one
// variable's correlations (their colours painted into the row numbers) and
// a scatter of two chosen variables. Lives while the model's regression is
// calculated.
class CPCAView : public QWidget, public ViewBase, public CDataModel {
    Q_OBJECT

public:
    static constexpr unsigned kSpinCorrelacaoId = 1083;
    static constexpr unsigned kSpinVerticalId = 1085;
    static constexpr unsigned kSpinHorizontalId = 1086;
    static constexpr unsigned kGraficoBarrasId = 1115;
    static constexpr unsigned kGraficoPontosId = 1117;
    static constexpr unsigned kGradeCorrelacaoId = 381;
    static constexpr unsigned kGradeAutoVetoresId = 382;
    static constexpr unsigned kTabId = 1122;

    explicit CPCAView(CAmeldoDoc* document, QWidget* parent = nullptr);
    ~CPCAView() override;

    // The view, initialised, inside parent (the window's frame).
    static QWidget* Create(CAmeldoDoc& document, QWidget* parent);

    // The height of a correlation's bar: ceil(100 r).
    static double AlturaBarra(double r);

    void OnInitialUpdate();
    void OnUpdate(ViewBase* sender, int hint) override;
    void Calculate();
    void UpdateCharts();

    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;
    bool OnUpdateCommand(quint16 id, CmdUi& ui) override;
    QObject* TargetObject() override { return this; }

    void OnEditCopy();
    // One step of spin 1083, 1085 or 1086: -1 (or 0) the previous position,
    // +1 the next.
    void OnDeltaposSpin(unsigned spinId, int delta);
    void OnSize(int cx, int cy);

    DeltaSpin m_SpinCorrelacao;
    DeltaSpin m_SpinVertical;
    DeltaSpin m_SpinHorizontal;
    CVexChart m_GraficoBarras;
    CVexChart m_GraficoPontos;
    CGridCtrlEx* m_pGradeCorrelacao = nullptr;   // 381, a child of the tab control
    CGridCtrlEx* m_pGradeAutoVetores = nullptr;  // 382
    bool m_bFirstUpdate = true;
    int m_nCorrVar = 0;
    int m_nScatterY = 0;
    int m_nScatterX = 0;
    // Considered rows x variables, the transformed dependent last.
    NEWMAT::Matrix m_Dados;
    NEWMAT::Matrix m_R;
    NEWMAT::Matrix m_V;
    NEWMAT::ColumnVector m_y;
    NEWMAT::ColumnVector m_Lambda;
    ResultTabWidget* m_pTab = nullptr;
    int m_nPixelsPolegadaX = 96;
    int m_nPixelsPolegadaY = 96;
    // The eigenvalues converged in the last calculation.
    bool m_bConvergiu = false;
    // Variables the grids are built for.
    int m_nVariaveis = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Sizes and fixed cells of both grids for n variables.
    void MontarGrades(int n);
    // Reads the data matrix of the model; false (matrix emptied) when the
    // model's tables do not give one.
    bool LerDados(int n);
    QString NomeNaPosicao(int pos) const;
    static double Elemento(const NEWMAT::Matrix& m, int i, int j);

    bool m_bIniciada = false;  // tab, charts and grids exist
    bool m_bSeriesCriadas = false;
};
