/*
 * Offers the model's usable variables in a list and hands back the position of the chosen one. The
 * constructor fills the list and then has FitListToRows size it, which needs the rows in place to
 * measure them. accept() writes m_nVariavel and closes the dialog only when a row is selected, so
 * the caller reads that member after an accepted run.
 */
#include "document/CDurbinWatsonDlg.h"

#include "shell/UserPrompt.h"
#include "core/model/dadoModelo.h"
#include "core/model/VariableKind.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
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

    // Without a model the list stays empty, and "Calcular" can only show its warning.
    if (m_pModelo == nullptr)
        return;
    const dadoVariaveis& v = m_pModelo->m_Variaveis;
    // A table shorter than Nv lists what it has.
    const Eigen::Index nv = std::min<Eigen::Index>(
        {m_pModelo->m_RL.Nv, v.Tipo.size(), v.Habilitada.size(),
         static_cast<Eigen::Index>(v.Nome.size())});
    // Skipped variables leave no gap, so a row is not an index into the model: with variables 0 to
    // 3 and number 1 disabled, row 1 is variable 2. Whoever reads the choice must count with this
    // same filter.
    for (Eigen::Index i = 0; i < nv; ++i)
        if (!IsTextCode(v.Tipo[i]) && v.Habilitada[i] != 0)
            m_lstVariaveis->addItem(QString::fromStdWString(v.Nome[static_cast<std::size_t>(i)]));
    m_lstVariaveis->setCurrentRow(-1);
    FitListToRows();
}

void CDurbinWatsonDlg::FitListToRows()
{
    // The list's own height showed the last variable of a model like boston
    // half: it shows every row whole, while the screen has room for them,
    // and is as wide as the longest name.
    const int rows = m_lstVariaveis->count();
    if (rows == 0)
        return;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // The list may take two thirds of the usable screen height, or 600 pixels when no screen is
    // known.
    const int room = screen ? screen->availableGeometry().height() * 2 / 3 : 600;
    const int frame = 2 * m_lstVariaveis->frameWidth();
    const int row = m_lstVariaveis->sizeHintForRow(0);
    // With 600 pixels of room, a frame of 2 in total and rows of 20, (600 - 2) / 20 gives 29, so
    // 40 variables show 29 rows. The inner max prevents a division by zero and the outer one keeps
    // at least one row.
    const int shown = std::min(rows, std::max(1, (room - frame) / std::max(1, row)));
    m_lstVariaveis->setMinimumHeight(shown * row + frame);
    // When some rows are left out, a vertical scroll bar takes part of the width; its extent is
    // added so that it does not cover the longest name.
    int width = m_lstVariaveis->sizeHintForColumn(0);
    if (shown < rows)
        width += m_lstVariaveis->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_lstVariaveis);
    m_lstVariaveis->setMinimumWidth(width + frame);
}

void CDurbinWatsonDlg::accept()
{
    const QList<QListWidgetItem*> selected = m_lstVariaveis->selectedItems();
    // Single selection means the front item is the only one. A dialog that was cancelled without a
    // try at "Calcular" keeps the initial -1.
    m_nVariavel = selected.isEmpty() ? -1 : m_lstVariaveis->row(selected.front());
    if (m_nVariavel < 0) {
        Prompt().Message(QString::fromUtf8("Selecione a variável para o cálculo!"),
                         UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        return;
    }
    QDialog::accept();
}
