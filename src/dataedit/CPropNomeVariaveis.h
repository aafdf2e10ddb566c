#pragma once

#include "dataedit/ModelSheetPage.h"
#include "core/model/dadoIdent.h"
#include "core/model/dadoVariaveis.h"

#include <QString>

#include <vector>

class CCustomEditListBox;
class CExtPropertyGridCtrlVar;
class CProperty_String;
class PropertyGridItem;
class QComboBox;

// The variable names page of the model property sheet. On the left the
// model's variable list, composed from the catalogue's templates, new blank
// text and numeric variables and, for an existing model, its own variables
// (renamed in place, moved, removed); on the right the templates of the
// model's area, one typology at a time, text variables first.
//
// Applying rebuilds the sheet's variable table from the list and hands the
// sheet each entry's origin, so that the caller carries every kept
// variable's values to its new position.
class CPropNomeVariaveis : public ModelSheetPage {
    Q_OBJECT
public:
    static constexpr int kMaxVariaveis = 63;

    explicit CPropNomeVariaveis(QWidget* parent = nullptr);
    ~CPropNomeVariaveis() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    bool OnApply() override;
    int OnWizardNext() override;

    // The templates of the identification's area (force: even when the
    // area is the one shown). The list is never touched.
    void PreencherGrade(bool force);
    // The sheet's table rebuilt from the list.
    void AtualizarVariaveis();
    // The page's commands: the three adds, and the list's delete, moves
    // and rename.
    void OnCommand(int id);

    int m_nNumVariaveis = 0;
    int m_nArea = -1;
    int m_nTipologia = 0;
    int m_nTipologiaSel = 0;
    int m_nNumTipologias = 0;
    int m_nNumStores = 0;
    std::vector<QString> m_vClassNumerica;
    std::vector<QString> m_vClassTexto;
    bool m_bAlterado = false;

    CCustomEditListBox* m_wndLista;
    QComboBox* m_cboTipologias;
    CExtPropertyGridCtrlVar* m_wndGrade;
    CProperty_String* m_pPropAtual = nullptr;
    CProperty_String* m_pPrimeiraProp = nullptr;

    QString m_strFmtLista;
    QString m_strCatNumerica;
    QString m_strCatTexto;
    dadoIdent m_IdentOriginal;
    dadoVariaveis m_VariaveisOriginal;

private:
    // The templates of one typology of the area, as catalogue indices.
    struct Store {
        int codigo = 0;
        std::vector<int> texto;
        std::vector<int> numerica;
    };

    void ShowStore(int index);
    void CarregarCamposTexto();
    void CarregarVariaveisModelo();
    void Incluir(const QString& nome, int origem, int indice);
    // A change the user made to the list.
    void Alterado();
    bool Cheia();
    QString ValorClassificacao(int tipo, int codigo) const;

    std::vector<Store> m_vStores;
    PropertyGridItem* m_pCatTexto = nullptr;
    PropertyGridItem* m_pCatNumerica = nullptr;
};
