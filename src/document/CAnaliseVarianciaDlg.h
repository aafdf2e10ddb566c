#pragma once

#include <QColor>
#include <QDialog>

class CAmeldoDoc;
class QCheckBox;
class QComboBox;
class QMenu;
class QSpinBox;
class QTableWidget;

// Read-only analysis-of-variance table of the selected linear-regression
// equation (anovaRows), with the table's presentation options: header
// sorting by text (the same column flips direction, another column sorts
// ascending; the header's context menu offers both directions), bold
// header, sort arrow, minimum column width, fitting columns to their
// contents, and the row colours. Nothing is kept between runs and the model
// is never changed.
class CAnaliseVarianciaDlg : public QDialog
{
    Q_OBJECT

public:
    CAnaliseVarianciaDlg(CAmeldoDoc* document, QWidget* parent);

    // The header's context menu for column; its actions sort that column.
    QMenu* CreateHeaderMenu(int column);

    int SortedColumn() const { return m_nSortedCol; }
    bool Ascending() const { return m_bAscending; }

private:
    void SortBy(int column, bool ascending);
    void OnHeaderClicked(int column);
    void OnBold();
    void OnSortArrow();
    void OnMinimumWidth();
    void OnFitColumns();
    void PickColour(QColor& colour);
    void ApplyColours();

    CAmeldoDoc* m_pDoc;
    QTableWidget* m_list;
    QCheckBox* m_bold;
    QCheckBox* m_sortArrow;
    QCheckBox* m_minimumOn;
    QSpinBox* m_minimum;
    QComboBox* m_column;
    QColor m_textColour;
    QColor m_backColour;
    int m_nSortedCol = -1;
    bool m_bAscending = true;
};
