#pragma once

#include "kit/PropertyGrid.h"

class QAction;

// The template grid of the names page: a property grid whose tool bar adds
// "Incluir Variáveis", enabled only while a template row (not a category)
// has the focus, and whose value column takes 0.7 of the width. Including
// is the page's: the grid only asks for it.
class CExtPropertyGridCtrlVar : public PropertyGrid {
    Q_OBJECT
public:
    static constexpr int kIncluir = 32809;
    static constexpr double kProporcaoValor = 0.7;

    explicit CExtPropertyGridCtrlVar(QWidget* parent = nullptr);

    QAction* IncluirAction() const { return m_incluir; }
    // The template row that has the focus; null on a category or nothing.
    PropertyGridItem* FocusedTemplate() const;
    // Sets the caption column to 0.3 of the width, or to what the longest
    // caption needs when the values leave it that room; a caption still cut
    // short shows whole in its tool tip.
    void ApplyProportion();
    void UpdateCommands();

signals:
    void IncluirVariaveis();

protected:
    void OnToolBarCommand(int id) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QAction* m_incluir;
};
