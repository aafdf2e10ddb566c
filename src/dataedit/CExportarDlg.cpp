/*
 * Lets the user assign text variables of a model to five fixed export fields. OnInitDialog fills a
 * property grid with one item per field, offers each item every text variable, and preselects a
 * variable whose name equals the field's caption. On OK the chosen variables go into the caller's
 * map as ordinals among the text variables. The model pointer must be set before OnInitDialog runs
 * and the map pointer before OK; without a model the fields have no choices, and without a map
 * nothing is written.
 */
#include "dataedit/CExportarDlg.h"

#include "dataedit/ExportFieldItem.h"
#include "kit/DialogSizing.h"
#include "kit/PropertyEditor.h"
#include "kit/PropertyGrid.h"
#include "core/model/dadoModelo.h"
#include "core/model/VariableKind.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

CExportarDlg::CExportarDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Selecionar variáveis para exportação"));

    m_wndTitulo = new QLabel(QStringLiteral("Selecione as variáveis alfanuméricas a serem convertidas"), this);
    m_wndTitulo->setAlignment(Qt::AlignCenter);
    m_wndTitulo->setWordWrap(true);
    QFont bold = m_wndTitulo->font();
    bold.setBold(true);
    m_wndTitulo->setFont(bold);

    m_wndGrade = new PropertyGrid(this);
    m_wndGrade->ShowToolBar(false);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CExportarDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CExportarDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_wndTitulo);
    layout->addWidget(m_wndGrade, 1);
    layout->addWidget(buttons);
    setMinimumSize(460, 320);
    DialogSizing::RememberSize(*this, QStringLiteral("ExportarVariaveis"));
}

// Clears the grid first, so it can run again without doubling the fields; the item pointers are
// then replaced by those of the new items.
void CExportarDlg::OnInitDialog()
{
    m_wndGrade->ResetContent();
    m_pCategoria = m_wndGrade->AddCategory(QStringLiteral("Variáveis alfanuméricas"),
                                           QStringLiteral("Selecione a variável do Ameldo para exportar."));
    const char* const captions[5] = {"Endereço", "Complemento", "Bairro", "Informante", "Telefone"};
    // The order here, in the captions and in Items() must agree, because the position is also the
    // index into the map: "Endereço" is 0 and "Telefone" is 4.
    ExportFieldItem** members[5] = {&m_pItemEndereco, &m_pItemComplemento, &m_pItemBairro, &m_pItemInformante,
                                    &m_pItemTelefone};
    for (int n = 0; n < 5; ++n)
        *members[n] = m_wndGrade->AddChild(
            m_pCategoria, std::make_unique<ExportFieldItem>(QString::fromUtf8(captions[n])));

    if (m_pModelo) {
        const dadoVariaveis& variaveis = m_pModelo->m_Variaveis;
        // The smallest of the three counts keeps every index below valid: with Nv at 6 but only 5
        // names, five variables are read.
        const long nv = std::min<long>({static_cast<long>(m_pModelo->m_RL.Nv), static_cast<long>(variaveis.Tipo.size()),
                                        static_cast<long>(variaveis.Nome.size())});
        // Ordinals count the text variables only, in variable order.
        int k = 0;
        for (long i = 0; i < nv; ++i) {
            if (!IsTextCode(variaveis.Tipo(i)))
                continue;
            m_strTexto = QString::fromStdWString(variaveis.Nome[static_cast<std::size_t>(i)]);
            for (ExportFieldItem* item : Items()) {
                // The ordinal k travels with the choice as its data. For the kinds number, text,
                // number, text, the second variable gets 0 and the fourth gets 1.
                item->AddConstraint(m_strTexto, k);
                // Exact, case-sensitive: "telefone" is offered, not chosen.
                if (m_strTexto == item->GetCaption())
                    item->SelectChoice(static_cast<int>(item->Constraints().size()) - 1);
            }
            ++k;
        }
    }
    m_wndGrade->Expand(m_pCategoria);
}

std::array<ExportFieldItem*, 5> CExportarDlg::Items() const
{
    return {m_pItemEndereco, m_pItemComplemento, m_pItemBairro, m_pItemInformante, m_pItemTelefone};
}

void CExportarDlg::OnOK()
{
    // A list still open shows an entry that has not been committed yet.
    if (PropertyEditor* editor = m_wndGrade->ActiveEditor())
        if (auto* item = dynamic_cast<ExportFieldItem*>(m_wndGrade->GetSelectedItem()))
            item->CommitEditor(*editor);
    if (m_pvMapa) {
        const auto items = Items();
        for (std::size_t n = 0; n < items.size(); ++n) {
            // A field without a choice yields -1 and its map entry keeps the value the caller put
            // there.
            const int choice = items[n] ? items[n]->CurrentChoice() : -1;
            // The choice is a position in the item's list; what the map needs is the ordinal
            // stored with that entry.
            if (choice >= 0)
                (*m_pvMapa)[n] = static_cast<std::int32_t>(items[n]->Constraints()[static_cast<std::size_t>(choice)].data);
        }
    }
    // Called with its class name, because the accept() of this dialog leads back to OnOK and would
    // recurse without end.
    QDialog::accept();
}

// The OK button ends up here, so the choices are stored before the dialog closes.
void CExportarDlg::accept()
{
    OnOK();
}
