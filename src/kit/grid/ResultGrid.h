#pragma once

#include "kit/grid/ResultGridModel.h"

#include <QWidget>

#include <vector>

class QTableView;
class ResultGridDelegate;
class ResultGridSortProxy;

// What the paint manager of a result grid says about printed pages.
struct ResultGridPaintManager
{
    bool printPageFrame = true;  // a frame around the chart area of chart pages
};

// The result grid as a widget: the records of a ResultGridModel shown
// through its sort proxy and delegate, sorted by a heading click, whole rows
// selected, copied as tab-separated text.
class ResultGrid : public QWidget
{
    Q_OBJECT

public:
    explicit ResultGrid(QWidget* parent = nullptr);
    ~ResultGrid() override;

    GridColumn* AddColumn(GridColumn* column);
    GridColumns GetColumns() const { return m_model->GetColumns(); }
    GridRecords& GetRecords() { return m_model->GetRecords(); }
    GridRecords& GetFooterRecords() { return m_model->GetFooterRecords(); }
    void SetImageList(std::vector<QIcon> icons) { m_model->SetImageList(std::move(icons)); }
    void ResetContent() { m_model->ResetContent(); }
    void Populate();
    void RedrawControl() { m_model->RedrawControl(); }

    // The selected records in the order shown.
    std::vector<GridRecord*> GetSelectedRows() const;
    // Several rows selected with Ctrl and Shift clicks, or one row.
    void SetMultipleSelection(bool multiple);
    // Columns share the view's width in proportion to their nominal widths,
    // also when the view is resized.
    void SetAutoColumnSizing(bool on);
    ResultGridPaintManager& GetPaintManager() { return m_paintManager; }

    // The selected rows on the clipboard: the captions of the visible
    // columns in display order, tab between them, each row ended by a line
    // feed. Nothing selected: the clipboard keeps what it had.
    void Copy();
    // The text Copy puts on the clipboard; empty with nothing selected.
    QString SelectedRowsText() const;

    ResultGridModel& Model() { return *m_model; }
    // The records in the order shown, without the hidden columns.
    ResultGridSortProxy& Proxy() { return *m_proxy; }
    QTableView* View() const { return m_view; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The width a column needs to show its caption and its rows' texts
    // whole; a column is never made narrower than that.
    int TextWidth(int section) const;

private:
    void FitColumns();
    // Widens every column narrower than its text.
    void GrowColumnsToText();

    ResultGridModel* m_model;
    ResultGridSortProxy* m_proxy;
    ResultGridDelegate* m_delegate;
    QTableView* m_view;
    ResultGridPaintManager m_paintManager;
    bool m_autoSize = false;
};
