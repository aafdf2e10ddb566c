#pragma once

#include <QPointer>
#include <QTableView>

class CAmeldoDoc;
class DataTableModel;

// The read-only grid of the main window's data-sheet pane: the row number
// "Id", the enabled and mark checks and one column per variable of a
// model's observations. It filters nothing: its header gives each column a
// "Filter by" tip and selects the column when clicked.
class CFilterGridCtrl : public QTableView
{
    Q_OBJECT

public:
    static constexpr int kMinimoColuna = 16;
    static constexpr int kPrimeiraVariavel = 3;

    explicit CFilterGridCtrl(QWidget* parent = nullptr);
    ~CFilterGridCtrl() override;

    // Columns and rows from m_pDoc's model, whose own variable table gives
    // captions, widths and decimals.
    void Preencher();
    // No rows, no columns.
    void Limpar();
    // The font's height plus 12 pixels.
    void SetRowHeight();

    DataTableModel& Modelo() const { return *m_modelo; }

    QPointer<CAmeldoDoc> m_pDoc;
    int m_nLinhas = 0;
    int m_nVariaveis = 0;
    int m_nColunas = 0;

protected:
    void changeEvent(QEvent* event) override;

private:
    DataTableModel* m_modelo;
};
