#pragma once

#include "kit/CheckCellListener.h"

#include <QDialog>

#include <memory>

class CDados_Ameldo;
struct dadoModelo;
class CProperty_ComboBox;
class CProperty_ComboFitLR;
class CProperty_ComboVarVinc;
class CProperty_Number;
class FitRLOptionsModel;
class FitRLVariableTable;
class MarkupLabel;
class PropertyGrid;
class PropertyGridItem;
class PropertyValue;
class QLabel;
class QPushButton;
class QTableView;

// "Regressão Linear": the options of a linear-regression search. The grid
// on the left chooses, per numeric variable, a fixed transformation, the
// sign restriction, I (independent) and D (dependent); the property grid on
// the right holds the search options and the dependent variable's relation
// to a base variable.
//
// "Calcular" (accept) runs the checks of FitRLOptionsModel on the choices:
// a count problem is told in a message box, a constant or collinear
// variable in red in the message area; either way the dialog stays open
// and the record is untouched. Only when every check passed are the choices
// written into the record and the dialog accepted. "Fechar" writes nothing
// (a stored Metodo 3 has become 2 at opening).
//
// The options model is the truth: every edit in the widgets is written
// into it at once, and scripts may set it directly through Options().
class CFitRLDlg : public QDialog, public CheckCellListener
{
    Q_OBJECT

public:
    CFitRLDlg(QWidget* parent, dadoModelo* model, CDados_Ameldo* data);
    ~CFitRLDlg() override;

    FitRLOptionsModel& Options() { return *m_options; }
    QTableView* VariableGrid() const { return m_grid; }
    FitRLVariableTable* VariableTable() const { return m_table; }
    PropertyGrid* Properties() const { return m_properties; }
    QLabel* CaptionLabel() const { return m_caption; }
    MarkupLabel* MessageText() const { return m_message; }
    QPushButton* CalcularButton() const { return m_calcular; }
    QPushButton* FecharButton() const { return m_fechar; }

    // A check cell's notification (posted after its toggle): 0 when ignored
    // while busy, 1 otherwise.
    int CheckCellClicked(int code, int id);
    void OnCheckCellClicked(int code, int id) override { CheckCellClicked(code, id); }

    // "Calcular".
    void accept() override;

private:
    void BuildProperties();
    // The options take the value the user gave a property.
    void OnPropertyChanged(PropertyGridItem* item);

    dadoModelo* m_model;
    CDados_Ameldo* m_data;
    std::unique_ptr<FitRLOptionsModel> m_options;

    QTableView* m_grid = nullptr;
    FitRLVariableTable* m_table = nullptr;
    PropertyGrid* m_properties = nullptr;
    QLabel* m_caption = nullptr;
    MarkupLabel* m_message = nullptr;
    QPushButton* m_calcular = nullptr;
    QPushButton* m_fechar = nullptr;

    CProperty_ComboBox* m_tipo = nullptr;
    CProperty_ComboFitLR* m_transformacoes = nullptr;
    CProperty_ComboBox* m_selecao = nullptr;
    CProperty_ComboBox* m_coeficientes = nullptr;
    CProperty_Number* m_numeroModelos = nullptr;
    CProperty_ComboBox* m_classificacao = nullptr;
    CProperty_ComboBox* m_categoria = nullptr;
    CProperty_ComboVarVinc* m_variavelBase = nullptr;
};
