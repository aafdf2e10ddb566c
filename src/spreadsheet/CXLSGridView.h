#pragma once

#include "shell/ViewBase.h"

#include <QWidget>

#include <memory>

class CXLSDoc;
class CXLSGridCtrl;
class QPrinter;
class TablePrinter;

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
    // The worksheet's grid as a paged table; with the dialog, the user
    // chooses the printer first.
    void OnFilePrint(bool withDialog);
    void OnFilePrintPreview();
    std::unique_ptr<TablePrinter> MakeTablePrinter() const;
    // Made on first use and kept, so that the printer chosen stays.
    QPrinter& Printer();

signals:
    void RangeSelected(CXLSGridView* view);

private:
    bool CheckSingleRange() const;

    CXLSGridCtrl* m_grid;
    std::unique_ptr<QPrinter> m_printer;
};
