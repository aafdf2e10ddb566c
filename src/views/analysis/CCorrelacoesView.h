#pragma once

#include "chart/CVexChart.h"
#include "kit/grid/DeltaSpin.h"
#include "shell/CDataModel.h"
#include "views/fit/base/CXTPGridViewChart.h"

#include <Eigen/Core>

#include <QString>

#include <vector>

class CAmeldoDoc;
class ResultTabWidget;

// Colour and alias of one enabled numeric variable: the colour of its bars
// in both charts and of the swatch that starts its grid row.
struct legendaVariavel {
    VexColor cor = 0;
    QString alias;
};

// The correlations of the selected linear-regression equation: one grid row
// per enabled numeric variable with its correlations with every other one,
// under the tabs "Isoladas" and "Influência" (both show the same grid), and
// two bar charts of one chosen variable's correlations, chosen with a spin.
// Lives while the model's regression is calculated.
class CCorrelacoesView : public CXTPGridViewChart, public CDataModel {
    Q_OBJECT

public:
    static constexpr unsigned kGraficoIsoladasId = 1080;
    static constexpr unsigned kGraficoInfluenciaId = 1081;
    static constexpr unsigned kSpinId = 1083;
    static constexpr unsigned kTabId = 1122;
    // Columns before the per-variable ones: swatch, name, transformation,
    // alias.
    static constexpr int kColunasFixas = 4;

    explicit CCorrelacoesView(CAmeldoDoc* document, QWidget* parent = nullptr);
    ~CCorrelacoesView() override;

    // The view, initialised, inside parent (the window's frame).
    static QWidget* Create(CAmeldoDoc& document, QWidget* parent);

    void OnInitialUpdate() override;
    void OnUpdate(ViewBase* sender, int hint) override;
    // Page k shows the variable at position k - 1, of the table the
    // selected tab shows.
    void GetChartPage(int chartPage, CVexChart** chart, QString* title, QString* subtitle) override;
    void OnEndPrintPreview() override;

    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;
    bool OnUpdateCommand(quint16 id, CmdUi& ui) override;

    virtual void CriarColunas();
    virtual void CriarSeries();
    virtual void AjustarSpin();
    // Mode 1 adds the record of position pos (variable *var); any other
    // mode refreshes that record in place.
    virtual void PreencherRegistro(int pos, int* var, int modo);
    virtual void PreencherGrade(int modo);

    void Calcular();
    void PreencherGraficos();
    void OnAlternar();
    void OnEditCopy() override;
    // One step of the spin: -1 (or 0) the previous variable, +1 the next.
    void OnDeltaposSpin(int delta);
    void OnSize(int cx, int cy);

    Eigen::MatrixXd m_Isoladas;
    Eigen::MatrixXd m_Parciais;
    bool m_bIsoladas = true;
    DeltaSpin m_Spin;
    CVexChart m_GraficoIsoladas;
    CVexChart m_GraficoInfluencia;
    int m_nVariavel = 0;
    ResultTabWidget* m_pTab = nullptr;  // a child of the view
    std::vector<legendaVariavel> m_Legendas;
    // How many times both charts were filled.
    int m_nPreenchimentosGraficos = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The per-variable columns, the chart pages and the chosen variable
    // follow the current count of enabled numeric variables.
    void AjustarContagem();
    void MostrarGradeNaAba(int index);
    // Element (i, j) of the table, NaN outside it.
    static double Elemento(const Eigen::MatrixXd& tabela, int i, int j);
    QString NomeNaPosicao(int pos) const;

    int m_nColunasVariaveis = 0;  // per-variable columns the grid has
    bool m_bIniciada = false;     // tab, charts and spin exist
};
