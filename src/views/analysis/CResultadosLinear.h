#pragma once

#include "shell/CDataModel.h"
#include "shell/WorkerRun.h"

#include <QDialog>
#include <QString>

#include <memory>

class PropertyGrid;
class PropertyGridItem;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Linearizar variáveis": the stored statistics of equation NeSelec and,
// for the one variable ticked in the list, the search of a better power x^p
// ("Ajustar"), which refits the equation and writes it into the record at
// once. Neither "&Aplicar" nor "Cancelar" undoes an adjustment; "&Aplicar"
// only tells the caller to refresh its own display.
//
// The search runs on a worker thread while the dialog's controls stay
// disabled; its progress bar and "Interações:" follow every step, and Esc,
// "Cancelar" or the close box stop it, leaving the record as it was.
//
// Controls are children named by their ids ("1082" the list, "1061" the
// property grid, "1052" Incremento, "1053" Passo, "1108" Ajustar, "1054"
// the iterations, "1147" the progress bar, "1" "&Aplicar", "2" "Cancelar").
class CResultadosLinear : public QDialog, public CDataModel
{
    Q_OBJECT

public:
    CResultadosLinear(CAmeldoDoc* document, QWidget* parent = nullptr);
    ~CResultadosLinear() override;

    // The models results dialog's "&Linearizar" hook.
    static std::unique_ptr<QDialog> Create(CAmeldoDoc& document, QWidget* parent);

    // The items of the grid and columns 1 to 4 of the list for equation eq.
    void ShowModelStatistics(int eq);
    // Keeps at most one row ticked.
    void OnItemchangedVariaveis(QTreeWidgetItem* item, int column);
    // "Ajustar".
    void OnAjustar();

    bool Searching() const { return m_bSearching; }

    // While a search runs these stop it instead of closing the dialog.
    void reject() override;

    int m_nItemMarcado = -1;
    QString m_strIncremento;
    QString m_strPasso;

    QTreeWidget* m_listVariaveis = nullptr;  // 1082
    PropertyGrid* m_wndPropertyGrid = nullptr;  // 1061
    QLineEdit* m_editIncremento = nullptr;   // 1052
    QLineEdit* m_editPasso = nullptr;        // 1053
    QLineEdit* m_editIteracoes = nullptr;    // 1054
    QPushButton* m_btnAjustar = nullptr;     // 1108
    QProgressBar* m_progress = nullptr;      // 1147
    QPushButton* m_btnAplicar = nullptr;     // IDOK
    QPushButton* m_btnCancelar = nullptr;    // IDCANCEL

    PropertyGridItem* m_itemRegCorrelacao = nullptr;
    PropertyGridItem* m_itemRegDeterminacao = nullptr;
    PropertyGridItem* m_itemEstCorrelacao = nullptr;
    PropertyGridItem* m_itemEstDeterminacao = nullptr;
    PropertyGridItem* m_itemFisher = nullptr;
    PropertyGridItem* m_itemSigModelo = nullptr;
    PropertyGridItem* m_itemDurbinWatson = nullptr;
    PropertyGridItem* m_itemDCalculado = nullptr;
    PropertyGridItem* m_itemDPRegressao = nullptr;
    PropertyGridItem* m_itemDPEstimativa = nullptr;
    PropertyGridItem* m_itemOutliers = nullptr;
    PropertyGridItem* m_itemDistResiduos = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void OnInitDialog();
    void SetSearching(bool searching);

    WorkerRun m_runner;
    bool m_bSearching = false;
    bool m_bMarcando = false;  // a tick being cleared here: its own notification is ignored
};
