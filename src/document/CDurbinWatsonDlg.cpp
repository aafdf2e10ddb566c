#include "document/CDurbinWatsonDlg.h"

#include "shell/UserPrompt.h"
#include "core/model/dadoModelo.h"
#include "core/model/VariableKind.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

CDurbinWatsonDlg::CDurbinWatsonDlg(QWidget* parent, dadoModelo* modelo)
    : QDialog(parent), m_pModelo(modelo), m_lstVariaveis(new QListWidget(this))
{
    setWindowTitle(QString::fromUtf8("Estatística Durbin Watson"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8("Selecione a variável para cálculo"), this));
    m_lstVariaveis->setObjectName(QStringLiteral("variaveis"));
    m_lstVariaveis->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_lstVariaveis);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* calcular =
        buttons->addButton(QString::fromUtf8("Calcular"), QDialogButtonBox::AcceptRole);
    calcular->setObjectName(QStringLiteral("calcular"));
    calcular->setDefault(true);
    buttons->addButton(QString::fromUtf8("Cancelar"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CDurbinWatsonDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDurbinWatsonDlg::reject);
    layout->addWidget(buttons);

    if (m_pModelo == nullptr)
        return;
    const dadoVariaveis& v = m_pModelo->m_Variaveis;
    // A table shorter than Nv lists what it has.
    const Eigen::Index nv = std::min<Eigen::Index>(
        {m_pModelo->m_RL.Nv, v.Tipo.size(), v.Habilitada.size(),
         static_cast<Eigen::Index>(v.Nome.size())});
    for (Eigen::Index i = 0; i < nv; ++i)
        if (!IsTextCode(v.Tipo[i]) && v.Habilitada[i] != 0)
            m_lstVariaveis->addItem(QString::fromStdWString(v.Nome[static_cast<std::size_t>(i)]));
    m_lstVariaveis->setCurrentRow(-1);
}

void CDurbinWatsonDlg::accept()
{
    const QList<QListWidgetItem*> selected = m_lstVariaveis->selectedItems();
    m_nVariavel = selected.isEmpty() ? -1 : m_lstVariaveis->row(selected.front());
    if (m_nVariavel < 0) {
        Prompt().Message(QString::fromUtf8("Selecione a variável para o cálculo!"),
                         UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        return;
    }
    QDialog::accept();
}
