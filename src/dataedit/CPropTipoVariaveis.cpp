/*
 * Edits the classification, description, decimals and distribution of the sheet's variables
 * through a tree with a numeric and a text group, plus side controls for the current row.
 * PreencherLista turns the entries of m_Variaveis into CIconListProp rows; edits collect in those
 * rows, marked by m_bAlterada, until Gravar writes the marked ones back. GuardarEdicoes has to run
 * before Gravar, or a description or decimals value still being typed would not reach the table.
 * m_nGeracaoLista ties the list to the table it was built from, and m_bPreenchendo silences the
 * tree's handlers while the code itself changes the tree.
 */
#include "dataedit/CPropTipoVariaveis.h"

#include "dataedit/CIconListProp.h"
#include "dataedit/CPropModelSheet.h"
#include "dataedit/CortarNomes.h"
#include "dataedit/IconKindDelegate.h"
#include "kit/VariableIcons.h"
#include "shell/StringTable.h"
#include "shell/UserPrompt.h"
#include "core/model/VariableKind.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// String table ids: kMsgVoltar is the question OnWizardBack asks, the others are the labels and
// captions read in OnInitDialog.
constexpr quint16 kMsgVoltar = 213;
constexpr quint16 kTiposNumericos = 246;
constexpr quint16 kColTipo = 248;
constexpr quint16 kCatNumericas = 295;
constexpr quint16 kCatTextoTipos = 317;
constexpr quint16 kTiposTexto = 319;
constexpr quint16 kColVariavel = 353;

// Icons 0 to 7: OnInitDialog gives 0 to 6 to the numeric kinds and 7 to the text kind, so the
// count has to cover the highest index used there.
constexpr int kNumImagens = 8;

}  // namespace

CPropTipoVariaveis::CPropTipoVariaveis(QWidget* parent)
    : ModelSheetPage(parent), m_spinDecimais(new QSpinBox(this)),
      m_btnContinua(new QRadioButton(QStringLiteral("Contínua"), this)),
      m_btnDiscreta(new QRadioButton(QStringLiteral("Discreta"), this)),
      m_edtDescricao(new QPlainTextEdit(this)), m_wndPropList(new QTreeWidget(this))
{
    setWindowTitle(QStringLiteral("Análise preliminar das variáveis"));
    m_wndPropList->setObjectName(QStringLiteral("variaveis"));
    m_wndPropList->setColumnCount(2);
    m_wndPropList->setRootIsDecorated(true);
    m_wndPropList->setUniformRowHeights(true);
    m_wndPropList->setEditTriggers(QAbstractItemView::CurrentChanged |
                                   QAbstractItemView::SelectedClicked |
                                   QAbstractItemView::DoubleClicked);
    m_wndPropList->header()->setSectionResizeMode(QHeaderView::Stretch);

    m_edtDescricao->setObjectName(QStringLiteral("descricao"));
    m_edtDescricao->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_edtDescricao->setWordWrapMode(QTextOption::WordWrap);
    // QPlainTextEdit has no editing-finished signal, so the end of an edit is recognised by its
    // focus loss in eventFilter.
    m_edtDescricao->installEventFilter(this);

    m_spinDecimais->setObjectName(QStringLiteral("decimais"));
    m_spinDecimais->setRange(0, 9);
    m_spinDecimais->setAlignment(Qt::AlignCenter);
    // The spin box's inner line edit; one character is enough for the range 0 to 9.
    m_edtDecimais = m_spinDecimais->findChild<QLineEdit*>();
    if (m_edtDecimais)
        m_edtDecimais->setMaxLength(1);

    m_btnContinua->setObjectName(QStringLiteral("continua"));
    m_btnDiscreta->setObjectName(QStringLiteral("discreta"));
    // The group makes the two buttons exclusive, so checking one unchecks the other.
    auto* radios = new QButtonGroup(this);
    radios->addButton(m_btnDiscreta);
    radios->addButton(m_btnContinua);

    auto* distribuicao = new QGroupBox(QStringLiteral("Distribuição dos Dados"), this);
    auto* radiosLayout = new QVBoxLayout(distribuicao);
    radiosLayout->addWidget(m_btnDiscreta);
    radiosLayout->addWidget(m_btnContinua);

    auto* decimais = new QHBoxLayout;
    decimais->addWidget(new QLabel(QStringLiteral("Casas Decimais"), this));
    decimais->addWidget(m_spinDecimais);
    decimais->addStretch(1);

    auto* lado = new QVBoxLayout;
    lado->addWidget(new QLabel(QStringLiteral("Descrição das variáveis"), this));
    lado->addWidget(m_edtDescricao, 1);
    lado->addWidget(distribuicao);
    lado->addLayout(decimais);

    auto* row = new QHBoxLayout(this);
    row->addWidget(m_wndPropList, 3);
    row->addLayout(lado, 2);

    connect(m_wndPropList, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
                if (m_bPreenchendo)
                    return;
                // The order matters: the side controls still hold the row being left, and its
                // edits must be saved before OnPropriedadeAlterada overwrites them with the new
                // row.
                GuardarEdicoes();
                OnPropriedadeAlterada(current);
            });
    connect(m_wndPropList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // The type test precedes the cast because the group headers are plain tree items. Only
        // column 1 of a row already marked as altered passes, so other repaints are not taken for
        // edits.
        auto* prop = item && item->type() == CIconListProp::kType ? static_cast<CIconListProp*>(item) : nullptr;
        if (m_bPreenchendo || !prop || column != 1 || !prop->m_bAlterada)
            return;
        Alterada(prop);
        // The side controls are reloaded only if the changed row is the one they show.
        if (prop == m_wndPropList->currentItem())
            OnPropriedadeAlterada(prop);
    });
    connect(m_spinDecimais, &QSpinBox::editingFinished, this, &CPropTipoVariaveis::OnKillFocusDecimais);
    connect(m_btnContinua, &QRadioButton::clicked, this, &CPropTipoVariaveis::OnContinua);
    connect(m_btnDiscreta, &QRadioButton::clicked, this, &CPropTipoVariaveis::OnDiscreta);
}

CPropTipoVariaveis::~CPropTipoVariaveis() = default;

bool CPropTipoVariaveis::OnInitDialog()
{
    // Loads the labels and icons and hands them to the delegate of the type column. It has to run
    // before PreencherLista, which takes the group captions from here.
    m_lstClassNumerica = CortarNomes(StringTable::Get(kTiposNumericos));
    m_lstClassTexto = CortarNomes(StringTable::Get(kTiposTexto));
    m_strCatNumericas = StringTable::Get(kCatNumericas);
    m_strCatTexto = StringTable::Get(kCatTextoTipos);
    m_strColTipo = StringTable::Get(kColTipo);
    m_strColVariavel = StringTable::Get(kColVariavel);
    m_wndPropList->setHeaderLabels({m_strColVariavel, m_strColTipo});

    // Parallel lists: position i pairs a label index with an icon index. The numeric kinds use
    // label i with icon i, while the single text kind pairs label 0 with icon 7.
    m_vIconesNumericas = {0, 1, 2, 3, 4, 5, 6};
    m_vIconesTexto = {7};
    m_vRotulosNumericas = {0, 1, 2, 3, 4, 5, 6};
    m_vRotulosTexto = {0};
    // The images must be loaded before the lambda below runs, since it indexes m_imgTipos.
    m_imgTipos.clear();
    for (int i = 0; i < kNumImagens; ++i)
        m_imgTipos.push_back(VariableIcon(i));

    auto kinds = [this](const QStringList& nomes, const std::vector<int>& rotulos,
                        const std::vector<int>& icones) {
        IconKindDelegate::Kinds k;
        for (size_t i = 0; i < rotulos.size() && i < icones.size(); ++i) {
            const int rotulo = rotulos[i];
            // A label missing from the string table becomes an empty name instead of being
            // skipped, so names and icons keep the same positions.
            k.nomes << (rotulo < nomes.size() ? nomes[rotulo] : QString());
            k.icones.push_back(m_imgTipos[static_cast<size_t>(icones[i])]);
        }
        return k;
    };
    auto* delegate = new IconKindDelegate(
        kinds(m_lstClassNumerica, m_vRotulosNumericas, m_vIconesNumericas),
        kinds(m_lstClassTexto, m_vRotulosTexto, m_vIconesTexto), m_wndPropList);
    m_wndPropList->setItemDelegateForColumn(1, delegate);
    m_wndPropList->setFocus();
    return true;
}

bool CPropTipoVariaveis::OnSetActive()
{
    // In the wizard the previous page may have rebuilt the table on every
    // pass; in the properties look only a rebuild by the names page makes
    // the list stale, and a stale list would write to the wrong variables.
    if (IsWizard() || !m_pGrupoNumericas || !m_pGrupoTexto ||
        (m_pSheet && m_nGeracaoLista != m_pSheet->m_nGeracaoVariaveis)) {
        LimparLista();
        PreencherLista();
    }
    return true;
}

bool CPropTipoVariaveis::OnKillActive()
{
    // First the side controls into the row, then the rows into the table; the other way round,
    // Gravar would miss the last edit.
    GuardarEdicoes();
    Gravar();
    return true;
}

void CPropTipoVariaveis::LimparLista()
{
    // Clearing the tree moves the current item and would fire the handlers on rows that are being
    // deleted.
    m_bPreenchendo = true;
    // clear() deletes the rows, which the tree owns. The vectors and the group pointers only refer
    // to them, so they are emptied along with it.
    m_pMostrada = nullptr;
    m_wndPropList->clear();
    m_vPropsNumericas.clear();
    m_vPropsTexto.clear();
    m_pGrupoNumericas = nullptr;
    m_pGrupoTexto = nullptr;
    m_bPreenchendo = false;
}

void CPropTipoVariaveis::PreencherLista()
{
    // Without a sheet the group pointers stay null, and OnSetActive tries again on its next call.
    if (!m_pSheet)
        return;
    const dadoVariaveis& v = m_pSheet->m_Variaveis;
    m_bPreenchendo = true;
    auto grupo = [](const QString& caption) {
        auto* item = new QTreeWidgetItem(QStringList{caption});
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        QFont font = item->font(0);
        font.setBold(true);
        item->setFont(0, font);
        return item;
    };
    m_pGrupoNumericas = grupo(m_strCatNumericas);
    m_pGrupoTexto = grupo(m_strCatTexto);

    const auto n = static_cast<Eigen::Index>(v.Nome.size());
    for (Eigen::Index i = 0; i < n; ++i) {
        const auto k = static_cast<size_t>(i);
        // A variable without a type entry counts as numeric. Gravar applies the same rule, and the
        // two must agree or its walk through the rows goes out of step.
        const bool numerica = i >= v.Tipo.size() || !IsTextCode(v.Tipo(i));
        const QString nome = QString::fromStdWString(v.Nome[k]);
        const QString descricao = k < v.Descricao.size() ? QString::fromStdWString(v.Descricao[k]) : QString();
        // The columns may be shorter than the name list; a missing entry reads as 0.
        auto at = [i](const Eigen::VectorXi& c) { return i < c.size() ? c(i) : 0; };
        // The table counts classifications from 1 and the row's selection from 0: a stored 3
        // becomes selection 2, and Gravar adds the 1 back. Text rows have a single kind, selection
        // 0. The row also carries its table index i, which Gravar checks.
        auto* prop = new CIconListProp(nome, numerica ? at(v.Classificacao) - 1 : 0, descricao,
                                       static_cast<int>(i), numerica);
        if (numerica) {
            prop->m_nDecimais = at(v.Decimais);
            prop->m_bContinua = at(v.Continua);
            m_pGrupoNumericas->addChild(prop);
            m_vPropsNumericas.push_back(prop);
        } else {
            prop->m_nDecimais = 0;
            m_pGrupoTexto->addChild(prop);
            m_vPropsTexto.push_back(prop);
        }
    }
    // Spanning and expanding take effect only for items already in a tree, so both groups are
    // added before the loop below.
    m_wndPropList->addTopLevelItem(m_pGrupoNumericas);
    m_wndPropList->addTopLevelItem(m_pGrupoTexto);
    for (QTreeWidgetItem* g : {m_pGrupoNumericas, m_pGrupoTexto}) {
        g->setFirstColumnSpanned(true);
        g->setExpanded(true);
    }
    // Records which table the rows describe; Gravar writes nothing once the sheet's number has
    // moved on.
    m_nGeracaoLista = m_pSheet->m_nGeracaoVariaveis;
    m_bPreenchendo = false;

    // The first numeric variable is shown, else the first text variable; with no variables at all
    // the numeric header becomes current, which disables the side controls.
    CIconListProp* primeira = !m_vPropsNumericas.empty() ? m_vPropsNumericas.front()
                              : !m_vPropsTexto.empty()   ? m_vPropsTexto.front()
                                                         : nullptr;
    if (primeira)
        TornarAtual(primeira);
    else
        TornarAtual(m_pGrupoNumericas);
    m_wndPropList->setFocus();
}

// The current variable row, or null when a group header or nothing is current.
CIconListProp* CPropTipoVariaveis::Atual() const
{
    QTreeWidgetItem* item = m_wndPropList->currentItem();
    return item && item->type() == CIconListProp::kType ? static_cast<CIconListProp*>(item) : nullptr;
}

// Makes the row current with the selection handler silenced, then loads it once by hand. Pending
// edits are not saved here, so callers save or discard them first.
void CPropTipoVariaveis::TornarAtual(QTreeWidgetItem* item)
{
    // The row shown is set anew even when it is current already, so that
    // the side controls never show a row that was replaced.
    m_bPreenchendo = true;
    m_wndPropList->setCurrentItem(item, 0);
    m_bPreenchendo = false;
    OnPropriedadeAlterada(item);
}

void CPropTipoVariaveis::OnPropriedadeAlterada(QTreeWidgetItem* item)
{
    if (!item || (m_vPropsNumericas.empty() && m_vPropsTexto.empty() && item != m_pGrupoNumericas &&
                  item != m_pGrupoTexto))
        return;
    auto* prop = item->type() == CIconListProp::kType ? static_cast<CIconListProp*>(item) : nullptr;
    // Remembers whose values the side controls hold. GuardarEdicoes relies on this instead of the
    // current item, which has already moved when the selection handler runs.
    m_pMostrada = prop;
    if (!prop) {
        // A group header has nothing to edit: the controls are disabled, and the cleared
        // description must not count as an edit.
        for (QWidget* w : std::initializer_list<QWidget*>{m_spinDecimais, m_edtDescricao, m_btnContinua,
                                                          m_btnDiscreta})
            w->setEnabled(false);
        m_edtDescricao->clear();
        m_edtDescricao->document()->setModified(false);
        return;
    }
    m_edtDescricao->setEnabled(true);
    m_edtDescricao->setPlainText(prop->GetDescription());
    // Loading is not editing; from here the flag reports only what is typed.
    m_edtDescricao->document()->setModified(false);
    const bool numerica = prop->m_bNumerica;
    for (QWidget* w : std::initializer_list<QWidget*>{m_spinDecimais, m_btnContinua, m_btnDiscreta})
        w->setEnabled(numerica);
    // Text variables have neither decimals nor distribution. Their disabled controls keep showing
    // the values of the last numeric row.
    if (numerica) {
        m_nDecimais = prop->m_nDecimais;
        m_nContinua = prop->m_bContinua;
    }
    Mostrar(prop);
    if (prop->m_bAlterada)
        SetModified(true);
}

void CPropTipoVariaveis::Mostrar(CIconListProp* /*prop*/)
{
    // Only the spin box is blocked. The radio buttons are connected through clicked, which
    // setChecked does not emit.
    const QSignalBlocker blocker(m_spinDecimais);
    m_spinDecimais->setValue(m_nDecimais);
    // Read back from the control because it clamps to 0 to 9: a stored 12 shows as 9, and
    // comparing with 9 keeps GuardarEdicoes from taking the clamping for an edit.
    m_nDecimaisMostrado = m_spinDecimais->value();
    m_btnContinua->setChecked(m_nContinua == 1);
    m_btnDiscreta->setChecked(m_nContinua != 1);
}

void CPropTipoVariaveis::Redesenhar(CIconListProp* prop)
{
    // Drawing the row again reports it changed: not a change of the user's.
    const QScopedValueRollback<bool> guard(m_bPreenchendo, true);
    prop->Redesenhar();
}

// The common end of an edit: the mark makes Gravar write the row, and the page becomes modified.
// The mark is set before the redraw so that the row is drawn as altered.
void CPropTipoVariaveis::Alterada(CIconListProp* prop)
{
    prop->m_bAlterada = true;
    Redesenhar(prop);
    SetModified(true);
}

void CPropTipoVariaveis::OnKillFocusDescricao()
{
    CIconListProp* prop = Atual();
    // Nothing is taken over unless the text was edited and the controls still belong to the
    // current row; otherwise one variable's text could land in another.
    if (!m_edtDescricao->document()->isModified() || !prop || prop != m_pMostrada)
        return;
    prop->SetDescription(m_edtDescricao->toPlainText());
    m_edtDescricao->document()->setModified(false);
    Alterada(prop);
}

void CPropTipoVariaveis::OnKillFocusDecimais()
{
    m_nDecimais = m_spinDecimais->value();
    CIconListProp* prop = Atual();
    if (!prop || prop != m_pMostrada)
        return;
    prop->m_nDecimais = prop->m_bNumerica ? m_nDecimais : 0;
    // Brought up to date so that GuardarEdicoes does not store the same value a second time.
    m_nDecimaisMostrado = m_nDecimais;
    Alterada(prop);
}

void CPropTipoVariaveis::OnContinua()
{
    CIconListProp* prop = Atual();
    // Group headers and text rows have no distribution to set.
    if (!prop || !prop->m_bNumerica)
        return;
    prop->m_bContinua = 1;
    m_nContinua = 1;
    Alterada(prop);
}

void CPropTipoVariaveis::OnDiscreta()
{
    CIconListProp* prop = Atual();
    if (!prop || !prop->m_bNumerica)
        return;
    prop->m_bContinua = 0;
    m_nContinua = 0;
    Alterada(prop);
}

bool CPropTipoVariaveis::eventFilter(QObject* watched, QEvent* event)
{
    // Saves the description on focus loss and still passes the event on, so the edit box handles
    // it as usual.
    if (watched == m_edtDescricao && event->type() == QEvent::FocusOut)
        OnKillFocusDescricao();
    return ModelSheetPage::eventFilter(watched, event);
}

// Takes over edits that no focus loss has delivered yet, for instance when the page is left from
// the keyboard. It does nothing when no row is shown, which OnWizardBack uses to discard edits.
void CPropTipoVariaveis::GuardarEdicoes()
{
    CIconListProp* prop = m_pMostrada;
    if (!prop)
        return;
    if (m_edtDescricao->document()->isModified()) {
        prop->SetDescription(m_edtDescricao->toPlainText());
        m_edtDescricao->document()->setModified(false);
        Alterada(prop);
    }
    // Compares with the value shown rather than the row's own, so only a change made in the
    // control counts.
    if (prop->m_bNumerica && m_spinDecimais->value() != m_nDecimaisMostrado) {
        m_nDecimais = m_spinDecimais->value();
        m_nDecimaisMostrado = m_nDecimais;
        prop->m_nDecimais = m_nDecimais;
        Alterada(prop);
    }
}

void CPropTipoVariaveis::Gravar()
{
    if (!m_pSheet)
        return;
    dadoVariaveis& v = m_pSheet->m_Variaveis;
    // A list built from another table than the sheet's would match rows to
    // the wrong variables; the page rebuilds before it is shown, and writes
    // nothing here.
    if (m_nGeracaoLista != m_pSheet->m_nGeracaoVariaveis)
        return;
    // Each group keeps its own position while the table is walked in order. With the types
    // numeric, text, numeric, the numeric rows are 0 and 2 and the text row is 1, so k = 2 takes
    // the second numeric row.
    size_t numerica = 0;
    size_t texto = 0;
    const auto n = static_cast<Eigen::Index>(v.Nome.size());
    for (Eigen::Index k = 0; k < n; ++k) {
        const bool eTexto = k < v.Tipo.size() && IsTextCode(v.Tipo(k));
        std::vector<CIconListProp*>& props = eTexto ? m_vPropsTexto : m_vPropsNumericas;
        size_t& proxima = eTexto ? texto : numerica;
        if (proxima >= props.size())
            continue;
        // The position advances even for a row that is then skipped, which keeps the rows in step
        // with the table. The index stored in the row is checked as a second guard.
        CIconListProp* prop = props[proxima++];
        if (!prop->m_bAlterada || prop->GetData() != k)
            continue;
        const auto i = static_cast<size_t>(k);
        // Columns shorter than the name list are not extended; a value without a place in the
        // table is left out.
        if (i < v.Descricao.size())
            v.Descricao[i] = prop->GetDescription().toStdWString();
        if (!eTexto) {
            if (k < v.Classificacao.size())
                v.Classificacao(k) = prop->m_nSelecao + 1;
            if (k < v.Decimais.size())
                v.Decimais(k) = prop->m_nDecimais;
            if (k < v.Continua.size())
                v.Continua(k) = prop->m_bContinua;
        }
        // The mark is cleared once the values are in the table, so a second call does not write
        // them again.
        prop->m_bAlterada = false;
        Redesenhar(prop);
    }
}

bool CPropTipoVariaveis::OnApply()
{
    GuardarEdicoes();
    Gravar();
    CIconListProp* primeira = !m_vPropsNumericas.empty() ? m_vPropsNumericas.front()
                              : !m_vPropsTexto.empty()   ? m_vPropsTexto.front()
                                                         : nullptr;
    // Returns to the first row only after saving, because TornarAtual reloads the side controls.
    if (primeira)
        TornarAtual(primeira);
    // Comes last, because showing a row that is still marked as altered sets the modified flag
    // again.
    SetModified(false);
    return true;
}

int CPropTipoVariaveis::OnWizardNext()
{
    OnApply();
    return 0;
}

int CPropTipoVariaveis::OnWizardBack()
{
    // Any answer other than Ok returns -1 before anything is touched, so the edits survive.
    if (Prompt().Message(StringTable::Get(kMsgVoltar), UserPrompt::Icon::Question,
                         UserPrompt::Buttons::OkCancel) != UserPrompt::Answer::Ok)
        return -1;
    // What the user was warned about: the entries are dropped, not
    // written behind the warning when the page is left.
    for (auto* list : {&m_vPropsNumericas, &m_vPropsTexto})
        for (CIconListProp* prop : *list)
            prop->m_bAlterada = false;
    // With no row shown, GuardarEdicoes returns at once and cannot mark a row again from the side
    // controls; with the marks cleared above, Gravar then has nothing to write.
    m_pMostrada = nullptr;
    SetModified(false);
    return 0;
}
