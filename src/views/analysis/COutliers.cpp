/*
 * Fills a list with the rows that ListOutliers finds in the document's model and data, and sets a
 * total below it. The constructor builds the widgets and then calls OnInitDialog, which fills them
 * once. The total is read from the regression results held by the model, not counted from the
 * list, so the two come from different sources. When a check fails, the fill stops early and both
 * list and total stay blank.
 */
#include "views/analysis/COutliers.h"

#include "document/CAmeldoDoc.h"
#include "document/DocumentStringIds.h"
#include "core/model/NumberText.h"
#include "core/model/dadoModelo.h"
#include "shell/StringTable.h"
#include "shell/UserPrompt.h"
#include "core/analysis/ModelOutliers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

struct OutlierColumn {
    const char* title;
    int width;
    Qt::Alignment alignment;
};

// The position in this table is the column index. OnInitDialog writes its cells by the fixed
// indexes 0 to 3, so a column added or moved here needs the matching change there. The titles are
// read as UTF-8.
constexpr OutlierColumn kOutlierColumns[] = {
    {"Dados", 60, Qt::AlignRight},
    {"Endereço", 220, Qt::AlignLeft},
    {"Resíduo", 100, Qt::AlignRight},
    {"Resíduo/DP", 90, Qt::AlignRight},
};

QString OutlierNumber(double value, int decimals)
{
    std::wstring text;
    FormatNumber(text, value, decimals);
    return QString::fromStdWString(text);
}

}  // namespace

COutliers::COutliers(CAmeldoDoc* document, QWidget* parent) : QDialog(parent), m_pDoc(document)
{
    setWindowTitle(QStringLiteral("Outliers do Modelo"));

    m_listOutliers = new QTreeWidget(this);
    m_listOutliers->setObjectName(QStringLiteral("1101"));
    m_listOutliers->setRootIsDecorated(false);
    m_listOutliers->setUniformRowHeights(true);
    m_listOutliers->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listOutliers->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listOutliers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listOutliers->setColumnCount(static_cast<int>(std::size(kOutlierColumns)));
    auto* header = new QTreeWidgetItem;
    for (int c = 0; c < static_cast<int>(std::size(kOutlierColumns)); ++c) {
        header->setText(c, QString::fromUtf8(kOutlierColumns[c].title));
        header->setTextAlignment(c, kOutlierColumns[c].alignment | Qt::AlignVCenter);
    }
    m_listOutliers->setHeaderItem(header);
    for (int c = 0; c < static_cast<int>(std::size(kOutlierColumns)); ++c)
        m_listOutliers->setColumnWidth(c, kOutlierColumns[c].width);
    m_listOutliers->header()->setSectionsMovable(false);
    m_listOutliers->setMinimumSize(500, 230);

    auto* caption = new QLabel(QStringLiteral("Total de Outliers :"), this);
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("1069"));
    m_total->setAlignment(Qt::AlignCenter);
    m_total->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_total->setMinimumWidth(60);
    m_btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    m_btnFechar->setObjectName(QStringLiteral("1"));
    m_btnFechar->setDefault(true);
    connect(m_btnFechar, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(caption);
    bottom->addWidget(m_total);
    bottom->addStretch(1);
    bottom->addWidget(m_btnFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_listOutliers, 1);
    layout->addLayout(bottom);

    // Needs m_listOutliers and m_total, so it runs once the layout is complete.
    OnInitDialog();
}

void COutliers::OnInitDialog()
{
    if (!m_pDoc)
        return;
    dadoModelo& model = m_pDoc->m_Modelo;
    const dadoRL& rl = model.m_RL;
    // Returning here leaves the total label empty instead of showing 0, which would read as a
    // model without outliers.
    if (!m_pDoc->CheckLinearResults())
        return;
    const OutlierList list = ListOutliers(model, m_pDoc->m_Dados);
    if (list.status == OutlierListStatus::Mismatch) {
        // The tables passed the document's check but not the rows: the same
        // message, so the appraiser knows to recalculate.
        Prompt().Message(StringTable::Get(kIdsResultadosRLIncompativeis), UserPrompt::Icon::Error,
                         UserPrompt::Buttons::Ok);
        return;
    }
    for (const OutlierRow& outlier : list.rows) {
        auto* item = new QTreeWidgetItem(m_listOutliers);
        // outlier.row is a zero-based index into m_Linhas, whereas the first column numbers the
        // data from 1: index 0 is shown as 1.
        const auto& row = m_pDoc->m_Dados.m_Linhas[static_cast<std::size_t>(outlier.row)];
        item->setText(0, QString::number(outlier.row + 1));
        // A row without texts keeps an empty address cell; front() on an empty container would be
        // undefined.
        if (!row->m_Textos.empty())
            item->setText(1, QString::fromStdWString(row->m_Textos.front()));
        item->setText(2, OutlierNumber(outlier.residual, 4));
        item->setText(3, OutlierNumber(outlier.ratio, 2));
        for (int c = 0; c < static_cast<int>(std::size(kOutlierColumns)); ++c)
            item->setTextAlignment(c, kOutlierColumns[c].alignment | Qt::AlignVCenter);
    }
    // The total is the entry of nOutliers for the selected equation. It falls back to 0 when the
    // list status is not Ok or when the index lies outside the vector: with 3 entries, NeSelec may
    // be 0 to 2, and -1 or 3 gives 0.
    const int eq = rl.NeSelec;
    const int count = list.status == OutlierListStatus::Ok && eq >= 0 && eq < rl.nOutliers.size()
        ? rl.nOutliers(eq)
        : 0;
    m_total->setText(QString::number(count));
    m_listOutliers->setFocus();
}
