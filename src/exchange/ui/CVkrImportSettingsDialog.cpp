/*
 * Shows what a model file's header says and lets the user confirm or cancel its import. Either
 * header type is reduced to one HeaderView, from which Fill sets the two number fields and builds
 * the property grid. For a locked model the values stay unrevealed and the import button disabled
 * until the password command arrives through OnCommand, which calls Reveal. The enabled state of
 * that button is the only record of the lock. One of the header setters has to run before the
 * dialog is shown.
 */
#include "exchange/ui/CVkrImportSettingsDialog.h"

#include "exchange/Quidel5Header.h"
#include "exchange/VelkorHeader.h"
#include "kit/CProperty_Number.h"
#include "kit/CProperty_Password.h"
#include "kit/CProperty_String.h"
#include "kit/PropertyGrid.h"
#include "shell/CommandIds.h"
#include "shell/UserPrompt.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Locking needs both a non-zero Protegido and this kind; a protected model of another kind opens
// without asking.
constexpr int kPasswordKindLocked = 2; // the model is not opened without its password

// Reveal finds its items by comparing captions with these constants, so Fill must build the items
// from the same ones.
const QString kModelo = QStringLiteral("Modelo");
const QString kVariaveis = QStringLiteral("Variáveis");
const QString kAutor = QStringLiteral("Autor");
const QString kDataCriacao = QStringLiteral("Data de criação");
const QString kNumeroVariaveis = QStringLiteral("Número de variáveis");

QString Wide(const std::wstring& text)
{
    return QString::fromStdWString(text);
}

} // namespace

CVkrImportSettingsDialog::CVkrImportSettingsDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Importar modelo do Velkor Windows"));
    setSizeGripEnabled(true);

    auto* firstLabel = new QLabel(QStringLiteral("Selecionar dados a partir de:"), this);
    m_primeiroDado = new QLineEdit(this);
    m_primeiroDado->setObjectName(QStringLiteral("primeiroDado"));
    // The validator limits typing, but an empty field or a lone minus sign can still be there when
    // the button is clicked, so accept parses the text again.
    m_primeiroDado->setValidator(new QIntValidator(m_primeiroDado));
    firstLabel->setBuddy(m_primeiroDado);
    auto* countLabel = new QLabel(QStringLiteral("Quantidade de dados:"), this);
    m_quantidadeDados = new QLineEdit(this);
    m_quantidadeDados->setObjectName(QStringLiteral("quantidadeDados"));
    m_quantidadeDados->setValidator(new QIntValidator(m_quantidadeDados));
    countLabel->setBuddy(m_quantidadeDados);

    m_importar = new QPushButton(QStringLiteral("Importar"), this);
    m_importar->setObjectName(QStringLiteral("importar"));
    m_importar->setDefault(true);
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("cancelar"));
    // Keeps Cancel from becoming the default button when it takes the focus, so that Enter does
    // not press it by way of autoDefault.
    m_cancelar->setAutoDefault(false);

    m_grid = new PropertyGrid(this);
    m_grid->setObjectName(QStringLiteral("grade"));
    m_grid->ShowToolBar(false);
    m_grid->ShowHelp(false);

    auto* fields = new QGridLayout;
    fields->addWidget(firstLabel, 0, 0);
    fields->addWidget(m_primeiroDado, 0, 1);
    fields->addWidget(countLabel, 1, 0);
    fields->addWidget(m_quantidadeDados, 1, 1);
    fields->setColumnStretch(2, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_importar);
    buttons->addWidget(m_cancelar);
    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    resize(420, 460);

    connect(m_importar, &QPushButton::clicked, this, &CVkrImportSettingsDialog::accept);
    connect(m_cancelar, &QPushButton::clicked, this, &CVkrImportSettingsDialog::reject);
}

void CVkrImportSettingsDialog::SetVelkorHeader(const VelkorHeader* header)
{
    // A null header leaves the dialog as it was constructed.
    if (!header)
        return;
    // The values follow the member order of HeaderView. Rows and variables are both integers, so
    // swapping them would still compile.
    Fill({header->Nd, header->NvNum, header->Protegido != 0 && header->TipoSenha == kPasswordKindLocked,
        Wide(header->Senha), Wide(header->Autor), Wide(header->DataCriacao)});
}

void CVkrImportSettingsDialog::SetQuidel5Header(const Quidel5Header* header)
{
    if (!header)
        return;
    Fill({header->NumLinhas, header->NumVariaveis, header->Protegido != 0 && header->TipoSenha == kPasswordKindLocked,
        Wide(header->Senha), Wide(header->Autor), Wide(header->DataCriacao)});
}

void CVkrImportSettingsDialog::Fill(const HeaderView& view)
{
    // The fields start out covering the whole file: a model of 120 rows shows 1 and 120.
    m_nPrimeiroDado = 1;
    m_nQuantidadeDados = view.rows;
    m_primeiroDado->setText(QString::number(m_nPrimeiroDado));
    m_quantidadeDados->setText(QString::number(m_nQuantidadeDados));

    m_grid->ResetContent();
    PropertyGridItem* modelo = m_grid->AddCategory(kModelo, QStringLiteral("Descrição do modelo"));
    // The dialog does not compare passwords itself. It hands the expected text and itself to the
    // password item, then waits for ID_SENHA_ACEITA.
    if (view.locked) {
        m_grid->AddChild(modelo, std::make_unique<CProperty_Password>(QStringLiteral("Senha"), view.password, this));
        m_importar->setEnabled(false);
    }
    // Their texts sit in the default cells and show only once revealed.
    m_grid->AddChild(modelo, std::make_unique<CProperty_String>(kAutor, QString(), view.author));
    m_grid->AddChild(modelo, std::make_unique<CProperty_String>(kDataCriacao, QString(), view.created));
    PropertyGridItem* variaveis = m_grid->AddCategory(kVariaveis, QStringLiteral("Descrição das variáveis"));
    m_grid->AddChild(variaveis, std::make_unique<CProperty_Number>(kNumeroVariaveis, QString(), view.variables, 0));
    m_grid->Expand(modelo);
    m_grid->Expand(variaveis);
    // Without a lock the values are revealed at once, through the same path that an accepted
    // password takes.
    if (!view.locked)
        Reveal();
}

// Disabling the button for any other reason would also read as locked, and accept would then do
// nothing.
bool CVkrImportSettingsDialog::IsLocked() const
{
    return !m_importar->isEnabled();
}

// Walks the grid items and activates the default value of the three known captions. The password
// item is not among them and stays as it is. Enabling the button is what ends the lock.
void CVkrImportSettingsDialog::Reveal()
{
    for (PropertyGridItem* item : m_grid->Items()) {
        const QString caption = item->GetCaption();
        if (caption == kAutor || caption == kDataCriacao || caption == kNumeroVariaveis)
            if (auto* value = dynamic_cast<PropertyValue*>(item))
                value->ValueActiveFromDefault();
    }
    m_importar->setEnabled(true);
}

// Must name the same commands that OnCommand acts on.
bool CVkrImportSettingsDialog::HasCommandHandler(quint16 id) const
{
    return id == ID_SENHA_ACEITA;
}

void CVkrImportSettingsDialog::OnCommand(quint16 id)
{
    if (id == ID_SENHA_ACEITA)
        Reveal();
}

void CVkrImportSettingsDialog::accept()
{
    // A locked model cannot be imported, whatever presses the button.
    if (IsLocked())
        return;
    bool firstOk = false;
    bool countOk = false;
    const int first = m_primeiroDado->text().toInt(&firstOk);
    const int count = m_quantidadeDados->text().toInt(&countOk);
    // The dialog stays open and the focus goes to the first field that failed: with an empty first
    // row and a count of 12, to the first row.
    if (!firstOk || !countOk) {
        Prompt().Message(QStringLiteral("Digite um número inteiro."), UserPrompt::Icon::Warning,
                         UserPrompt::Buttons::Ok);
        (firstOk ? m_quantidadeDados : m_primeiroDado)->setFocus();
        return;
    }
    // Stored only once both fields have parsed, so a failed attempt leaves the earlier pair in
    // place.
    m_nPrimeiroDado = first;
    m_nQuantidadeDados = count;
    QDialog::accept();
}
