/*
 * Lets the user choose for each variable of the model whether it is numeric or text. OnInitDialog
 * makes one row per name and proposes a type from the counts of its column; OnValueChanged writes
 * a changed choice straight back into those counts. The names, the counts and the first column
 * therefore have to be set before OnInitDialog runs.
 */
#include "spreadsheet/CXLSTipoVar.h"

#include "kit/PropertyGrid.h"
#include "kit/PropertyGridItem.h"
#include "modelfile/import/TypeCounts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

CXLSTipoVar::CXLSTipoVar(QWidget* parent)
    : QDialog(parent)
    , m_wndCaption(new QLabel(QStringLiteral("Indique qual o tipo de variável: Numérica ou Texto"), this))
    , m_wndGrid(new PropertyGrid(this))
{
    setWindowTitle(QStringLiteral("Tipo de variáveis"));
    m_wndCaption->setAlignment(Qt::AlignCenter);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_wndCaption);
    layout->addWidget(m_wndGrid, 1);
    layout->addWidget(buttons);
    resize(480, 360);
    connect(m_wndGrid, &PropertyGrid::ValueChanged, this, &CXLSTipoVar::OnValueChanged);
}

CXLSTipoVar::~CXLSTipoVar() = default;

bool CXLSTipoVar::OnInitDialog()
{
    // The category's spelling is the one users of the program know.
    m_pCategoria = m_wndGrid->AddCategory(QStringLiteral("Variáveis do modelo"));
    if (m_pNomes != nullptr) {
        for (int i = 0; i < m_pNomes->size(); ++i) {
            auto item = std::make_unique<PropertyGridItem>(m_pNomes->at(i));
            item->AddConstraint(QString::fromUtf8(kNumerica), 0);
            item->AddConstraint(QString::fromUtf8(kTexto), 1);
            // m_nColunaInicial counts from 1 and the counts' columns from 0. With a first column
            // of 3, the first name belongs to column 2 and the second to column 3.
            const int column = m_nColunaInicial - 1 + i;
            // A row starts as text only when its column exists in the counts and is not numeric
            // there. Without counts, or past their last column, it starts as numeric.
            const bool text = m_pContaTipos != nullptr && column >= 0 && column < m_pContaTipos->Columns()
                              && !m_pContaTipos->IsNumeric(column);
            item->SetValue(QString::fromUtf8(text ? kTexto : kNumerica));
            // The order of m_Itens must stay that of the names, because OnValueChanged works out
            // the column from an item's place in it.
            m_Itens.push_back(m_wndGrid->AddChildItem(m_pCategoria, std::move(item)));
        }
    }
    m_wndGrid->Expand(m_pCategoria);
    return true;
}

void CXLSTipoVar::OnValueChanged(PropertyGridItem* item)
{
    const auto found = std::find(m_Itens.begin(), m_Itens.end(), item);
    // Items that are not variable rows, such as the category, are ignored.
    if (found == m_Itens.end() || m_pContaTipos == nullptr)
        return;
    const int column = m_nColunaInicial - 1 + static_cast<int>(found - m_Itens.begin());
    if (column < 0 || column >= m_pContaTipos->Columns())
        return;
    const bool numeric = item->GetValue() == QString::fromUtf8(kNumerica);
    // The choice replaces both counts of the column instead of adding to them. With a first column
    // of 2, choosing text in the third row gives column 2 - 1 + 2 = 3, whose numeric count becomes
    // 0 and text count 1.
    m_pContaTipos->At(TypeCounts::kNumeric, column) = numeric ? 1 : 0;
    m_pContaTipos->At(TypeCounts::kText, column) = numeric ? 0 : 1;
}
