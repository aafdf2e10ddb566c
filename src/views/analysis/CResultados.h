#pragma once

#include "document/ModelListDialog.h"
#include "shell/CDataModel.h"
#include "views/analysis/ResumoEquacao.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class CAmeldoDoc;
class CMarkupListCtrl;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// "Opções - Equações de regressão": the equations of the model's linear
// regression in one list, the statistics of the highlighted one, and the
// estimates of the items to appraise by it. "&Aplicar" names the
// highlighted equation (ChosenEquation) and changes nothing; the document
// makes it the model's (CAmeldoDoc::ChooseEquation).
//
// Controls are children named by their ids ("1098" the list, "1082" the
// variable table, "1084" the items, "1096" F, "1097" Durbin-Watson, "1103"
// standard deviations, "1101" outliers, "1106" residual distribution,
// "1132" determination, "1131" the caption, "1062", "1063", "1064", "1077"
// the sort criteria, "453" "&Linearizar").
//
// Opening happens in the constructor, so the dialog is complete before it is
// run: stored tables that do not fit the model are reported once
// (CAmeldoDoc::CheckLinearResults) and the dialog then ends Rejected
// whatever closes it.
class CResultados : public ModelListDialog, public CDataModel
{
    Q_OBJECT

public:
    CResultados(CAmeldoDoc* document, QWidget* parent = nullptr);
    ~CResultados() override;

    // The list rebuilt from the record in equation order, sel highlighted
    // (entry 0 when sel is not an equation).
    void FillModelList(int sel);
    // The list sorted by g_nCriterio; keepEq's entry highlighted, else entry
    // 0; its statistics shown.
    void SortModelList(int keepEq);
    void AddModelItem(const wchar_t* markup);
    // The six fields, the variable table and the items of equation eq.
    void ShowModelStatistics(int eq);

    void OnSelchangeCorrelacao();
    void OnClassificarRegressao();
    void OnClassificarEstimativa();
    void OnClassificarFCalculado();
    void OnClassificarSignificancia();
    void OnOK();
    void OnLinearizar();
    // The read-only result fields look like white input fields.
    void OnCtlColor();

    // True when the stored results did not fit the model at opening.
    bool Refused() const { return m_bRefused; }
    // The equation of the highlighted entry; -1 when the list is empty.
    int HighlightedEquation() const;
    int ChosenEquation() const override { return m_nEscolhida; }

    int exec() override;
    void done(int result) override;
    void accept() override;

    std::vector<resumoEquacao> m_equacoes;
    double m_dTCritico = 0.0;

    CMarkupListCtrl* m_wndCorrelacao = nullptr;  // 1098
    QTreeWidget* m_listVariaveis = nullptr;      // 1082
    QTreeWidget* m_listImoveis = nullptr;        // 1084
    QPlainTextEdit* m_editFCalculado = nullptr;  // 1096
    QPlainTextEdit* m_editDurbinWatson = nullptr;  // 1097
    QPlainTextEdit* m_editDesvioPadrao = nullptr;  // 1103
    QLineEdit* m_editOutliers = nullptr;         // 1101
    QLineEdit* m_editDistResiduos = nullptr;     // 1106
    QLineEdit* m_editDeterminacao = nullptr;     // 1132
    QLabel* m_caption = nullptr;                 // 1131
    QRadioButton* m_radioRegressao = nullptr;    // 1062
    QRadioButton* m_radioEstimativa = nullptr;   // 1063
    QRadioButton* m_radioFCalculado = nullptr;   // 1064
    QRadioButton* m_radioSignificancia = nullptr;  // 1077
    QPushButton* m_btnAplicar = nullptr;         // IDOK
    QPushButton* m_btnCancelar = nullptr;        // IDCANCEL
    QPushButton* m_btnLinearizar = nullptr;      // 453

private:
    // The document's linearisation dialog, or null when it has none.
    const std::function<std::unique_ptr<QDialog>(CAmeldoDoc&, int, QWidget*)>* LinearisationFactory() const;

    void CreateControls();
    void Open();
    // "&Linearizar" is enabled while an equation is highlighted and the
    // program has the linearisation dialog.
    void UpdateLinearizar();
    void Classify(int criterion);
    void FillItems();

    bool m_bRefused = false;
    int m_nEscolhida = -1; // the equation "&Aplicar" named
    bool m_bFilling = false;  // the list is being rebuilt: no selection events
};
