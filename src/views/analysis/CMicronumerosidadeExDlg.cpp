/*
 * Shows two parallel vectors, the distinct values and their counts, as a read-only list with one
 * row per value. The constructor moves both vectors into the dialog, builds the widgets and then
 * fills the list once through OnInitDialog, so a later change to the members does not reach the
 * screen.
 */
#include "views/analysis/CMicronumerosidadeExDlg.h"

#include "core/model/NumberText.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

CMicronumerosidadeExDlg::CMicronumerosidadeExDlg(std::vector<int> quantidades, std::vector<double> valores,
                                                 QWidget* parent)
    : QDialog(parent), m_Quantidades(std::move(quantidades)), m_Valores(std::move(valores))
{
    setWindowTitle(QStringLiteral("Micronumerosidade"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("1007"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setMinimumSize(220, 220);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("1"));
    fechar->setDefault(true);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(fechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    // Comes last because it writes straight into m_list, which must exist by then.
    OnInitDialog();
}

void CMicronumerosidadeExDlg::OnInitDialog()
{
    m_list->setColumnCount(2);
    auto* header = new QTreeWidgetItem;
    header->setText(0, QString::fromUtf8("Característica"));
    header->setText(1, QStringLiteral("Qtd. de dados"));
    for (int c = 0; c < 2; ++c) {
        header->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        m_list->setColumnWidth(c, 100);
    }
    m_list->setHeaderItem(header);

    const std::wstring decimal = CurrentNumberFormat().decimal;
    // Values and counts are paired by index, and the shorter vector sets the number of rows: 5
    // values with 4 counts give 4 rows, and an empty vector leaves just the headings.
    const std::size_t n = std::min(m_Valores.size(), m_Quantidades.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Passing the list as parent appends the row and hands over its ownership.
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, QString::fromStdWString(FormatPrintf(m_Valores[i], "%f", decimal)));
        item->setText(1, QString::fromStdWString(FormatPrintf(m_Quantidades[i], "%d", decimal)));
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
}
