#pragma once

#include <QDialog>

class CAmeldoDoc;
class QLabel;
class QPushButton;
class QTreeWidget;

// "Outliers do Modelo": the considered data rows of the selected equation
// whose residual lies beyond two standard deviations of the regression,
// with the stored count of the equation beside them. Returns nothing to the
// document. Controls are children named by their ids ("1101" the list,
// "1069" the total, "1" "&Fechar").
//
// Filled in the constructor; stored tables that do not fit the model are
// reported once (CAmeldoDoc::CheckLinearResults) and leave the list empty.
class COutliers : public QDialog
{
    Q_OBJECT

public:
    COutliers(CAmeldoDoc* document, QWidget* parent = nullptr);

    CAmeldoDoc* m_pDoc = nullptr;

    QTreeWidget* m_listOutliers = nullptr;  // 1101
    QLabel* m_total = nullptr;              // 1069
    QPushButton* m_btnFechar = nullptr;     // IDOK

private:
    void OnInitDialog();
};
