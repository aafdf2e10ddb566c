#pragma once

#include "dataedit/ModelSheetPage.h"

#include <QIcon>
#include <QString>
#include <QStringList>

#include <vector>

class CIconListProp;
class IconKindDelegate;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

// The variable types page of the model property sheet: each variable of the
// sheet's table in a two-column list, numeric ones and text ones in two
// groups; for the current variable its description and, when numeric, its
// data distribution and decimals beside the list; the kind chosen in the
// list's drop-down. Only rows the user touched are written into the table,
// so nothing else of a variable changes.
class CPropTipoVariaveis : public ModelSheetPage {
    Q_OBJECT
public:
    explicit CPropTipoVariaveis(QWidget* parent = nullptr);
    ~CPropTipoVariaveis() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    // Whatever the user touched goes into the table before another page
    // may change it.
    bool OnKillActive() override;
    bool OnApply() override;
    int OnWizardBack() override;
    int OnWizardNext() override;

    // The list built from the sheet's table.
    void PreencherLista();
    // The current row changed, or a row's kind was chosen.
    void OnPropriedadeAlterada(QTreeWidgetItem* item);

    void OnKillFocusDescricao();
    void OnKillFocusDecimais();
    void OnContinua();
    void OnDiscreta();

    QStringList m_lstClassNumerica;
    QStringList m_lstClassTexto;
    QString m_strCatNumericas;
    QString m_strCatTexto;
    QString m_strColTipo;
    QString m_strColVariavel;

    QTreeWidgetItem* m_pGrupoNumericas = nullptr;
    QTreeWidgetItem* m_pGrupoTexto = nullptr;
    QSpinBox* m_spinDecimais;
    QLineEdit* m_edtDecimais = nullptr;
    QRadioButton* m_btnContinua;
    QRadioButton* m_btnDiscreta;
    QPlainTextEdit* m_edtDescricao;
    QTreeWidget* m_wndPropList;
    // The 16 x 16 pictures of the kinds, by image index.
    std::vector<QIcon> m_imgTipos;
    std::vector<int> m_vIconesNumericas;
    std::vector<int> m_vIconesTexto;
    std::vector<int> m_vRotulosNumericas;
    std::vector<int> m_vRotulosTexto;
    std::vector<CIconListProp*> m_vPropsNumericas;  // owned by the list
    std::vector<CIconListProp*> m_vPropsTexto;      // owned by the list
    int m_nDecimais = 0;
    int m_nContinua = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The row whose values the side controls show, null for a group.
    CIconListProp* Atual() const;
    void LimparLista();
    // Shows a row's values in the side controls.
    void Mostrar(CIconListProp* prop);
    void TornarAtual(QTreeWidgetItem* item);
    // Side-control edits not yet stored in their row (the box still has
    // the focus when the user goes straight to OK or to another tab).
    void GuardarEdicoes();
    void Alterada(CIconListProp* prop);
    void Redesenhar(CIconListProp* prop);
    // Writes the touched rows into the sheet's table.
    void Gravar();

    bool m_bPreenchendo = false;
    // The table generation the list was built from.
    int m_nGeracaoLista = -1;
    CIconListProp* m_pMostrada = nullptr;
    // What the decimals box showed for that row (a stored count above 9
    // shows as 9 and is not a change of the user's).
    int m_nDecimaisMostrado = 0;
};
