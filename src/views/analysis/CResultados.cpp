/*
 * Shows the equations of a model's linear regression in a drop-down list and, for the highlighted
 * one, its summary fields, the row of each variable and the estimates of the items to appraise.
 * List rows and m_equacoes are kept in the same order, so a row index becomes an equation number
 * only through m_equacoes, also after sorting. Code that rebuilds the list raises m_bFilling,
 * which mutes the selection handler, and the statistics are then shown by an explicit call.
 * Choosing only stores a number; an accepted linearisation is followed by a rebuild of the list
 * from the record.
 */
#include "views/analysis/CResultados.h"

#include "document/CAmeldoDoc.h"
#include "kit/CMarkupListCtrl.h"
#include "kit/CMarkupListItem.h"
#include "kit/DocumentIcons.h"
#include "core/model/NumberText.h"
#include "core/model/dadoModelo.h"
#include "shell/UserPrompt.h"
#include "views/analysis/AppraisalEstimates.h"
#include "views/analysis/EquationSummary.h"
#include "kit/TreeColumns.h"
#include "core/model/VariableKind.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>


namespace {

// One equation of the list: its number in black, the regression's
// correlation in a green box and the estimates' in a blue one.
constexpr const char* kModelMarkup =
    "<Grid><Grid.ColumnDefinitions><ColumnDefinition MinWidth='20'/><ColumnDefinition MinWidth='80'/>"
    "<ColumnDefinition MinWidth='80'/></Grid.ColumnDefinitions><Grid.RowDefinitions>"
    "<RowDefinition Height='Auto'/></Grid.RowDefinitions><Border Margin='1' BorderThickness='0' "
    "Grid.Column='0' Grid.Row='0' BorderBrush='Black'><TextBlock TextAlignment='Right'  "
    "Foreground='Black'>%i</TextBlock></Border><Border Margin='1' BorderThickness='1' Grid.Column='1' "
    "Grid.Row='0' BorderBrush='Green'><TextBlock TextAlignment='Center' Foreground='Green'>%5.4f"
    "</TextBlock></Border><Border Margin='1' BorderThickness='1' Grid.Column='2' Grid.Row='0' "
    "BorderBrush='Blue' ><TextBlock TextAlignment='Center' Foreground='Blue' >%5.4f</TextBlock>"
    "</Border></Grid>";

struct Column {
    const char* title;
    int width;
    Qt::Alignment alignment;
};

// The header item carries each column's alignment, and AddRow copies it from there to the cells,
// so a column's alignment is stated once, in the list given here.
QTreeWidget* MakeTable(QWidget* parent, const char* id, std::initializer_list<Column> columns)
{
    auto* table = new QTreeWidget(parent);
    table->setObjectName(QLatin1String(id));
    table->setRootIsDecorated(false);
    table->setUniformRowHeights(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setColumnCount(static_cast<int>(columns.size()));
    auto* header = new QTreeWidgetItem;
    int c = 0;
    for (const Column& column : columns) {
        header->setText(c, QString::fromUtf8(column.title));
        header->setTextAlignment(c, column.alignment | Qt::AlignVCenter);
        ++c;
    }
    table->setHeaderItem(header);
    table->header()->setStretchLastSection(false);
    c = 0;
    for (const Column& column : columns)
        table->header()->resizeSection(c++, column.width);
    return table;
}

QTreeWidgetItem* AddRow(QTreeWidget& table, const QString& first)
{
    auto* item = new QTreeWidgetItem(&table);
    item->setText(0, first);
    for (int c = 0; c < table.columnCount(); ++c)
        item->setTextAlignment(c, Qt::Alignment(table.headerItem()->textAlignment(c)));
    return item;
}

QString Text(const std::wstring& text) { return QString::fromStdWString(text); }

QLabel* FieldLabel(const char* text, QWidget* parent) { return new QLabel(QString::fromUtf8(text), parent); }

} // namespace

// CreateControls has to come first because Open fills the widgets, and SetDocument before Open
// because Open reads the document and the model. Without a document Open refuses, and the dialog
// exists but cannot run.
CResultados::CResultados(CAmeldoDoc* document, QWidget* parent) : ModelListDialog(parent)
{
    CreateControls();
    SetDocument(document);
    Open();
}

CResultados::~CResultados() = default;

void CResultados::CreateControls()
{
    setWindowTitle(QString::fromUtf8("Opções - Equações de regressão"));
    setSizeGripEnabled(true);

    m_wndCorrelacao = new CMarkupListCtrl(this);
    m_wndCorrelacao->setObjectName(QStringLiteral("1098"));
    m_wndCorrelacao->setMinimumWidth(220);

    auto* classificar = new QGroupBox(QStringLiteral("Classificar"), this);
    classificar->setObjectName(QStringLiteral("1164"));
    // Radio buttons with the same parent exclude each other, so all four are children of the group
    // box.
    const auto radio = [classificar](const char* id, const char* text) {
        auto* button = new QRadioButton(QString::fromUtf8(text), classificar);
        button->setObjectName(QLatin1String(id));
        return button;
    };
    m_radioRegressao = radio("1062", "Regressão");
    m_radioEstimativa = radio("1063", "Estimativa");
    m_radioFCalculado = radio("1064", "F Calculado");
    m_radioSignificancia = radio("1077", "Significância");
    auto* radios = new QHBoxLayout(classificar);
    for (QRadioButton* b : {m_radioRegressao, m_radioEstimativa, m_radioFCalculado, m_radioSignificancia})
        radios->addWidget(b);

    m_caption = new QLabel(QString::fromUtf8("Regressão / Estimativa"), this);
    m_caption->setObjectName(QStringLiteral("1131"));
    m_caption->setAlignment(Qt::AlignCenter);

    const auto multiLine = [this](const char* id) {
        auto* edit = new QPlainTextEdit(this);
        edit->setObjectName(QLatin1String(id));
        edit->setReadOnly(true);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Tall enough for two lines of text, the scroll bars being off: with a line spacing of 16
        // the field is 16 * 2 + 12 = 44 pixels high.
        edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 2 + 12);
        return edit;
    };
    const auto singleLine = [this](const char* id) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(id));
        edit->setReadOnly(true);
        return edit;
    };
    m_editFCalculado = multiLine("1096");
    m_editDurbinWatson = multiLine("1097");
    m_editDesvioPadrao = multiLine("1103");
    m_editOutliers = singleLine("1101");
    m_editDistResiduos = singleLine("1106");
    m_editDeterminacao = singleLine("1132");

    // ShowModelStatistics writes columns 1 to 4 by number, so a column moved here has to be moved
    // there too.
    m_listVariaveis = MakeTable(this, "1082",
                                {{"Variáveis", 100, Qt::AlignLeft},
                                 {"Transf.", 80, Qt::AlignHCenter},
                                 {"Elasticidade", 80, Qt::AlignRight},
                                 {"t Calculado", 80, Qt::AlignRight},
                                 {"Sig. (%)", 80, Qt::AlignRight}});
    // Column 0 holds the item's number from Open; columns 1 to 7 take the cells of the same index
    // in an AppraisalRow, so their order is bound to that type.
    m_listImoveis = MakeTable(this, "1084",
                              {{"Imóvel", 40, Qt::AlignLeft},
                               {"Valor", 90, Qt::AlignRight},
                               {"Max.", 90, Qt::AlignRight},
                               {"Min.", 90, Qt::AlignRight},
                               {"%Amp.", 70, Qt::AlignRight},
                               {"%Max.", 70, Qt::AlignRight},
                               {"%Min.", 70, Qt::AlignRight},
                               {"G.P", 60, Qt::AlignHCenter}});

    m_btnAplicar = new QPushButton(DocumentIcons::Apply(), QStringLiteral("&Aplicar"), this);
    m_btnAplicar->setObjectName(QStringLiteral("1"));
    m_btnAplicar->setDefault(true);
    m_btnCancelar = new QPushButton(DocumentIcons::Cancel(), QStringLiteral("&Cancelar"), this);
    m_btnCancelar->setObjectName(QStringLiteral("2"));
    m_btnLinearizar = new QPushButton(DocumentIcons::Linearise(), QStringLiteral("&Linearizar"), this);
    m_btnLinearizar->setObjectName(QStringLiteral("453"));
    m_btnLinearizar->setEnabled(false);  // until an equation is highlighted
    for (QPushButton* b : {m_btnAplicar, m_btnCancelar, m_btnLinearizar})
        b->setIconSize(QSize(32, 32));

    // Layout: the list and the sort criteria, the fields beside the variable
    // table, the items, the buttons.
    auto* top = new QHBoxLayout;
    top->addWidget(FieldLabel("Correlação", this));
    top->addWidget(m_wndCorrelacao, 1);
    top->addWidget(classificar);

    auto* fields = new QGridLayout;
    auto* coeficientes = new QHBoxLayout;
    coeficientes->addWidget(FieldLabel("Coeficientes:", this));
    coeficientes->addWidget(m_caption, 1);
    fields->addLayout(coeficientes, 0, 0, 1, 2);
    const std::pair<const char*, QWidget*> rows[] = {
        {"Determinação", m_editDeterminacao}, {"F. Calculado", m_editFCalculado},
        {"Durbin Watson", m_editDurbinWatson}, {"Desvio Padrão", m_editDesvioPadrao},
        {"Outliers (%)", m_editOutliers},     {"Dist. Resíduos", m_editDistResiduos}};
    // Row 0 already holds the caption. The six fields take rows 1 to 6 and leave r at 7, an empty
    // row whose stretch takes the spare height and keeps the fields together at the top.
    int r = 1;
    for (const auto& [label, field] : rows) {
        fields->addWidget(FieldLabel(label, this), r, 0);
        fields->addWidget(field, r, 1);
        ++r;
    }
    fields->setRowStretch(r, 1);

    auto* middle = new QHBoxLayout;
    middle->addLayout(fields, 0);
    middle->addWidget(m_listVariaveis, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnLinearizar);
    buttons->addStretch(1);
    buttons->addWidget(m_btnAplicar);
    buttons->addWidget(m_btnCancelar);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addWidget(m_listImoveis, 1);
    layout->addLayout(buttons);
    resize(840, 620);

    OnCtlColor();

    connect(m_wndCorrelacao, &QComboBox::currentIndexChanged, this, [this] { OnSelchangeCorrelacao(); });
    // The criteria listen to clicked, which setChecked does not emit, so Open can mark a criterion
    // without sorting the list.
    connect(m_radioRegressao, &QRadioButton::clicked, this, [this] { OnClassificarRegressao(); });
    connect(m_radioEstimativa, &QRadioButton::clicked, this, [this] { OnClassificarEstimativa(); });
    connect(m_radioFCalculado, &QRadioButton::clicked, this, [this] { OnClassificarFCalculado(); });
    connect(m_radioSignificancia, &QRadioButton::clicked, this, [this] { OnClassificarSignificancia(); });
    connect(m_btnAplicar, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnLinearizar, &QPushButton::clicked, this, [this] { OnLinearizar(); });
}

// Fills the dialog once, from the constructor. When refused it returns before any table is filled,
// with "&Aplicar" and "&Linearizar" disabled; exec and done then report Rejected.
void CResultados::Open()
{
    m_btnAplicar->setEnabled(false);
    if (!m_pDoc || !m_pModelo || !m_pDoc->CheckLinearResults()) {
        m_bRefused = true;
        return;
    }
    m_dTCritico = m_pDoc->GetCriticalT(4, m_nNdConsid, m_nNvConsid);

    const dadoVariaveis& v = m_pModelo->m_Variaveis;
    // Stops at the shortest of the count and the two vectors, so both can be indexed by i. A
    // missing name gives a row with empty text instead of no row, since ShowModelStatistics finds
    // the rows by position.
    for (int i = 0; i < m_nNv && i < v.Tipo.size() && i < v.Habilitada.size(); ++i) {
        // Text and disabled variables get no row. With variables 0, 1 and 2 of which 1 is text,
        // rows 0 and 1 stand for variables 0 and 2.
        if (IsTextCode(v.Tipo(i)) || v.Habilitada(i) == 0)
            continue;
        AddRow(*m_listVariaveis, i < static_cast<int>(v.Nome.size()) ? Text(v.Nome[static_cast<std::size_t>(i)]) : QString());
    }
    for (int i = 0; i < m_nNdProj; ++i)
        AddRow(*m_listImoveis, QString::number(i + 1));

    FillModelList(m_nNeSelec);
    // Called by hand, because the selection made by FillModelList is muted. With an empty list it
    // gets -1 and returns at once.
    ShowModelStatistics(HighlightedEquation());

    // The list stays in equation order, the search's own ranking, whatever
    // the criterion shown.
    g_nCriterio = m_pModelo->m_Opcoes.SeleMod ? 1 : 0;
    (g_nCriterio == 1 ? m_radioEstimativa : m_radioRegressao)->setChecked(true);
    m_btnAplicar->setEnabled(!m_equacoes.empty());
    UpdateLinearizar();
    m_wndCorrelacao->setFocus();
}

// Gives a pointer into the document's services, not a copy, so it is good only while the document
// lives. An empty std::function counts as no dialog.
const std::function<std::unique_ptr<QDialog>(CAmeldoDoc&, int, QWidget*)>* CResultados::LinearisationFactory() const
{
    if (!m_pDoc || !m_pDoc->Services().linearisationFactory)
        return nullptr;
    return &m_pDoc->Services().linearisationFactory;
}

// Called where the highlight or the list can change. Sorting does without it: a list that is not
// empty keeps an entry highlighted, so the answer stays the same.
void CResultados::UpdateLinearizar()
{
    // Every entry of the list is an equation of the linear regression.
    // The document's services open the linearisation dialog; without it
    // "&Linearizar" stays disabled.
    m_btnLinearizar->setEnabled(!m_bRefused && LinearisationFactory() && HighlightedEquation() >= 0);
}

void CResultados::FillModelList(int sel)
{
    // clear, the insertions and setCurrentIndex can each emit currentIndexChanged; unmuted, the
    // handler would read m_equacoes while it is only partly filled.
    m_bFilling = true;
    m_wndCorrelacao->clear();
    m_equacoes.clear();
    for (int i = 0; i < m_nNe; ++i) {
        const resumoEquacao entry = SummariseEquation(*m_pModelo, i, m_nNvConsid);
        // Numbers are shown from 1, so equation 0 reads 1. The formatted string is a temporary
        // that lives until the call ends, long enough because AddModelItem copies it into a
        // QString.
        AddModelItem(FormatPrintf(kModelMarkup, i + 1, entry.corrReg, entry.corrEst).c_str());
        m_equacoes.push_back(entry);
    }
    // In equation order the index in the list is the equation number, so sel can be used as it is.
    // With 5 equations, sel 3 highlights entry 3, while 5 or -1 falls back to 0; an empty list
    // takes -1.
    m_wndCorrelacao->setCurrentIndex(m_equacoes.empty() ? -1 : (sel >= 0 && sel < m_nNe ? sel : 0));
    m_bFilling = false;
}

void CResultados::AddModelItem(const wchar_t* markup)
{
    auto item = std::make_unique<CMarkupListItem>();
    item->SetMarkup(QString::fromWCharArray(markup));
    m_wndCorrelacao->AddItem(std::move(item));
}

void CResultados::SortModelList(int keepEq)
{
    SortModels(m_equacoes, g_nCriterio);
    m_bFilling = true;
    m_wndCorrelacao->clear();
    int sel = 0;
    for (std::size_t i = 0; i < m_equacoes.size(); ++i) {
        const resumoEquacao& e = m_equacoes[i];
        // The number comes from e.eq, not from i: equation 3 sorted to the top still reads 4.
        AddModelItem(FormatPrintf(kModelMarkup, e.eq + 1, e.corrReg, e.corrEst).c_str());
        // With the order 3, 0, 2 and keepEq 2, sel becomes 2. A keepEq of -1 matches nothing and
        // leaves the top entry.
        if (e.eq == keepEq && keepEq >= 0)
            sel = static_cast<int>(i);
    }
    m_wndCorrelacao->setCurrentIndex(m_equacoes.empty() ? -1 : sel);
    m_bFilling = false;
    if (!m_equacoes.empty())
        ShowModelStatistics(HighlightedEquation());
    m_wndCorrelacao->setFocus();
}

// After sorting, entry 0 may be equation 3; the lookup in m_equacoes gives 3, where the bare index
// would name the wrong one.
int CResultados::HighlightedEquation() const
{
    const int index = m_wndCorrelacao->currentIndex();
    if (index < 0 || index >= static_cast<int>(m_equacoes.size()))
        return -1;
    return m_equacoes[static_cast<std::size_t>(index)].eq;
}

void CResultados::ShowModelStatistics(int eq)
{
    if (!m_pModelo || eq < 0 || eq >= m_nNe)
        return;
    const EquationSummary s = BuildEquationSummary(*m_pModelo, eq, m_nNdConsid, m_nNvConsid);
    m_editDeterminacao->setText(Text(s.determinacao));
    m_editDurbinWatson->setPlainText(Text(s.durbinWatson));
    m_editFCalculado->setPlainText(Text(s.fCalculado));
    m_editDesvioPadrao->setPlainText(Text(s.desvioPadrao));
    m_editOutliers->setText(Text(s.outliers));
    m_editDistResiduos->setText(Text(s.distResiduos));
    for (const EquationSummary::VariableRow& row : s.variables) {
        // The summary addresses rows by position in the table Open filled; topLevelItem gives null
        // for a row that does not exist, which is passed over.
        QTreeWidgetItem* item = m_listVariaveis->topLevelItem(row.row);
        if (!item)
            continue;
        item->setText(1, Text(row.transformacao));
        item->setText(2, Text(row.elasticidade));
        item->setText(3, Text(row.tCalculado));
        item->setText(4, Text(row.significancia));
    }
    if (m_nNdProj > 0) {
        const std::vector<AppraisalRow> rows = BuildAppraisalRows(*m_pDados, eq, m_dTCritico);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            QTreeWidgetItem* item = m_listImoveis->topLevelItem(static_cast<int>(i));
            if (!item)
                continue;
            for (int c = 1; c < 8; ++c)
                item->setText(c, Text(rows[i][static_cast<std::size_t>(c)]));
        }
    }
    // "Imove" and long variable names were cut by the given widths.
    GrowTreeColumnsToText(*m_listVariaveis);
    GrowTreeColumnsToText(*m_listImoveis);
}

void CResultados::OnSelchangeCorrelacao()
{
    if (m_bFilling)
        return;
    const int eq = HighlightedEquation();
    if (eq >= 0)
        ShowModelStatistics(eq);
    UpdateLinearizar();
}

// The criterion is set first, since SortModelList reads it from g_nCriterio. With -1 no equation
// is kept, so the highlight moves to the first entry of the new order.
void CResultados::Classify(int criterion)
{
    g_nCriterio = criterion;
    SortModelList(-1);
}

// The numbers are the codes SortModels takes; 0 and 1 are also the ones Open picks from SeleMod.
void CResultados::OnClassificarRegressao() { Classify(0); }
void CResultados::OnClassificarEstimativa() { Classify(1); }
void CResultados::OnClassificarFCalculado() { Classify(2); }
void CResultados::OnClassificarSignificancia() { Classify(3); }

// The only place that sets m_nEscolhida, so ChosenEquation stays -1 after a cancel or a refusal.
void CResultados::OnOK()
{
    const int eq = HighlightedEquation();
    if (m_bRefused || eq < 0)
        return;
    m_nEscolhida = eq;
    // The base class's accept is named, because the override calls OnOK and would recurse without
    // end.
    QDialog::accept();
}

void CResultados::accept() { OnOK(); }

void CResultados::OnLinearizar()
{
    const int eq = HighlightedEquation();
    const auto* factory = LinearisationFactory();
    if (eq < 0 || !factory)
        return;
    // The linearisation dialog works on the highlighted equation; the
    // record's selection is the caller's to change ("&Aplicar" here).
    std::unique_ptr<QDialog> dialog = (*factory)(*m_pDoc, eq, this);
    if (dialog && Prompt().RunDialog(*dialog) == QDialog::Accepted) {
        // The record may hold new correlations now, so each entry is summarised again. This also
        // returns the list to equation order, which is what lets eq serve as its index.
        FillModelList(eq);
        ShowModelStatistics(HighlightedEquation());
        UpdateLinearizar();
    }
    m_wndCorrelacao->setFocus();
}

void CResultados::OnCtlColor()
{
    for (QWidget* field : std::initializer_list<QWidget*>{m_editFCalculado, m_editDurbinWatson, m_editDesvioPadrao,
                                                          m_editOutliers, m_editDistResiduos, m_editDeterminacao}) {
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, palette.color(QPalette::WindowText));
        field->setPalette(palette);
    }
}

int CResultados::exec()
{
    if (m_bRefused) {
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void CResultados::done(int result)
{
    // accept, reject and closing the window end here, so a refused dialog cannot report another
    // result even when it is shown without exec.
    QDialog::done(m_bRefused ? QDialog::Rejected : result);
}
