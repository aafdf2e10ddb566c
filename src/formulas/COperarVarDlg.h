#pragma once

#include "core/formulas/FormulaEngine.h"
#include "core/formulas/VarAliasTable.h"
#include "shell/CDataModel.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class CAmeldoDoc;
class PropertyGrid;
class PropertyGridItem;
class QLineEdit;
class QPushButton;

// "Operar Variáveis": the user writes one formula "name = expression" over
// the aliases of the model's numeric variables (listed in the grid), and
// "Aplicar" appends the computed column to the model as a new, disabled
// variable, saves the model and refreshes the panes. Every refusal keeps
// the dialog open and the model as it was; "Cancelar" changes nothing.
class COperarVarDlg : public QDialog, public CDataModel
{
    Q_OBJECT

public:
    static constexpr int kMaxFormulaLength = 512;

    explicit COperarVarDlg(QWidget* parent = nullptr);
    ~COperarVarDlg() override;

    // Reads the document (SetDocument first): fills the grid and the
    // aliases, presets the formula and puts the focus in it.
    void OnInitDialog();

    QLineEdit* FormulaEdit() const { return m_editFormula; }
    PropertyGrid* Grid() const { return m_wndGrid; }
    QPushButton* ApplyButton() const { return m_btnAplicar; }
    QPushButton* CancelButton() const { return m_btnCancelar; }
    const std::vector<VarAliasEntry>& AliasTable() const { return m_aliasTable; }

public slots:
    // The apply, run by "Aplicar" and by Enter.
    void OnOK();
    void OnCancel();

    void accept() override;
    void reject() override;

private:
    void Apply();
    // False, with its message shown, when the data operation window stays open.
    bool CloseDataOperationWindow(CAmeldoDoc& doc);

    std::vector<std::wstring> m_lstUsedNames; // descending, refilled at every apply
    std::vector<std::wstring> m_lstAliases;   // every alias given out, latest first
    std::vector<VarAliasEntry> m_aliasTable;
    PropertyGrid* m_wndGrid = nullptr;
    FormulaEngine m_engine;
    QLineEdit* m_editFormula = nullptr;
    QString m_strFormula;
    QPushButton* m_btnAplicar = nullptr;
    QPushButton* m_btnCancelar = nullptr;
};

// The dialog on the document, opened: what the program's dialogs give the
// formula command.
std::unique_ptr<QDialog> CreateFormulaDialog(CAmeldoDoc& document);
