/*
 * Asks for a number of rows and returns it in m_nDados, which holds the choice only after accept;
 * on cancel it still holds the maximum, so the caller must check the dialog's result first.
 */
#include "dataedit/CDadosAdicionar.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

CDadosAdicionar::CDadosAdicionar(int maximo, QWidget* parent)
    : QDialog(parent), m_nDados(maximo), m_spin(new QSpinBox(this))
{
    setWindowTitle(QStringLiteral("Incluir Dados"));
    m_spin->setObjectName(QStringLiteral("quantidade"));
    // A maximum below 1 still gives the range 1 to 1.
    m_spin->setRange(1, maximo < 1 ? 1 : maximo);
    m_spin->setValue(1);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Quantidade de dados:"), m_spin);
    layout->addRow(botoes);
}

void CDadosAdicionar::accept()
{
    m_nDados = m_spin->value();
    QDialog::accept();
}
