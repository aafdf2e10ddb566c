#pragma once

#include "app/core/ViewBase.h"

#include <QWidget>

class CXLSDoc;
class CXLSGridCtrl;

// One worksheet tab: hosts the worksheet's grid and answers the edit
// commands while its tab is the active view.
class CXLSGridView : public QWidget, public ViewBase
{
    Q_OBJECT

public:
    static constexpr const char* kMultipleSelection = "This command can't be used on multiple selection.";

    explicit CXLSGridView(CXLSDoc* document, QWidget* parent = nullptr);
    ~CXLSGridView() override;

    CXLSGridCtrl* Grid() const { return m_grid; }

    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;
    bool OnUpdateCommand(quint16 id, CmdUi& ui) override;
    QObject* TargetObject() override { return this; }

    // Copy and cut work on one range only; false (with the message) else.
    bool OnEditCopy();
    void OnEditPaste();
    void OnEditClear();
    void OnSelectAll();

signals:
    void RangeSelected(CXLSGridView* view);

private:
    bool CheckSingleRange() const;

    CXLSGridCtrl* m_grid;
};
