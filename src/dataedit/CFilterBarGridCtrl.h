#pragma once

#include "kit/datagrid/CBasicGridCtrl.h"

#include <QString>

#include <map>

class FilterBarHeader;
class FiltroLinhasProxy;
struct dadoVariaveis;

// The read-only grid of the data operation window: the enabled and mark
// checks, then one column per variable, with a filter bar under the column
// captions. The view shows only the rows every filter text lets through;
// rows and cells are still addressed by their row in the grid's own model
// (Modelo()), whatever the filter hides.
class CFilterBarGridCtrl : public CBasicGridCtrl
{
    Q_OBJECT

public:
    static constexpr int kPrimeiraVariavel = 2;

    explicit CFilterBarGridCtrl(QWidget* parent = nullptr);
    ~CFilterBarGridCtrl() override;

    // True when the row is to be hidden for the filter text of the column:
    // text variables by case-insensitive substring, numbers by FiltroNumerico.
    bool IsItemFilteredByFilterBar(int linha, int coluna, const QString& filtro) const;

    // The filter text of each column that has one.
    const std::map<int, QString>& Filtros() const { return m_filtros; }
    // A filter text as if typed into the column's box.
    void SetFiltro(int coluna, const QString& texto);
    void SetFilterBar(bool visivel, const QString& prompt);
    // New boxes after the columns changed; the texts are dropped.
    void ReconstruirFiltros();

    // Model row of a view index, -1 for none; the view index of a model cell
    // (invalid when the filter hides it).
    int LinhaModelo(const QModelIndex& vista) const;
    QModelIndex IndiceVista(int linha, int coluna) const;
    bool LinhaVisivel(int linha) const;
    // The cell (model row) becomes current and selected alone, when shown.
    void SelecionarCelulaModelo(int linha, int coluna);

    FilterBarHeader* FilterBar() const { return m_pFilterBar; }
    FiltroLinhasProxy* Proxy() const { return m_pProxy; }

    // Decides how a column is filtered; the view's working copy, not owned.
    const dadoVariaveis* m_pVariaveis = nullptr;

protected:
    // The filter box's prompt ("<Exibir tudo>") is read whole as well.
    int LarguraTexto(int coluna) const override;

private:
    void AplicarColunasFiltro();

    FilterBarHeader* m_pFilterBar;
    FiltroLinhasProxy* m_pProxy;
    std::map<int, QString> m_filtros;
};
