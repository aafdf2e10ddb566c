#pragma once

#include <QDialog>

#include <vector>

class QTreeWidget;

// "Micronumerosidade": the distinct values of one analysed variable, each
// with the number of considered rows that hold it ("1007" the list, "1"
// "Fechar").
class CMicronumerosidadeExDlg : public QDialog
{
    Q_OBJECT

public:
    CMicronumerosidadeExDlg(std::vector<int> quantidades, std::vector<double> valores,
                            QWidget* parent = nullptr);

    std::vector<int> m_Quantidades;
    std::vector<double> m_Valores;
    QTreeWidget* m_list = nullptr;  // 1007

private:
    void OnInitDialog();
};
