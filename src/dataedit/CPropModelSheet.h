#pragma once

#include "core/dataedit/ItemLista.h"
#include "core/model/dadoIdent.h"
#include "core/model/dadoSenha.h"
#include "core/model/dadoVariaveis.h"

#include <QDialog>
#include <QString>

#include <array>
#include <vector>

class CListaVariaveis;
class CPropNovoModelo;
class ModelSheetPage;
class PasswordSheetPage;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabWidget;

// The four-page sheet that describes a model: identification, variable
// names, variable types and password. Look 6 runs it as the new-model
// wizard ("Etapa i/4" in its header), look 4 as the tabbed properties sheet.
// The pages work only on the sheet's working copies; the caller presets
// them, and reads them back only when the sheet was accepted.
class CPropModelSheet : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLookWizard = 6;
    static constexpr int kLookProperties = 4;
    static constexpr int kPageCount = 4;

    // names and types fill the slots of pages 1 and 2; null leaves a plain
    // page there. The sheet owns every page.
    explicit CPropModelSheet(int look, ModelSheetPage* names = nullptr,
                             ModelSheetPage* types = nullptr, QWidget* parent = nullptr);
    ~CPropModelSheet() override;

    CPropNovoModelo* m_pageNovoModelo;
    ModelSheetPage* m_pageNomeVariaveis;
    ModelSheetPage* m_pageTipoVariaveis;
    PasswordSheetPage* m_pageSenhaModelo;

    CListaVariaveis* m_pListaVariaveis = nullptr;  // not owned
    dadoSenha m_Senha;
    dadoIdent m_Ident;
    dadoVariaveis m_Variaveis;
    std::vector<ItemLista> m_ItensLista;
    // For each variable of m_Variaveis, its index in the table the sheet
    // was opened with, -1 for one added in the sheet; the caller presets it
    // with the table, each rebuild of the table replaces it.
    std::vector<int> m_vOrigemVariaveis;
    // Grows at every rebuild of m_Variaveis from the names list, so that a
    // page showing the table knows when to read it again.
    int m_nGeracaoVariaveis = 0;

    int Look() const { return m_look; }
    bool IsWizard() const { return m_look == kLookWizard; }

    // Hands the catalogue and the sheet to the pages and shows the first
    // page. Runs once: showing the sheet runs it, and so may a caller that
    // drives the sheet without showing it.
    bool OnInitDialog();

    ModelSheetPage* Page(int index) const;
    int ActivePageIndex() const { return m_active; }
    // As a click on the tab: the current page may refuse to be left.
    // Properties look only.
    bool SetActivePage(int index);

    // What the page header shows for a page, in a look.
    static QString PageHeaderText(int index);
    static int PageHeaderImage(int look, int index);
    QString HeaderText() const;
    int HeaderImage() const { return m_headerImageIndex; }

    QProgressBar* Progress() const { return m_progress; }
    QLabel* StepLabel() const { return m_step; }
    QTabWidget* Tabs() const { return m_tabs; }
    QPushButton* BackButton() const { return m_back; }
    QPushButton* NextButton() const { return m_next; }
    QPushButton* FinishButton() const { return m_finish; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* ApplyButton() const { return m_apply; }
    QPushButton* CancelButton() const { return m_cancel; }

public slots:
    // "Concluir" in the wizard, "OK" in the properties look: closes the
    // sheet only when every page agrees.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildHeader();
    void ActivatePage(int index);
    void OnNext();
    void OnBack();
    void OnTabChanged(int index);
    bool Finish();
    bool Ok();
    // OnApply of every page shown so far, in page order; the first that
    // refuses becomes current.
    bool ApplyPages();
    bool HasTwoVariables() const;
    void UpdateButtons();

    int m_look;
    std::array<ModelSheetPage*, kPageCount> m_pages{};
    std::array<bool, kPageCount> m_initialised{};
    bool m_started = false;
    bool m_switching = false;
    int m_active = -1;
    int m_headerImageIndex = 0;

    QLabel* m_headerImage = nullptr;
    QLabel* m_headerText = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_step = nullptr;
    QStackedWidget* m_stack = nullptr;
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_finish = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_cancel = nullptr;
};
