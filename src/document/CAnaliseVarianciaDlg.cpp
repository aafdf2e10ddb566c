/*
 * Turns the stored figures of the model's selected regression equation into a table of text cells
 * and lets the user restyle it. The constructor reads the model once, through TableOf; after that
 * the handlers touch only the table widget and the option controls, so a later change to the model
 * does not reach an open dialog. Sorting by a heading click and by the context menu meet in
 * SortBy, which keeps the current column and direction. Colours are set cell by cell, so the cells
 * must exist before ApplyColours runs.
 */
#include "document/CAnaliseVarianciaDlg.h"

#include "shell/UserPrompt.h"
#include "document/CAmeldoDoc.h"
#include "core/stats/AnovaRows.h"
#include "core/model/NumberText.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The heading is UTF-8 text; the width, in pixels, is the least the constructor gives the column
// when it opens.
struct Column {
    const char* title;
    int width;
};
// The order must follow the cells of a row of the anovaRows table, and the count must stay equal
// to the 5 written out in the constructor's loops and in OnFitColumns.
constexpr Column kColumns[] = {
    {"Fonte Variação", 90}, {"Soma Quadrados", 100}, {"Graus Liberdade", 45},
    {"Quadrado Médio", 80}, {"F Calculado", 80},
};

// The user's decimal separator when it is one plain character, else ",".
char DecimalSeparator()
{
    // The range is tested before the cast because a wide character may not fit in a char: "." (46)
    // passes, while U+066B (1643) or a separator of two characters gives the comma.
    const std::wstring decimal = CurrentNumberFormat().decimal;
    if (decimal.size() == 1 && decimal[0] > 0 && decimal[0] < 128)
        return static_cast<char>(decimal[0]);
    return ',';
}

// The selected equation's table; all "Erro" when the record has no entry
// for it (CheckLinearResults stops the command before that).
AnovaTable TableOf(const dadoModelo& modelo)
{
    const dadoRL& rl = modelo.m_RL;
    const int e = rl.NeSelec;
    // The index is checked here because Eigen does not report a bad one gracefully. With four
    // equations, 0 to 3 read the matrix, while -1 or 4 yields NaN in place of a figure.
    const auto entry = [e](const Eigen::MatrixXd& m) {
        return e >= 0 && e < m.size() ? m(e) : std::numeric_limits<double>::quiet_NaN();
    };
    return anovaRows(entry(rl.SQRes), entry(rl.SQTot), entry(rl.FCalc), rl.NvConsid, rl.NdConsid,
                     DecimalSeparator());
}

// Qt makes the push buttons of a dialog auto-default, so Enter would press whichever has the
// focus. Turning that off leaves Enter to "Fechar", the one button made default. The parent owns
// the result.
QPushButton* Button(const char* text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// The starting colours come from the dialog's own palette, so the ApplyColours call at the end
// leaves the usual look until the user picks others. The document may be null; the table then has
// headings but no cells.
CAnaliseVarianciaDlg::CAnaliseVarianciaDlg(CAmeldoDoc* document, QWidget* parent)
    : QDialog(parent), m_pDoc(document), m_list(new QTableWidget(3, 5, this)),
      m_bold(new QCheckBox(QString::fromUtf8("&Texto em negrito"), this)),
      m_sortArrow(new QCheckBox(QString::fromUtf8("Exibir seta de classificação"), this)),
      m_minimumOn(new QCheckBox(QString::fromUtf8("Largura mínima da coluna"), this)),
      m_minimum(new QSpinBox(this)), m_column(new QComboBox(this)),
      m_textColour(palette().color(QPalette::Text)), m_backColour(palette().color(QPalette::Base))
{
    setWindowTitle(QString::fromUtf8("Análise da Variância"));
    setSizeGripEnabled(true);

    m_list->setObjectName(QStringLiteral("lista"));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    QHeaderView* header = m_list->horizontalHeader();
    for (int c = 0; c < 5; ++c)
        m_list->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(kColumns[c].title)));
    // No minimum until the user asks for one; the style's own would widen
    // the narrow "Graus Liberdade" column.
    header->setMinimumSectionSize(0);
    for (int c = 0; c < 5; ++c)
        m_list->setColumnWidth(c, kColumns[c].width);
    // The hidden arrow agrees with the unticked "Exibir seta de classificação" box. The custom
    // policy is what makes the header emit the signal that opens the sorting menu.
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    header->setContextMenuPolicy(Qt::CustomContextMenu);

    if (m_pDoc != nullptr) {
        const AnovaTable table = TableOf(m_pDoc->m_Modelo);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c)
                m_list->setItem(r, c, new QTableWidgetItem(QString::fromStdString(table[r][c])));
    }
    // The given widths, widened where a heading or a number would be cut
    // before the user thinks of "Ajustar colunas".
    for (int c = 0; c < 5; ++c) {
        // Fitting first overwrites the width with what the contents need, and the larger of the
        // two is then kept: "Graus Liberdade" (45) grows to 60 if its contents need 60, while
        // "Soma Quadrados" stays at 100 if its contents need 70.
        m_list->resizeColumnToContents(c);
        m_list->setColumnWidth(c, std::max(kColumns[c].width, m_list->columnWidth(c)));
    }

    m_bold->setObjectName(QStringLiteral("negrito"));
    m_bold->setChecked(true);
    m_sortArrow->setObjectName(QStringLiteral("setaClassificacao"));
    m_minimumOn->setObjectName(QStringLiteral("larguraMinima"));
    m_minimum->setObjectName(QStringLiteral("larguraMinimaValor"));
    m_minimum->setRange(0, 100);
    m_minimum->setEnabled(false);
    m_column->setObjectName(QStringLiteral("coluna"));
    // The list position is the column number, 0 to 4, and position 5, "Todas", stands for the
    // whole table; OnFitColumns relies on this order.
    m_column->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("Todas")});
    m_column->setCurrentIndex(5);

    QPushButton* fit = Button("Ajustar colunas", "ajustarColunas", this);
    QPushButton* text = Button("Texto", "corTexto", this);
    QPushButton* back = Button("Fundo", "corFundo", this);
    QPushButton* close = Button("Fechar", "fechar", this);
    close->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    auto* options = new QGridLayout;
    options->addWidget(m_bold, 0, 0);
    options->addWidget(m_sortArrow, 1, 0);
    options->addWidget(
        new QLabel(QString::fromUtf8("* Clique com o botão direito do mouse no cabeçalho para exibir o menu."),
                   this),
        2, 0, 1, 2);
    layout->addLayout(options);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_minimumOn);
    bottom->addWidget(m_minimum);
    bottom->addStretch(1);
    bottom->addWidget(fit);
    bottom->addWidget(new QLabel(QStringLiteral("Col:"), this));
    bottom->addWidget(m_column);
    bottom->addWidget(text);
    bottom->addWidget(back);
    bottom->addWidget(close);
    layout->addLayout(bottom);

    connect(header, &QHeaderView::sectionClicked, this, &CAnaliseVarianciaDlg::OnHeaderClicked);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint& pos) {
        // The position is negative to the right of the last column, where there is nothing to
        // sort.
        const int column = header->logicalIndexAt(pos);
        if (column < 0)
            return;
        QMenu* menu = CreateHeaderMenu(column);
        menu->exec(header->mapToGlobal(pos));
        // The menu is a child of the dialog, so without this each right click would leave one more
        // menu alive until the dialog is destroyed. exec() returns after the user has chosen or
        // dismissed it.
        delete menu;
    });
    connect(m_bold, &QCheckBox::toggled, this, &CAnaliseVarianciaDlg::OnBold);
    connect(m_sortArrow, &QCheckBox::toggled, this, &CAnaliseVarianciaDlg::OnSortArrow);
    connect(m_minimumOn, &QCheckBox::toggled, this, &CAnaliseVarianciaDlg::OnMinimumWidth);
    connect(m_minimum, &QSpinBox::valueChanged, this, &CAnaliseVarianciaDlg::OnMinimumWidth);
    connect(fit, &QPushButton::clicked, this, &CAnaliseVarianciaDlg::OnFitColumns);
    // The member itself is handed over by reference, so PickColour writes the choice straight into
    // it.
    connect(text, &QPushButton::clicked, this, [this] { PickColour(m_textColour); });
    connect(back, &QPushButton::clicked, this, [this] { PickColour(m_backColour); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    ApplyColours();
    // The box was ticked before its signal was connected, so the header has not been made bold yet
    // and needs this direct call.
    OnBold();
    resize(560, 300);
}

// The menu is returned without being shown, and the caller deletes it when done. The actions hold
// the column by value, so they stay valid after this method returns.
QMenu* CAnaliseVarianciaDlg::CreateHeaderMenu(int column)
{
    auto* menu = new QMenu(this);
    connect(menu->addAction(QString::fromUtf8("Crescente")), &QAction::triggered, this,
            [this, column] { SortBy(column, true); });
    connect(menu->addAction(QString::fromUtf8("Decrescente")), &QAction::triggered, this,
            [this, column] { SortBy(column, false); });
    return menu;
}

void CAnaliseVarianciaDlg::OnHeaderClicked(int column)
{
    // The sorted column starts at -1, so a first click sorts ascending. Clicking column 2 twice
    // gives ascending then descending, and a click on column 1 after that starts ascending again.
    SortBy(column, column == m_nSortedCol ? !m_bAscending : true);
}

void CAnaliseVarianciaDlg::SortBy(int column, bool ascending)
{
    m_nSortedCol = column;
    m_bAscending = ascending;
    const Qt::SortOrder order = ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
    // This moves the arrow without reordering the rows, as the table's built-in sorting is not
    // enabled; sortItems below does that. The arrow is updated even while hidden, so ticking its
    // box later shows the right column. As text, "10" comes before "9".
    m_list->horizontalHeader()->setSortIndicator(column, order);
    // Items hold text only, so they compare as text.
    m_list->sortItems(column, order);
}

void CAnaliseVarianciaDlg::OnBold()
{
    QHeaderView* header = m_list->horizontalHeader();
    QFont font = header->font();
    font.setBold(m_bold->isChecked());
    header->setFont(font);
}

void CAnaliseVarianciaDlg::OnSortArrow()
{
    m_list->horizontalHeader()->setSortIndicatorShown(m_sortArrow->isChecked());
}

void CAnaliseVarianciaDlg::OnMinimumWidth()
{
    // Serves both the tick box and the spin box. With the box ticked and 60 entered the minimum is
    // 60; unticking returns it to 0, the constructor's setting, and leaves the 60 in the disabled
    // spin box for the next time.
    m_minimum->setEnabled(m_minimumOn->isChecked());
    m_list->horizontalHeader()->setMinimumSectionSize(m_minimumOn->isChecked() ? m_minimum->value()
                                                                               : 0);
}

void CAnaliseVarianciaDlg::OnFitColumns()
{
    // "Todas" and an empty choice (-1) both fit the whole table. Unlike the constructor, this does
    // not hold a column to its kColumns width, so it can also make one narrower.
    const int choice = m_column->currentIndex();
    if (choice < 0 || choice >= 5)
        m_list->resizeColumnsToContents();
    else
        m_list->resizeColumnToContents(choice);
}

// The argument refers to one of the two colour members; cancelling returns before it is written.
// The dialog opens on the colour in use.
void CAnaliseVarianciaDlg::PickColour(QColor& colour)
{
    QColorDialog dialog(colour, this);
    if (Prompt().RunDialog(dialog) != QDialog::Accepted)
        return;
    // If the accepted dialog holds no valid selected colour, the one it currently shows is taken,
    // so an invalid colour does not replace the member.
    colour = dialog.selectedColor().isValid() ? dialog.selectedColor() : dialog.currentColor();
    ApplyColours();
}

void CAnaliseVarianciaDlg::ApplyColours()
{
    for (int r = 0; r < m_list->rowCount(); ++r) {
        for (int c = 0; c < m_list->columnCount(); ++c) {
            // A cell that was never filled has no item, as in a dialog built without a document.
            // The colours belong to the items and so move with them when the rows are sorted.
            if (QTableWidgetItem* item = m_list->item(r, c)) {
                item->setForeground(m_textColour);
                item->setBackground(m_backColour);
            }
        }
    }
}
