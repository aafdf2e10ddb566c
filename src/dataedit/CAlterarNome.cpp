/*
 * Renames variables on a working copy. The list holds the names, and selecting a row loads its
 * text into the edit box. OnAplicar puts the edited text back into the same row, and OnOK copies
 * the rows by position into the document's name table, then refreshes the views. Leaving through
 * Escape skips OnOK, so the table keeps its old names.
 */
#include "dataedit/CAlterarNome.h"

#include "document/CAmeldoDoc.h"
#include "document/Atualizacao.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

CAlterarNome::CAlterarNome(CAmeldoDoc* document, QWidget* parent)
    : QDialog(parent), m_pDoc(document)
{
    setWindowTitle(QStringLiteral("Alterar Nome das Variáveis"));

    auto* listLabel = new QLabel(QStringLiteral("Variáveis do Modelo"), this);
    m_lstVariaveis = new QListWidget(this);
    // Row i has to stay entry i of the name table, because OnOK writes the names back by position.
    m_lstVariaveis->setSortingEnabled(false);
    m_lstVariaveis->setSelectionMode(QAbstractItemView::SingleSelection);
    listLabel->setBuddy(m_lstVariaveis);

    auto* nameLabel = new QLabel(QStringLiteral("Novo Nome"), this);
    m_editNome = new QLineEdit(this);
    m_editNome->setMaxLength(kMaxNameLength);
    nameLabel->setBuddy(m_editNome);

    m_btnAplicar = new QPushButton(QStringLiteral("&Aplicar"), this);
    m_btnAplicar->setAutoDefault(false);
    m_btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    // Enter in the edit box therefore closes the dialog; text that was not applied first is not in
    // the list and does not reach the model.
    m_btnFechar->setDefault(true);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_btnAplicar);
    buttons->addWidget(m_btnFechar);
    buttons->addStretch(1);

    auto* layout = new QGridLayout(this);
    layout->addWidget(listLabel, 0, 0);
    layout->addWidget(m_lstVariaveis, 1, 0);
    layout->addWidget(nameLabel, 2, 0);
    layout->addWidget(m_editNome, 3, 0);
    layout->addLayout(buttons, 1, 1, 3, 1);
    layout->setRowStretch(1, 1);

    connect(m_btnAplicar, &QPushButton::clicked, this, &CAlterarNome::OnAplicar);
    connect(m_btnFechar, &QPushButton::clicked, this, &CAlterarNome::OnOK);
    connect(m_lstVariaveis, &QListWidget::currentRowChanged, this, &CAlterarNome::OnSelChangeVariaveis);

    // Runs after the connections, so that selecting the first row here already fills the edit box
    // through OnSelChangeVariaveis.
    OnInitDialog();
}

void CAlterarNome::OnInitDialog()
{
    if (!m_pDoc)
        return;
    const dadoModelo& modelo = m_pDoc->m_Modelo;
    const auto& names = modelo.m_Variaveis.Nome;
    // The smaller of the two counts bounds the loop: Nv = 5 with a table of 3 names lists 3 rows.
    const long count = std::min<long>(modelo.m_RL.Nv, static_cast<long>(names.size()));
    for (long i = 0; i < count; ++i)
        m_lstVariaveis->addItem(QString::fromStdWString(names[static_cast<std::size_t>(i)]));
    // Without variables the box stays empty and nothing can be applied.
    if (m_lstVariaveis->count() > 0)
        m_lstVariaveis->setCurrentRow(0);
}

void CAlterarNome::OnSelChangeVariaveis()
{
    QListWidgetItem* item = m_lstVariaveis->currentItem();
    if (!item)
        return;
    m_strTexto = item->text();
    m_strNovoNome = m_strTexto;
    m_editNome->setText(m_strNovoNome);
}

void CAlterarNome::OnAplicar()
{
    const int row = m_lstVariaveis->currentRow();
    if (row < 0)
        return;
    // Taken as typed: the formulas refer to aliases, never to these names.
    m_strNovoNome = m_editNome->text();
    // Taking the row out moves the current row to a neighbour. Unblocked, that would run
    // OnSelChangeVariaveis, which replaces m_strNovoNome with the neighbour's name before it is
    // inserted below.
    QSignalBlocker quiet(m_lstVariaveis);
    delete m_lstVariaveis->takeItem(row);
    m_lstVariaveis->insertItem(row, m_strNovoNome);
    m_lstVariaveis->setCurrentRow(row);
    m_bAlterado = true;
}

void CAlterarNome::OnOK()
{
    // Without an applied name the dialog closes with the document neither marked modified nor its
    // views refreshed.
    if (m_bAlterado && m_pDoc) {
        auto& names = m_pDoc->m_Modelo.m_Variaveis.Nome;
        const int count = std::min<int>(m_lstVariaveis->count(), static_cast<int>(names.size()));
        for (int i = 0; i < count; ++i) {
            m_strTexto = m_lstVariaveis->item(i)->text();
            names[static_cast<std::size_t>(i)] = m_strTexto.toStdWString();
        }
        m_pDoc->SetModifiedFlag(true);
        m_pDoc->UpdateAllViews(nullptr, ATUALIZA_GERAL);
    }
    // The base method is named explicitly: the override accept() calls OnOK and would recurse
    // without end.
    QDialog::accept();
}

void CAlterarNome::accept()
{
    OnOK();
}
