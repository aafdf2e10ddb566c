#pragma once

#include <QPointer>
#include <QWidget>

class CAmeldoDoc;
class CExibirVariaveis;
class CExibirVariaveisN;
class CExibirVariaveisT;
class ResultTabWidget;

// The variables window: the pages "Direta", "Transformada" and
// "Normalizada" on tabs at the bottom. The page shown is its frame's active
// view, so that copy, printing and point numbering act on what the user
// sees.
class CExibirVariaveisTab : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kTabId = 1122;

    explicit CExibirVariaveisTab(CAmeldoDoc* document, QWidget* parent = nullptr);
    ~CExibirVariaveisTab() override;

    // The window's view, made in parent (its frame) and filled.
    static QWidget* Create(CAmeldoDoc& document, QWidget* parent);

    // Each page's initial update, then the first page made active.
    void OnInitialUpdate();
    // 1 when the three pages exist, -1 when one could not be made (the
    // pages after it are not made).
    int CriarVistas();
    // The selected tab's page becomes the frame's active view.
    void AtivarVistaAtual();

    ResultTabWidget* m_pTab = nullptr;
    QPointer<CExibirVariaveis> m_pVistaDireta;
    QPointer<CExibirVariaveisT> m_pVistaTransformada;
    QPointer<CExibirVariaveisN> m_pVistaNormalizada;

private:
    CAmeldoDoc* m_pDocument;
};
