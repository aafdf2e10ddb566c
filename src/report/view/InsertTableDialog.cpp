/*
 * Asks for the size of a new table with two spin boxes that share one range, so Rows and Columns
 * return 1 to kMaxCount whatever was typed or set. They read the boxes directly, also after a
 * cancel, so the caller has to check the dialog's result first.
 */
#include "report/view/InsertTableDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox* CountBox(const QString& name, int value, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(1, InsertTableDialog::kMaxCount);
    box->setValue(value);
    return box;
}

} // namespace

InsertTableDialog::InsertTableDialog(QWidget* parent)
    : QDialog(parent)
    , m_rows(CountBox(QStringLiteral("linhas"), 3, this))
    , m_columns(CountBox(QStringLiteral("colunas"), 2, this))
{
    setWindowTitle(QStringLiteral("Inserir Tabela"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Número de &linhas:"), m_rows);
    form->addRow(QStringLiteral("Número de &colunas:"), m_columns);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

int InsertTableDialog::Rows() const { return m_rows->value(); }
int InsertTableDialog::Columns() const { return m_columns->value(); }

// The boxes clamp what they are given: SetSize(0, 100) leaves 1 row and 63 columns.
void InsertTableDialog::SetSize(int rows, int columns)
{
    m_rows->setValue(rows);
    m_columns->setValue(columns);
}
