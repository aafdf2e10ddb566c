#pragma once

#include "modelfile/import/TypeCounts.h"
#include "modelfile/import/infoPlanilha.h"

#include <QTableView>

struct LoadedSheet;
class QMimeData;
class SheetGridModel;
namespace sheetio {
class Sheet;
}

// One worksheet in a table: columns "Col 1" … , rows numbered as in the
// worksheet, several ranges selectable (Ctrl+click toggles a cell). Editing
// begins with a double-click, F2 or typing, never with Enter or a single
// click, so that ranges can be dragged out. The four range fields of
// m_Planilha follow the range just selected.
class CXLSGridCtrl : public QTableView
{
    Q_OBJECT

public:
    static constexpr int kColumnWidth = 80;

    explicit CXLSGridCtrl(QWidget* parent = nullptr);
    ~CXLSGridCtrl() override;

    // 1 when rows were loaded, 0 for fewer than two used rows (columns only).
    int LoadWorksheet(const sheetio::Sheet& sheet, int sheetCount);
    // Takes a worksheet already turned into cells; returns its result.
    int SetLoaded(LoadedSheet&& loaded);

    SheetGridModel* GridModel() const { return m_model; }
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }
    // The selected cells' display texts, rows joined by new lines and cells
    // by tabs (cells of the bounding rectangle that are not selected stay
    // empty), with the shared cells' own payload beside them for the
    // program's other grids; null when nothing is selected.
    QMimeData* SelectionMime() const;
    int SelectionRangeCount() const;
    void ClearSelectedCells();
    // Pastes tab-separated rows from the current cell on; cells beyond the
    // grid are left out.
    void PasteText(const QString& text);
    // Widens every column to its widest text, caption included: a number
    // shown as "1.…" is lost to the user.
    void FitColumnsToContents();

    infoPlanilha m_Planilha;
    TypeCounts m_ContaTipos;

signals:
    // The range fields of m_Planilha changed with the selection.
    void RangeSelected();

private:
    void OnSelectionChanged();

    SheetGridModel* m_model;
};
