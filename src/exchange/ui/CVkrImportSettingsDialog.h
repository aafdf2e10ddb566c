#pragma once

#include "shell/CommandTarget.h"

#include <QDialog>
#include <QString>

class PropertyGrid;
class QLineEdit;
class QPushButton;
struct Quidel5Header;
struct VelkorHeader;

// What a sibling model file says about itself, shown before it is converted:
// author, creation date and number of variables, and the first-row and
// row-count fields (shown, never used: every row is converted). A model locked
// by a password of kind 2 keeps the author and date hidden and "Importar"
// disabled until its password is typed.
class CVkrImportSettingsDialog : public QDialog, public CommandTarget
{
    Q_OBJECT

public:
    explicit CVkrImportSettingsDialog(QWidget* parent = nullptr);

    // Exactly one header is given, before the dialog runs; it fills the grid.
    // The header belongs to the importer and outlives the dialog.
    void SetVelkorHeader(const VelkorHeader* header);
    void SetQuidel5Header(const Quidel5Header* header);

    int FirstRow() const { return m_nPrimeiroDado; }
    int RowCount() const { return m_nQuantidadeDados; }
    bool IsLocked() const;
    PropertyGrid* Grid() const { return m_grid; }

    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;
    QObject* TargetObject() override { return this; }

public slots:
    // "Importar": both fields must hold whole numbers.
    void accept() override;

private:
    struct HeaderView {
        int rows;
        int variables;
        bool locked;
        QString password;
        QString author;
        QString created;
    };
    void Fill(const HeaderView& view);
    // Shows the author, date and variable count and enables "Importar".
    void Reveal();

    PropertyGrid* m_grid;
    QLineEdit* m_primeiroDado;
    QLineEdit* m_quantidadeDados;
    QPushButton* m_importar;
    QPushButton* m_cancelar;
    int m_nPrimeiroDado = 0;
    int m_nQuantidadeDados = 0;
};
