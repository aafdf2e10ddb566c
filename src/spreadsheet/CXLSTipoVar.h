#pragma once

#include <QDialog>
#include <QStringList>

#include <vector>

class PropertyGrid;
class PropertyGridItem;
class QLabel;
class TypeCounts;

// Asks, for every column of the range that becomes a model, whether it is a
// numeric or a text variable. Each choice is written into the worksheet's
// type counts the moment it is made, so it outlives a Cancel and presets the
// dialog the next time.
class CXLSTipoVar : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* kNumerica = "Numérica";
    static constexpr const char* kTexto = "Texto";

    explicit CXLSTipoVar(QWidget* parent = nullptr);
    ~CXLSTipoVar() override;

    // Set by the caller before OnInitDialog; not owned.
    TypeCounts* m_pContaTipos = nullptr;
    int m_nColunaInicial = 1;  // first worksheet column of the range
    const QStringList* m_pNomes = nullptr;

    // One row per name, preset from the counts. Call once, before showing.
    bool OnInitDialog();

    PropertyGrid* Grid() const { return m_wndGrid; }
    QLabel* Caption() const { return m_wndCaption; }
    PropertyGridItem* Category() const { return m_pCategoria; }
    const std::vector<PropertyGridItem*>& Items() const { return m_Itens; }

private:
    void OnValueChanged(PropertyGridItem* item);

    QLabel* m_wndCaption;
    PropertyGrid* m_wndGrid;
    std::vector<PropertyGridItem*> m_Itens;
    PropertyGridItem* m_pCategoria = nullptr;
};
