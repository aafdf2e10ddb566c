#pragma once

#include "app/panes/ResultsPaneFormatter.h"

#include <QIcon>
#include <QPointer>

#include <array>
#include <functional>

class CAmeldoDoc;
class CDados_Ameldo;
class PropertyGrid;
class PropertyGridItem;
struct dadoModelo;

// The three results panes of the main window: lays out the categories and
// items of the linear-regression, network and non-linear grids once, each
// from its table of rows, and refills them from the current model. The
// grids own the items; the controller keeps pointers to them for as long as
// the grids live (the results grids are never reset).
class ResultsPaneController
{
public:
    using DocumentSource = std::function<CAmeldoDoc*()>;

    // The items of one pane, by what they show (the fields of
    // ResultsPaneTexts); the ones a pane lacks stay null.
    struct PaneItems
    {
        PropertyGridItem* dados = nullptr;
        PropertyGridItem* dadosConsiderados = nullptr;
        PropertyGridItem* variaveis = nullptr;
        PropertyGridItem* variaveisConsideradas = nullptr;
        PropertyGridItem* grausLiberdade = nullptr;
        PropertyGridItem* grauDados = nullptr;
        PropertyGridItem* correlacao = nullptr;
        PropertyGridItem* determinacao = nullptr;
        PropertyGridItem* r2Ajustado = nullptr;
        PropertyGridItem* fCalculado = nullptr;
        PropertyGridItem* significancia = nullptr;
        PropertyGridItem* grauF = nullptr;
        PropertyGridItem* dCalculado = nullptr;
        PropertyGridItem* durbinWatson = nullptr;
        std::array<PropertyGridItem*, 3> normalidade{};
        PropertyGridItem* desvioPadrao = nullptr;
        PropertyGridItem* variancia = nullptr;
        PropertyGridItem* outliers = nullptr;
        PropertyGridItem* metodo = nullptr;
    };

    explicit ResultsPaneController(DocumentSource currentDocument);

    // Add the categories and items of each pane to an empty grid, expanded.
    void BuildRl(PropertyGrid* grid);
    void BuildRna(PropertyGrid* grid);
    void BuildRnl(PropertyGrid* grid);

    // Refill of the three panes from the current model (or none).
    void Refill();

    const PaneItems& Rl() const { return m_rl; }
    const PaneItems& Rna() const { return m_rna; }
    const PaneItems& Rnl() const { return m_rnl; }
    // Swatch shown by the two grade items: -1 none, 0 white, 1 .. 4 grade.
    int GrauDadosImagem() const { return m_grauDadosImagem; }
    int GrauFImagem() const { return m_grauFImagem; }

    // The five grade swatches: 0 white, 1 red, 2 yellow, 3 blue, 4 green.
    static QIcon Swatch(int index);

    // Cache of the current model, refreshed by each refill that finds one.
    dadoModelo* m_pModelo = nullptr;
    CDados_Ameldo* m_pDados = nullptr;
    int m_nNd = 0;
    int m_nNdConsid = 0;
    int m_nNv = 0;
    int m_nNvNum = 0;
    int m_nNvTexto = 0;
    int m_nNvConsid = 0;
    int m_nNe = 0;
    int m_nNeSelec = 0;

private:
    DocumentSource m_currentDocument;
    QPointer<PropertyGrid> m_gridRl;
    QPointer<PropertyGrid> m_gridRna;
    QPointer<PropertyGrid> m_gridRnl;
    PaneItems m_rl;
    PaneItems m_rna;
    PaneItems m_rnl;
    int m_grauDadosImagem = -1;
    int m_grauFImagem = -1;
};
