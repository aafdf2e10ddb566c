#pragma once

#include <QDialog>

class QListWidget;
struct dadoModelo;

// Asks for the variable whose order the Durbin-Watson test puts the
// residuals in. Lists the enabled numeric variables in model order, so a
// list position is a position among the enabled variables; nothing is
// preselected. "Calcular" without a choice says so and stays open.
class CDurbinWatsonDlg : public QDialog
{
    Q_OBJECT

public:
    CDurbinWatsonDlg(QWidget* parent, dadoModelo* modelo);

    dadoModelo* m_pModelo;       // not owned
    int m_nVariavel = -1;        // chosen list position, set by accept()
    QListWidget* m_lstVariaveis; // owned by the dialog

    void accept() override;

private:
    void FitListToRows();
};
