#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class CAmeldoDoc;
class CDados_Ameldo;
class PropertyGrid;
class PropertyGridItem;
class PropertyGridCheckItem;
struct dadoModelo;

// The "Dados" pane: one data row of the current model at a time, its
// number (typed, slider or spin), whether it takes part in the fits, and
// the value of every variable in it. The grid owns the items; the
// controller's pointers are dropped whenever it resets the grid.
class DataPaneController
{
public:
    using DocumentSource = std::function<CAmeldoDoc*()>;

    DataPaneController(PropertyGrid* grid, DocumentSource currentDocument);

    // Rebuilds the items when the current model's variables differ from the
    // ones they were built for, then shows row m_nDadoAtual bounded to
    // 1 .. Nd. No model, or one without rows: the grid is emptied.
    void Refill();

    // The plain decimal number at the start of a text (blanks, sign,
    // digits); 0 when there is none, saturated at the int range.
    static int ParseRowNumber(const QString& text);

    PropertyGrid* Grid() const { return m_grid; }
    PropertyGridItem* RowItem() const { return m_itemDado; }
    PropertyGridCheckItem* EnabledItem() const { return m_itemHabilitado; }
    PropertyGridItem* NumericCategory() const { return m_catNumerica; }
    PropertyGridItem* TextCategory() const { return m_catTexto; }
    const std::vector<PropertyGridItem*>& NumericItems() const { return m_aItensNumericos; }
    const std::vector<PropertyGridItem*>& TextItems() const { return m_aItensTexto; }

    // Number of the row shown, from 1.
    int m_nDadoAtual = 1;
    // True while the refill writes the "Habilitado" item.
    bool m_bAtualizandoHabilitado = false;

    // Cache of the current model, refreshed by each refill that finds one.
    dadoModelo* m_pModelo = nullptr;
    CDados_Ameldo* m_pDados = nullptr;
    int m_nNd = 0;
    int m_nNdConsid = 0;
    int m_nNv = 0;
    int m_nNvNum = 0;
    int m_nNvTexto = 0;
    int m_nNvConsid = 0;

private:
    void Clear();
    bool NeedsRebuild(const CAmeldoDoc& doc) const;
    void Rebuild(CAmeldoDoc& doc);

    QPointer<PropertyGrid> m_grid;
    DocumentSource m_currentDocument;

    PropertyGridItem* m_catDado = nullptr;
    PropertyGridItem* m_itemDado = nullptr;
    PropertyGridCheckItem* m_itemHabilitado = nullptr;
    PropertyGridItem* m_catNumerica = nullptr;
    PropertyGridItem* m_catTexto = nullptr;
    std::vector<PropertyGridItem*> m_aItensNumericos;
    std::vector<PropertyGridItem*> m_aItensTexto;

    // What the items were built for: the document and its variable names.
    QPointer<CAmeldoDoc> m_builtFor;
    std::vector<std::wstring> m_builtNames;
};
