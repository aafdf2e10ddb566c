/*
 * Builds a grid of transformation lists beside a correlation table and writes each choice into the
 * model. The constructor lays out the widgets, connects the signals and ends with OnInitDialog,
 * which attaches the document, resets Entrada, creates the grid items and calls FillTable. From
 * then on OnValueChanged carries a changed item back to Entrada. The link between the two is
 * m_Items: an item's index there is also its index in Entrada, so both must keep the same order.
 */
#include "document/dea/CCalcularDEA.h"

#include "document/CAmeldoDoc.h"
#include "document/dea/DeaCorrelationTable.h"
#include "kit/DialogSizing.h"
#include "kit/FrozenSections.h"
#include "kit/PropertyGrid.h"
#include "kit/PropertyGridItem.h"
#include "core/model/VariableKind.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// The order matters beyond the display: OnInitDialog uses Entrada(p) as an index into this list
// and OnValueChanged stores the list index back, so moving or inserting a text changes the meaning
// of the stored numbers.
const QStringList& CCalcularDEA::TransformationTexts()
{
    static const QStringList texts = {
        QStringLiteral("x"),
        QStringLiteral("1/x"),
        QStringLiteral("ln(x)"),
        QString::fromUtf8("x²"),
        QString::fromUtf8("x½"),
        QString::fromUtf8("1/x²"),
        QString::fromUtf8("1/x½"),
    };
    return texts;
}

int CCalcularDEA::HeadingWidth(int column, double dotsPerInch)
{
    // Millimetres over 25.4 per inch.
    static constexpr double kInches[] = {7.0 / 25.4, 10.0 / 25.4, 30.0 / 25.4};
    if (column < 0 || column > 2)
        return 0;
    // At 96 dots per inch the three widths come to 26.46, 37.80 and 113.39, rounded to 26, 38 and
    // 113 pixels.
    return static_cast<int>(std::lround(dotsPerInch * kInches[column]));
}

CCalcularDEA::CCalcularDEA(CAmeldoDoc& doc, QWidget* parent) : QDialog(parent)
{
    m_pDoc = &doc;
    setWindowTitle(QString::fromUtf8("Calcular DEA - Envoltória de Dados"));
    auto* layout = new QVBoxLayout(this);
    auto* halves = new QHBoxLayout;
    m_Grid = new PropertyGrid(this);
    m_Grid->setMinimumWidth(220);
    m_Grid->SetTheme(7);
    halves->addWidget(m_Grid, 1);
    m_Table = new QTableWidget(this);
    m_Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Table->horizontalHeader()->hide();
    m_Table->verticalHeader()->hide();
    m_Table->setMinimumWidth(320);
    // Grid lines in the palette's border colour; the heading row and the two
    // heading columns stay in view while the correlations scroll.
    m_Table->setStyleSheet(QStringLiteral("QTableView { gridline-color: palette(mid); }"));
    halves->addWidget(m_Table, 2);
    layout->addLayout(halves);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* calcular =
        buttons->addButton(QStringLiteral("Calcular"), QDialogButtonBox::AcceptRole);
    calcular->setDefault(true);
    buttons->addButton(QStringLiteral("Fechar"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_Grid, &PropertyGrid::ValueChanged, this, &CCalcularDEA::OnValueChanged);
    // Has to come last, because it fills m_Grid and m_Table and needs both to exist.
    OnInitDialog();
}

void CCalcularDEA::OnInitDialog()
{
    CAmeldoDoc* doc = m_pDoc;
    SetDocument(doc);
    dadoModelo& modelo = *m_pModelo;
    // A negative count is taken as zero, since n sizes both Entrada and m_Items below.
    const int n = m_nNvConsid > 0 ? m_nNvConsid : 0;

    // Each opening starts from "x" for every variable.
    modelo.m_DEA.Entrada.setZero(n);
    // Slots start null and stay null when fewer enabled numeric variables turn up than n, so code
    // that walks Items() has to expect null entries.
    m_Items.assign(static_cast<std::size_t>(n), nullptr);

    PropertyGridItem* category =
        m_Grid->AddCategory(QStringLiteral("Entradas"),
                            QString::fromUtf8("Inputs (Variáveis de entrada)"));
    const dadoVariaveis& v = modelo.m_Variaveis;
    // The smallest of the three lengths bounds the loop, so neither Habilitada(i) nor Tipo(i) is
    // read past its end when the record's counts disagree.
    const int nv = std::min<int>({m_nNv, static_cast<int>(v.Habilitada.size()),
                                  static_cast<int>(v.Tipo.size())});
    // p: the enabled position of variable i, counted as the table is walked.
    for (int i = 0, p = -1; i < nv; ++i) {
        // Skipped variables do not advance p. With a numeric, a text, a disabled and another
        // numeric variable, the first gets position 0 and the last position 1.
        if (v.Habilitada(i) == 0 || IsTextCode(v.Tipo(i)))
            continue;
        // A record with more enabled variables than NvConsid gets no item
        // beyond it.
        if (++p >= n)
            break;
        const QString name = static_cast<std::size_t>(i) < v.Nome.size()
                                 ? QString::fromStdWString(v.Nome[static_cast<std::size_t>(i)])
                                 : QString();
        auto item = std::make_unique<PropertyGridItem>(name);
        for (const QString& text : TransformationTexts())
            item->AddConstraint(text);
        item->SetListOnly(true);
        item->SetValue(TransformationTexts().at(modelo.m_DEA.Entrada(p)));
        // The grid receives the item through the moved pointer; m_Items only keeps the plain
        // pointer that AddChild returns, for the lookup in OnValueChanged.
        m_Items[static_cast<std::size_t>(p)] = m_Grid->AddChild(category, std::move(item));
    }
    m_Grid->Expand(category);

    FillTable();
    // Wide enough for the longest variable name beside its list; then the
    // size the user last left the dialog at.
    m_Grid->setMinimumWidth(std::max(220, m_Grid->LabelColumnNeed() + 140));
    DialogSizing::RememberSize(*this, QStringLiteral("DEA"));
    m_Grid->setFocus();
}

void CCalcularDEA::FillTable()
{
    const DeaCorrelationTable table(*m_pDados, CurrentNumberFormat());
    m_Table->setRowCount(table.Rows());
    m_Table->setColumnCount(table.Columns());
    const QColor heading = palette().color(QPalette::Button);
    for (int r = 0; r < table.Rows(); ++r) {
        for (int c = 0; c < table.Columns(); ++c) {
            auto* cell = new QTableWidgetItem(QString::fromStdWString(table.Cell(r, c)));
            // Row 0 and the first two columns are headings and get the button colour; the
            // remaining cells hold numbers and are aligned right.
            if (r == 0 || c < 2)
                cell->setBackground(heading);
            else
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_Table->setItem(r, c, cell);
        }
    }
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    // Without a screen to ask, 96 dots per inch stands in.
    const double dpi = screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
    // The second condition keeps the loop inside a table that has fewer than three columns, as
    // when the variables could not be read.
    for (int c = 0; c < 3 && c < table.Columns(); ++c)
        m_Table->setColumnWidth(c, HeadingWidth(c, dpi));
    // The given widths cut the names of the frozen column ("Va…", "ind…"
    // on boston): a column grows to its longest text.
    const QFontMetrics metrics(m_Table->font());
    // Room for the focus margin plus one pixel on both sides of the text, and one more pixel: a
    // style margin of 2 gives 2 * (2 + 1) + 1 = 7.
    const int margins = 2 * (m_Table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_Table) + 1) + 1;
    for (int c = 0; c < table.Columns(); ++c) {
        int need = 0;
        // item(r, c) can be used unchecked because the loop above has set a cell at each position.
        for (int r = 0; r < table.Rows(); ++r)
            need = std::max(need, metrics.horizontalAdvance(m_Table->item(r, c)->text()) + margins);
        if (m_Table->columnWidth(c) < need)
            m_Table->setColumnWidth(c, need);
    }
    // Made once for one heading row and two heading columns; a later fill would reuse it. The
    // geometry update follows the width changes so that the frozen part matches the final columns.
    if (!m_Headings)
        m_Headings = new FrozenSections(m_Table, 1, 2);
    m_Headings->UpdateGeometry();
}

void CCalcularDEA::OnValueChanged(PropertyGridItem* item)
{
    // The item is found by its address; one that is not in m_Items changes nothing.
    for (std::size_t p = 0; p < m_Items.size(); ++p) {
        if (m_Items[p] != item)
            continue;
        const int index = item->GetCurrentIndex();
        // A negative index means that no list entry is current, and the earlier choice then stays.
        // Picking "ln(x)" for the item at position 1 stores 2 in Entrada(1).
        if (index >= 0 && p < static_cast<std::size_t>(m_pModelo->m_DEA.Entrada.size()))
            m_pModelo->m_DEA.Entrada(static_cast<Eigen::Index>(p)) = index;
        return;
    }
}
