/*
 * Lets the user type a formula and adds its result to the model as a new variable. The document
 * has to be set before OnInitDialog, which builds the alias table that every later apply checks
 * the formula against. The button and Enter both lead to OnOK, which runs Apply and catches
 * running out of memory. Apply passes through a chain of checks and questions, each of which can
 * stop it with the dialog still open. Only after the append does it save the document, refresh the
 * panes and close.
 */
#include "formulas/COperarVarDlg.h"

#include "document/CAmeldoDoc.h"
#include "document/WindowFactory.h"
#include "core/formulas/ComputedVariable.h"
#include "core/formulas/FormulaParts.h"
#include "formulas/FormulaStringIds.h"
#include "kit/PropertyGrid.h"
#include "core/model/ModelChecks.h"
#include "kit/PropertyGridItem.h"
#include "shell/CAmeldoOptions.h"
#include "shell/CommandIds.h"
#include "shell/StringTable.h"
#include "shell/TraceLog.h"
#include "shell/UserPrompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <new>

namespace {

// These two constants belong together: 13 counts the characters before " = ", so a change to the
// text needs a new count, or the preset selection would cut the name or take in the equals sign.
const QString kFormulaInicial = QStringLiteral("Nova variável = ");
constexpr int kNomeInicial = 13; // "Nova variável", replaced by a name typed at once

void Show(const std::wstring& text, UserPrompt::Icon icon)
{
    Prompt().Message(QString::fromStdWString(text), icon, UserPrompt::Buttons::Ok);
}

} // namespace

// Builds the widgets only and reads no document. The dialog, as Qt parent, owns them, so the raw
// member pointers are never deleted by hand.
COperarVarDlg::COperarVarDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Operar Variáveis"));
    resize(480, 420);

    auto* label = new QLabel(QStringLiteral("Informe abaixo a operação que deseja efetuar:"), this);
    m_editFormula = new QLineEdit(this);
    m_editFormula->setMaxLength(kMaxFormulaLength);
    label->setBuddy(m_editFormula);

    m_wndGrid = new PropertyGrid(this);
    m_wndGrid->ShowHelp(false);
    m_wndGrid->ShowToolBar(true);

    m_btnAplicar = new QPushButton(QStringLiteral("Aplicar"), this);
    m_btnAplicar->setDefault(true);
    m_btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    // An auto-default button becomes the default one when it gets the focus. Switched off here, so
    // that Enter still means "Aplicar" when the focus is on "Cancelar".
    m_btnCancelar->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnAplicar);
    buttons->addWidget(m_btnCancelar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_editFormula);
    layout->addWidget(m_wndGrid, 1);
    layout->addLayout(buttons);

    connect(m_btnAplicar, &QPushButton::clicked, this, &COperarVarDlg::OnOK);
    connect(m_btnCancelar, &QPushButton::clicked, this, &COperarVarDlg::OnCancel);
}

COperarVarDlg::~COperarVarDlg() = default;

// Nothing here empties the grid first, so this is meant to run once per dialog. Without a document
// the alias table stays empty and the dialog still opens.
void COperarVarDlg::OnInitDialog()
{
    if (m_pDoc != nullptr) {
        try {
            m_aliasTable = MakeAliasTable(m_pDoc->m_Modelo);
        } catch (const std::exception& e) {
            // A table shorter than its count: no alias, so every apply that
            // names a variable is refused.
            if (g_bTraceLog)
                TraceLog(std::string("COperarVarDlg: tabela de variáveis inconsistente: ") + e.what());
            m_aliasTable.clear();
        }
    }
    PropertyGridItem* category = m_wndGrid->AddCategory(StringTable::Get(kIdsVariaveisNumericas));
    m_lstAliases.clear();
    for (const VarAliasEntry& entry : m_aliasTable) {
        auto item = std::make_unique<PropertyGridItem>(QString::fromStdWString(entry.name));
        item->SetValue(QString::fromStdWString(entry.alias));
        item->SetData(entry.position);
        // The alias is what the formula must use to name the variable, so the grid shows it but
        // does not let it be edited.
        item->SetReadOnly(true);
        m_wndGrid->AddChildItem(category, std::move(item));
        m_lstAliases.insert(m_lstAliases.begin(), entry.alias);
    }
    m_wndGrid->Expand(category);

    m_strFormula = kFormulaInicial;
    m_editFormula->setText(m_strFormula);
    // Has to follow setText, which drops any selection. The first key typed then replaces the name
    // and leaves " = " in place.
    m_editFormula->setSelection(0, kNomeInicial);
    m_editFormula->setFocus();
}

bool COperarVarDlg::CloseDataOperationWindow(CAmeldoDoc& doc)
{
    if (!doc.IsWindowOpen(WindowKind::OperarDados))
        return true;
    // Its own close handling decides about its edits; what it commits on
    // closing is part of the data the formula reads.
    const QPointer<QWidget> window = doc.WindowMember(WindowKind::OperarDados);
    window->close();
    // The document is asked again, since the window's own handling may have refused to close.
    if (!doc.IsWindowOpen(WindowKind::OperarDados))
        return true;
    Prompt().Message(StringTable::Get(kIdsFormulaFecheOperacao), UserPrompt::Icon::Information,
                     UserPrompt::Buttons::Ok);
    return false;
}

void COperarVarDlg::OnOK()
{
    // A slot must not let an exception reach the event loop. Up to the
    // append nothing has changed; the append itself reports its own failure.
    try {
        Apply();
    } catch (const std::bad_alloc&) {
        Show(kVariavelSemMemoria, UserPrompt::Icon::Error);
    }
}

// Nothing in the model is changed until AppendComputedVariable, so each return before it can
// simply leave the dialog open for another try. The steps depend on their order: the data window
// must be closed before the data is read, and the formula accepted before it is evaluated.
void COperarVarDlg::Apply()
{
    if (m_pDoc == nullptr)
        return;
    CAmeldoDoc& doc = *m_pDoc;
    if (!CloseDataOperationWindow(doc))
        return;

    m_strFormula = m_editFormula->text();
    // The text is read again at every apply, so a corrected formula is split and checked from the
    // start.
    const std::optional<FormulaParts> parts = SplitFormula(m_strFormula.toStdWString());
    if (!parts) {
        Show(L"Expressão matemática incorreta!", UserPrompt::Icon::None);
        return;
    }

    const FormulaCheck check = m_engine.Check(parts->expression, m_aliasTable);
    m_lstUsedNames = check.usedNames;
    // Messages are shown whatever the verdict, which is why Accepted is asked only afterwards.
    // Only the first message of a parser error carries the information icon.
    for (std::size_t k = 0; k < check.messages.size(); ++k) {
        const bool parser = k == 0 && check.status == FormulaCheck::Status::ParserError;
        Show(check.messages[k], parser ? UserPrompt::Icon::Information : UserPrompt::Icon::None);
    }
    if (!check.Accepted())
        return;

    // The shape of model and data is checked before Evaluate reads the columns.
    if (!ModelChecks::Data(doc.m_Modelo, doc.m_Dados).Ok()) {
        Prompt().Message(StringTable::Get(kIdsFormulaDadosInconsistentes), UserPrompt::Icon::Error,
                         UserPrompt::Buttons::Ok);
        return;
    }
    Eigen::VectorXd values;
    try {
        // Takes the check instead of the text, so it must be the one made from this same formula.
        values = m_engine.Evaluate(doc.m_Dados, check);
    } catch (const std::bad_alloc&) {
        // Passed on to OnOK, which reports the lack of memory; without this clause the catch-all
        // below would call it inconsistent data.
        throw;
    } catch (...) {
        Show(kVariavelDadosInconsistentes, UserPrompt::Icon::Error);
        return;
    }

    // Stored as they come they would show "Erro" in every view and report:
    // the user decides with the count in front of them.
    if (const Eigen::Index naoNumeros = CountNotNumbers(values); naoNumeros > 0) {
        // QString::arg fills the lowest-numbered marker first, so the count of bad values must
        // come before the total.
        const QString pergunta = QString::fromStdWString(kResultadoNaoNumerico)
                                     .arg(naoNumeros)
                                     .arg(values.size());
        // Only an explicit yes goes on; any other answer leaves the model unchanged.
        if (Prompt().Message(pergunta, UserPrompt::Icon::Question, UserPrompt::Buttons::YesNo)
            != UserPrompt::Answer::Yes)
            return;
    }

    // The new variable changes the tables' shape: fitted regressions go.
    const dadoModelo& modelo = doc.m_Modelo;
    // Asked only when a linear or nonlinear fit exists to be lost, and before the append, which is
    // the first step that cannot be declined afterwards.
    if ((modelo.m_RL.Calculado != 0 || modelo.m_RNL.Calculado != 0)
        && Prompt().Message(StringTable::Get(kIdsFormulaApagaResultados), UserPrompt::Icon::Question,
                            UserPrompt::Buttons::YesNo)
               != UserPrompt::Answer::Yes)
        return;

    // Failure comes back in the result, with a message to show, and keeps the dialog open.
    const AppendResult appended = AppendComputedVariable(doc.m_Modelo, doc.m_Dados, parts->name,
                                                         parts->expression, values, theOptions.m_nEquacoes);
    if (!appended.ok) {
        Show(appended.message, UserPrompt::Icon::Error);
        return;
    }
    ++m_nNvNum;

    // A failed save has shown its own message and leaves the document modified.
    doc.SetModifiedFlag(true);
    doc.OnSaveDocument(doc.GetPathName());
    ShellHooks& shell = *doc.Services().shell;
    // Sent after the append so that the panes read the model with its new variable, and also when
    // the save has failed, since the variable is in memory either way.
    shell.sendCommand(ID_PAINEL_DADOS_ATUALIZAR);
    shell.sendCommand(ID_PAINEL_PLANILHA_ATUALIZAR);
    shell.sendCommand(ID_PAINEL_RESULTADOS_ATUALIZAR);
    // The base version is named on purpose: this class's accept() calls OnOK and would run the
    // whole apply again instead of closing.
    QDialog::accept();
}

void COperarVarDlg::OnCancel()
{
    // Qualified for the same reason: the overridden reject() calls OnCancel, so an unqualified
    // call would recurse without end.
    QDialog::reject();
}

// Qt's own ways of accepting a dialog also come through here, so none of them closes it without a
// successful apply.
void COperarVarDlg::accept()
{
    OnOK();
}

// Esc and the window's close button reach this through QDialog, and so act like "Cancelar".
void COperarVarDlg::reject()
{
    OnCancel();
}

// The caller owns the dialog, which has no parent. It keeps a pointer to the document, so the
// document must outlive it. SetDocument comes first because OnInitDialog reads the model through
// that pointer.
std::unique_ptr<QDialog> CreateFormulaDialog(CAmeldoDoc& document)
{
    auto dialog = std::make_unique<COperarVarDlg>();
    dialog->SetDocument(&document);
    dialog->OnInitDialog();
    return dialog;
}
