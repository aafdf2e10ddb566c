#pragma once

#include "shell/CDataModel.h"

#include <QDialog>

#include <vector>

class QLineEdit;
class QPushButton;
class ResultGrid;

// "Micronumerosidade - Variáveis ": for each variable the user ticks, the
// number of considered rows that hold each distinct value, against the
// least number ni that an appraisal asks of every value. Coded and
// dichotomous variables come ticked. "Analisar" counts and marks each
// analysed variable with a tick or an exclamation mark; the detail button
// of an analysed row lists its counts. Returns nothing to the document.
//
// Controls are children named by their ids ("1210" the grid, "1052" the
// considered rows, "1053" ni, "1" "Analisar", "2" "Fechar"). Filled in the
// constructor: ni is that of the rows considered then.
class CMicronumerosidadeDlg : public QDialog, public CDataModel
{
    Q_OBJECT

public:
    CMicronumerosidadeDlg(CAmeldoDoc* document, QWidget* parent = nullptr);

    // The grid: the image list, the four columns and one row per numeric
    // variable in model order (a row's index is the variable's numeric
    // position).
    void FillGrid();
    // "Analisar": counts the ticked variables again; the dialog stays open.
    void Analyse();
    // The detail button of the grid row `row` (a record index).
    void OnItemButtonClick(int row, int column);

    // "Analisar" is the default button: Enter analyses.
    void accept() override;

    std::vector<int> m_Selecionadas;                // record indexes analysed last
    std::vector<std::vector<int>> m_Quantidades;    // per analysed variable
    std::vector<std::vector<double>> m_Valores;     // per analysed variable, ascending
    int m_ni = 3;
    // CDataModel::m_pDoc is the document the dialog works on.

    ResultGrid* m_wndGrid = nullptr;       // 1210
    QLineEdit* m_editConsiderados = nullptr;  // 1052
    QLineEdit* m_editNi = nullptr;         // 1053
    QPushButton* m_btnAnalisar = nullptr;  // IDOK
    QPushButton* m_btnFechar = nullptr;    // IDCANCEL

private:
    void OnInitDialog();
};
