/*
 * Builds the welcome dialog in its constructor: a grid of command buttons above a white band that
 * holds two links and the closing button. Each grid button comes from MakeButton, which ties a
 * click to a list of command ids. The click posts those ids to the current CommandRouter and then
 * accepts the dialog, so no command is carried out here. OnInitDialog runs last, because it fills
 * the link labels the constructor has just made.
 */
#include "app/startup/CDlgTransparent.h"

#include "app/ShellContext.h"
#include "app/ribbon/CommandIcons.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

// Q_INIT_RESOURCE declares an external function, so it has to be expanded outside any namespace;
// moved into the unnamed namespace below, it would not link.
static void InitStartDialogResources()
{
    Q_INIT_RESOURCE(startdialog);
}

namespace {

// The first entry of the recent-file list.
constexpr quint16 kStartDialogFirstRecent = 57616;

// The name is the bare file name without folder or extension: "recent" gives
// ":/startdialog/recent.svg". The resources must be initialised first.
QIcon StartDialogIcon(const char* name)
{
    return QIcon(QStringLiteral(":/startdialog/%1.svg").arg(QLatin1String(name)));
}

// Shows `text` as a link to `target`, or as plain text without a target.
void SetStartDialogLink(QLabel& label, const QString& text, const QString& target)
{
    // Both branches set the same four properties, so a label can be switched from link to plain
    // text and back without keeping anything of its former state.
    if (target.isEmpty()) {
        label.setTextFormat(Qt::PlainText);
        label.setText(text);
        label.setOpenExternalLinks(false);
        label.setTextInteractionFlags(Qt::NoTextInteraction);
        return;
    }
    label.setTextFormat(Qt::RichText);
    // Both parts are escaped because the label reads them as HTML: an address with "a&b" goes in
    // as "a&amp;b", and a quote cannot end the href early.
    label.setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), text.toHtmlEscaped()));
    label.setOpenExternalLinks(true);
    label.setTextInteractionFlags(Qt::TextBrowserInteraction);
}

} // namespace

CDlgTransparent::CDlgTransparent(QWidget* parent) : QDialog(parent)
{
    InitStartDialogResources();
    setWindowTitle(QStringLiteral("Bem Vindo ao Ameldo Windows"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Made before the other buttons because its font is the base of m_fontNegrito, which
    // MakeButton reads.
    m_btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    m_fontNegrito = m_btnFechar->font();
    m_fontNegrito.setBold(true);

    m_btnNovoModelo = MakeButton(QStringLiteral("Criar Novo Modelo"), CommandIcons::Icon(ID_FILE_NEW, 32), {ID_FILE_NEW});
    m_btnAbrirModelo = MakeButton(QStringLiteral("Abrir Modelo"), CommandIcons::Icon(ID_FILE_OPEN, 32), {ID_FILE_OPEN});
    m_btnAbrirUltimo = MakeButton(QStringLiteral("Abrir Último Editado"), StartDialogIcon("recent"),
                                  {kStartDialogFirstRecent});
    // The projection command goes to the model the first one opened.
    m_btnAbrirProjecao = MakeButton(QStringLiteral("Abrir Projeção Valores"), StartDialogIcon("projection"),
                                    {kStartDialogFirstRecent, ID_PROJETAR});
    m_btnImportar = MakeButton(QStringLiteral("Importar Dados"), CommandIcons::Icon(ID_IMPORTAR_EXCEL, 32),
                               {ID_IMPORTAR_EXCEL});
    m_btnAjuda = MakeButton(QStringLiteral("Ajuda On Line"), StartDialogIcon("help"), {ID_HELP_FINDER});

    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(m_btnNovoModelo, 0, 0);
    grid->addWidget(m_btnAbrirModelo, 0, 1);
    grid->addWidget(m_btnAbrirUltimo, 0, 2);
    grid->addWidget(m_btnAbrirProjecao, 1, 0);
    grid->addWidget(m_btnImportar, 1, 1);
    grid->addWidget(m_btnAjuda, 1, 2);

    // The white band under the links and "Fechar".
    m_stcFaixa = new QFrame(this);
    m_stcFaixa->setObjectName(QStringLiteral("faixa"));
    m_stcFaixa->setAutoFillBackground(true);
    QPalette white = m_stcFaixa->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_stcFaixa->setPalette(white);
    m_lnkSite = new QLabel(m_stcFaixa);
    m_lnkSuporte = new QLabel(m_stcFaixa);
    // The button was first a child of the dialog; from here on the band owns it and its layout can
    // place it.
    m_btnFechar->setParent(m_stcFaixa);
    m_btnFechar->setIcon(StartDialogIcon("close"));
    m_btnFechar->setIconSize(QSize(32, 32));
    // Enter closes the dialog when no other button takes the key.
    m_btnFechar->setDefault(true);
    auto* links = new QVBoxLayout;
    links->addWidget(m_lnkSite);
    links->addWidget(m_lnkSuporte);
    auto* band = new QHBoxLayout(m_stcFaixa);
    band->addLayout(links, 1);
    band->addWidget(m_btnFechar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_stcFaixa);
    layout->setContentsMargins(0, 8, 0, 0);
    group->setContentsMargins(8, 0, 8, 0);
    // The dialog keeps the size its contents ask for and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    OnInitDialog();
}

void CDlgTransparent::OnInitDialog()
{
    // The maker's addresses are settings of the program, not built in.
    const QSettings profile(QString::fromUtf8(ShellContext::kOrganization),
                            QString::fromUtf8(ShellContext::kApplication));
    // Trimming turns a value made only of blanks into an empty one, which is then shown as plain
    // text.
    const QString site = profile.value(QString::fromUtf8(kSiteKey)).toString().trimmed();
    const QString email = profile.value(QString::fromUtf8(kEmailKey)).toString().trimmed();
    SetStartDialogLink(*m_lnkSite, QStringLiteral("Korlan Duzivode Vizavurere"), site);
    // The "mailto:" prefix is added only to a real address; on its own it would count as a target
    // and make a link that leads nowhere.
    SetStartDialogLink(*m_lnkSuporte, QStringLiteral("e-mail: Suporte Korlan Duzivode"),
            email.isEmpty() ? QString() : QStringLiteral("mailto:") + email);
}

QToolButton* CDlgTransparent::MakeButton(const QString& text, const QIcon& icon,
                                         std::initializer_list<quint16> commands)
{
    auto* button = new QToolButton(this);
    button->setText(text);
    button->setIcon(icon);
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFont(m_fontNegrito);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    button->setMinimumWidth(150);
    // The array behind an initializer_list ends with the call, while the click comes much later,
    // so the lambda keeps its own copy of the ids.
    const std::vector<quint16> ids(commands);
    connect(button, &QToolButton::clicked, this, [this, ids] {
        // Looked up at each click, not when the button is made. Without a router nothing is
        // posted, but the dialog still closes.
        CommandRouter* router = CommandRouter::Current();
        for (quint16 id : ids)
            if (router)
                router->Post(id);
        accept();
    });
    return button;
}
