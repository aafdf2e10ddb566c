#pragma once

#include "core/analysis/OneVariableRefit.h"
#include "core/model/dadoModelo.h"
#include "shell/CDataModel.h"
#include "shell/WorkerRun.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <vector>

class PropertyGrid;
class PropertyGridItem;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Linearizar variáveis": the stored statistics of one equation and, for
// the one variable ticked in the list, the search of a better power x^p
// ("Ajustar"), which refits the equation. The dialog works on a copy of the
// record: what it shows after "Ajustar" is the copy's. Only "&Aplicar" hands
// the powers found to the document (CAmeldoDoc::ApplyExponent), which makes
// them the model's; "Cancelar", Esc and the close box leave the record
// exactly as it was.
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
    // Equation -1: the record's NeSelec.
    CResultadosLinear(CAmeldoDoc* document, int equation = -1, QWidget* parent = nullptr);
    ~CResultadosLinear() override;

    // The models results dialog's "&Linearizar" hook.
    static std::unique_ptr<QDialog> Create(CAmeldoDoc& document, int equation, QWidget* parent);

    // The items of the grid and columns 1 to 4 of the list for equation eq.
    void ShowModelStatistics(int eq);
    // Keeps at most one row ticked.
    void OnItemchangedVariaveis(QTreeWidgetItem* item, int column);
    // "Ajustar".
    void OnAjustar();

    bool Searching() const { return m_bSearching; }

    // "&Aplicar": the powers found become the model's.
    void accept() override;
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
    // The message of a refit that could not be made.
    void ReportRefit(RefitStatus status, const std::vector<int>& dependent);

    // The copy the dialog shows and adjusts, NeSelec its equation; the
    // document's record is not touched before "&Aplicar".
    dadoModelo m_copia;
    // The powers found, one per position, in the order they were found.
    std::vector<PowerChange> m_potencias;

    WorkerRun m_runner;
    bool m_bSearching = false;
    bool m_bMarcando = false;  // a tick being cleared here: its own notification is ignored
};
