#pragma once

#include <QWidget>

class CListaVariaveis;
class CPropModelSheet;

// One page of the model property sheet. The sheet sets the catalogue and
// itself on every page before the page is first shown, runs OnInitDialog
// once at that first display and OnSetActive on every display; the
// navigation hooks answer whether the sheet may move on. A plain
// ModelSheetPage accepts everything and holds the place of a page that is
// not part of the sheet yet.
class ModelSheetPage : public QWidget {
    Q_OBJECT
public:
    explicit ModelSheetPage(QWidget* parent = nullptr);

    CListaVariaveis* m_pListaVariaveis = nullptr;  // not owned
    CPropModelSheet* m_pSheet = nullptr;           // not owned

    virtual bool OnInitDialog();
    virtual bool OnSetActive();
    // False keeps the page current.
    virtual bool OnKillActive();
    // Properties look, OK or "Aplicar": false keeps the sheet open here.
    virtual bool OnApply();
    // Wizard look: 0 moves on, -1 stays.
    virtual int OnWizardNext();
    virtual int OnWizardBack();
    // Wizard look, "Concluir" on this page: false keeps the sheet open.
    virtual bool OnWizardFinish();

    void SetModified(bool modified);
    bool IsModified() const { return m_modified; }
    // The sheet runs as the new-model wizard.
    bool IsWizard() const;

signals:
    void ModifiedChanged(bool modified);

private:
    bool m_modified = false;
};
