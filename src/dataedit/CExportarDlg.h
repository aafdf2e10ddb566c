#pragma once

#include "document/ExportServices.h"
#include "shell/CDataModel.h"

#include <QDialog>
#include <QString>

class ExportFieldItem;
class PropertyGrid;
class PropertyGridItem;
class QLabel;

// Chooses which text variable of the model fills each of the five address
// fields of a model written for a sibling product. Each field receives the
// ordinal of the chosen variable among the text variables.
class CExportarDlg : public QDialog, public CDataModel
{
    Q_OBJECT

public:
    // Bind the document (SetDocument) and set m_pvMapa before OnInitDialog.
    explicit CExportarDlg(QWidget* parent = nullptr);

    // Builds the grid from the bound model.
    void OnInitDialog();
    // Writes the chosen fields into m_pvMapa (when set); Enter and "OK".
    void OnOK();
    void accept() override;

    // The five rows in field order (Endereço ... Telefone).
    std::array<ExportFieldItem*, 5> Items() const;

    QLabel* m_wndTitulo = nullptr;
    PropertyGrid* m_wndGrade = nullptr;
    ExportFieldItem* m_pItemEndereco = nullptr;
    ExportFieldItem* m_pItemComplemento = nullptr;
    ExportFieldItem* m_pItemBairro = nullptr;
    ExportFieldItem* m_pItemInformante = nullptr;
    ExportFieldItem* m_pItemTelefone = nullptr;
    PropertyGridItem* m_pCategoria = nullptr;
    AddressFields* m_pvMapa = nullptr; // the caller's, not owned
    QString m_strTexto;
};
