#pragma once

#include "shell/CDataModel.h"

#include <QDialog>

#include <vector>

class CAmeldoDoc;
class PropertyGrid;
class PropertyGridItem;
class FrozenSections;
class QTableWidget;

// "Calcular DEA - Envoltória de Dados": one transformation per enabled
// numeric variable, chosen from a list, beside the table of the variables'
// correlations. Every opening starts with "x" everywhere; each choice goes
// straight into the model's dadoDEA::Entrada at the variable's enabled
// position, whether the dialog ends with "Calcular" or "Fechar". The
// document is never marked here.
class CCalcularDEA : public QDialog, public CDataModel {
    Q_OBJECT
public:
    // The choices in list order: index = Transformacao code - 1.
    static const QStringList& TransformationTexts();

    explicit CCalcularDEA(CAmeldoDoc& doc, QWidget* parent = nullptr);

    PropertyGrid* Grid() const { return m_Grid; }
    QTableWidget* Table() const { return m_Table; }
    FrozenSections* Headings() const { return m_Headings; }
    // One item per enabled numeric variable, indexed by enabled position.
    const std::vector<PropertyGridItem*>& Items() const { return m_Items; }

    // Column widths of the table's heading columns: 7, 10 and 30 mm at the
    // screen's logical resolution.
    static int HeadingWidth(int column, double dotsPerInch);

private:
    void OnInitDialog();
    void FillTable();
    void OnValueChanged(PropertyGridItem* item);

    PropertyGrid* m_Grid = nullptr;
    QTableWidget* m_Table = nullptr;
    FrozenSections* m_Headings = nullptr;
    std::vector<PropertyGridItem*> m_Items;
};
