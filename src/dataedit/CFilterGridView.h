#pragma once

#include <QPointer>
#include <QWidget>

class CAmeldoDoc;
class CFilterGridCtrl;
class ViewBase;

// The view of the main window's "Planilha de Dados" pane: the observations
// of the document it is pointed at, rebuilt at every refresh. It holds the
// document guarded, so that a closed model leaves an empty grid behind.
class CFilterGridView : public QWidget
{
    Q_OBJECT

public:
    explicit CFilterGridView(QWidget* parent = nullptr);
    ~CFilterGridView() override;

    // The refresh: cleared, then filled from m_pDocAtual when there is one.
    // The refresh made while the pane is created, with no model yet, is
    // skipped.
    void OnUpdate(ViewBase* sender, int hint);

    CFilterGridCtrl* m_pGrid;
    bool m_bIgnorarUpdate = true;
    QPointer<CAmeldoDoc> m_pDocAtual;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
