/*
 * Adds one command to a property grid's tool bar and turns it, or a double click on a template,
 * into a signal for the owner of the grid. Whether the command is enabled follows the focused row
 * and is worked out again on each selection change and after the base class's commands. The first
 * column is sized again on show, on resize and after those commands.
 */
#include "dataedit/CExtPropertyGridCtrlVar.h"

#include "shell/StringTable.h"

#include <QAction>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>

CExtPropertyGridCtrlVar::CExtPropertyGridCtrlVar(QWidget* parent) : PropertyGrid(parent)
{
    setObjectName(QStringLiteral("1158"));
    ToolBar()->addSeparator();
    m_incluir =
        AddToolBarCommand(kIncluir, StringTable::Caption(kIncluir), StringTable::Caption(kIncluir));
    m_incluir->setEnabled(false);
    connect(this, &PropertyGrid::SelectionChanged, this, &CExtPropertyGridCtrlVar::UpdateCommands);
    // A double click on a template includes it, as the tool bar button does.
    connect(Tree(), &QTreeWidget::itemDoubleClicked, this, [this] {
        if (FocusedTemplate())
            OnToolBarCommand(kIncluir);
    });
}

PropertyGridItem* CExtPropertyGridCtrlVar::FocusedTemplate() const
{
    PropertyGridItem* item = GetSelectedItem();
    return item && !item->IsCategory() ? item : nullptr;
}

void CExtPropertyGridCtrlVar::UpdateCommands()
{
    m_incluir->setEnabled(FocusedTemplate() != nullptr);
}

void CExtPropertyGridCtrlVar::OnToolBarCommand(int id)
{
    if (id != kIncluir) {
        PropertyGrid::OnToolBarCommand(id);
        ApplyProportion();
        UpdateCommands();
        return;
    }
    // The state is worked out again first, so a call with no template focused emits nothing.
    UpdateCommands();
    if (m_incluir->isEnabled())
        emit IncluirVariaveis();
}

void CExtPropertyGridCtrlVar::ApplyProportion()
{
    // The names take their share, or what the longest needs when that is
    // more, leaving the kinds theirs.
    const int width = Tree()->viewport()->width();
    // At width 400 the share is 120; if the names need 180 and the values 250, min(180, 150) makes
    // the column 150.
    if (width > 0)
        Tree()->setColumnWidth(0, std::max(static_cast<int>(width * (1.0 - kProporcaoValor)),
                                           std::min(LabelColumnNeed(), width - ValueColumnNeed())));
    for (QTreeWidgetItemIterator it(Tree()); *it; ++it)
        (*it)->setToolTip(0, (*it)->text(0));
}

void CExtPropertyGridCtrlVar::showEvent(QShowEvent* event)
{
    PropertyGrid::showEvent(event);
    ApplyProportion();
}

void CExtPropertyGridCtrlVar::resizeEvent(QResizeEvent* event)
{
    PropertyGrid::resizeEvent(event);
    ApplyProportion();
}
