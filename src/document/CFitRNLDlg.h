#pragma once

#include "document/FitRNLOptions.h"

#include <QDialog>

#include <memory>

class CProperty_Number;
class PropertyGrid;
class PropertyGridItem;
class QPushButton;
class QStandardItemModel;
class QTableView;
struct dadoModelo;

// "Regressão Não Linear": shows the selected linear equation read-only
// (variable, transformation, coefficient, sign restriction, I and D) and
// takes the iteration limit and the maximum error of the non-linear fit.
// Opening resets the record's maximum error to 0.001; "Calcular" checks
// the two numbers (FitRNLOptions), writes both and accepts; "Fechar"
// rejects.
class CFitRNLDlg : public QDialog
{
    Q_OBJECT

public:
    enum Column { Variavel, Transformacao, Coeficiente, Restricao, I, D, ColumnCount };

    CFitRNLDlg(QWidget* parent, dadoModelo* model);
    ~CFitRNLDlg() override;

    FitRNLOptions& Options() { return m_options; }
    PropertyGrid* Properties() const { return m_properties; }
    CProperty_Number* IteracoesProperty() const { return m_iteracoes; }
    CProperty_Number* ErroProperty() const { return m_erro; }
    QTableView* EquationGrid() const { return m_grid; }
    QPushButton* CalcularButton() const { return m_calcular; }
    QPushButton* FecharButton() const { return m_fechar; }

    // The text of a transformation code in the equation grid; code 0 and
    // codes outside 1..7 show the power "x^" with the exponent.
    static QString TransformationText(int code, double exponent);
    // Six decimals with the user's decimal separator and no grouping,
    // independent of the C library's locale.
    static QString SixDecimals(double value);

public slots:
    void accept() override;

private:
    void BuildProperties();
    void BuildGrid();
    void OnPropertyChanged(PropertyGridItem* item);

    dadoModelo* m_model;
    FitRNLOptions m_options;
    PropertyGrid* m_properties = nullptr;
    CProperty_Number* m_iteracoes = nullptr;
    CProperty_Number* m_erro = nullptr;
    QTableView* m_grid = nullptr;
    QStandardItemModel* m_table = nullptr;
    QPushButton* m_calcular = nullptr;
    QPushButton* m_fechar = nullptr;
};
