/*
 * Builds a two-page dialog that edits the quick access bar and the ribbon's options while it is
 * open. The commands page lists the chosen category's commands beside the bar's present ones; Add
 * and Remove act on the bar, and its Changed signal makes the right-hand list read the bar again.
 * The options page executes router commands and then copies the state of the router's actions back
 * into its controls. Neither page keeps a pending copy, so the bar and the router hold the truth
 * and the widgets follow them.
 */
#include "app/ribbon/CustomizeDialog.h"

#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "shell/StringTable.h"
#include "kit/ribbon/QuickAccessBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The router commands behind the font combo, in the order shown. RefreshOptions finds the present
// choice by asking which of their actions is checked.
constexpr quint16 kFontCommands[] = {ID_FONTE_RIBBON_SISTEMA, ID_FONTE_RIBBON_NORMAL, ID_FONTE_RIBBON_GRANDE,
                                     ID_FONTE_RIBBON_EXTRA_GRANDE};

// Strips the mnemonic marker, so "&Editar" is listed as "Editar". Every ampersand goes, including
// a doubled one.
QString Plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

} // namespace

// The bar and the router are kept as references and must outlive the dialog. The categories are
// moved in and then stay unchanged, because the combo's row numbers index them.
CustomizeDialog::CustomizeDialog(QuickAccessBar& bar, CommandRouter& router, std::vector<Category> categories,
                                 QWidget* parent)
    : QDialog(parent), m_bar(bar), m_router(router), m_categoryList(std::move(categories))
{
    setWindowTitle(QStringLiteral("Personalizar"));
    setObjectName(QStringLiteral("customizeDialog"));
    auto* tabs = new QTabWidget(this);

    // Commands page.
    auto* commandsPage = new QWidget;
    auto* grid = new QGridLayout(commandsPage);
    m_categories = new QComboBox;
    m_categories->setObjectName(QStringLiteral("categories"));
    for (const Category& c : m_categoryList)
        m_categories->addItem(Plain(c.name));
    m_commands = new QListWidget;
    m_commands->setObjectName(QStringLiteral("commands"));
    m_current = new QListWidget;
    m_current->setObjectName(QStringLiteral("quickAccess"));
    m_add = new QPushButton(QStringLiteral("Adicionar >>"));
    m_add->setObjectName(QStringLiteral("add"));
    m_remove = new QPushButton(QStringLiteral("<< Remover"));
    m_remove->setObjectName(QStringLiteral("remove"));
    m_reset = new QPushButton(QStringLiteral("Restaurar"));
    m_reset->setObjectName(QStringLiteral("reset"));
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    buttons->addWidget(m_reset);
    grid->addWidget(new QLabel(QStringLiteral("Categorias:")), 0, 0);
    grid->addWidget(m_categories, 1, 0);
    grid->addWidget(m_commands, 2, 0);
    grid->addLayout(buttons, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Barra de Acesso Rápido:")), 1, 2);
    grid->addWidget(m_current, 2, 2);
    tabs->addTab(commandsPage, QStringLiteral("Comandos"));

    // Options page.
    auto* optionsPage = new QWidget;
    auto* form = new QFormLayout(optionsPage);
    m_font = new QComboBox;
    m_font->setObjectName(QStringLiteral("ribbonFont"));
    // Each row carries its command id as item data, so the handler does not depend on the row
    // order.
    for (quint16 id : kFontCommands)
        m_font->addItem(StringTable::Caption(id), id);
    m_autoIcons = new QCheckBox(StringTable::Caption(ID_AUTO_ORGANIZA));
    m_autoIcons->setObjectName(QStringLiteral("autoIconSize"));
    m_animation = new QCheckBox(StringTable::Caption(ID_ANIMACAO));
    m_animation->setObjectName(QStringLiteral("animation"));
    form->addRow(QStringLiteral("Fonte da faixa de opções:"), m_font);
    form->addRow(m_autoIcons);
    form->addRow(m_animation);
    tabs->addTab(optionsPage, QStringLiteral("Opções"));

    auto* close = new QDialogButtonBox(QDialogButtonBox::Close);
    // A Close button has the reject role, hence the rejected signal. The dialog still ends as
    // accepted, since the changes are already applied and there is nothing to cancel.
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(close);

    // Connected after the combo was filled: the first addItem selects row 0 and would otherwise
    // call ShowCategory before m_commands exists.
    connect(m_categories, &QComboBox::currentIndexChanged, this, &CustomizeDialog::ShowCategory);
    connect(m_add, &QPushButton::clicked, this, [this] {
        const QListWidgetItem* item = m_commands->currentItem();
        if (item)
            m_bar.AddCommand(m_router.Action(static_cast<quint16>(item->data(Qt::UserRole).toUInt())));
    });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        // The id is read out before the bar is called. A Changed signal during that call rebuilds
        // m_current and deletes the item, so the item must not be used afterwards.
        const QListWidgetItem* item = m_current->currentItem();
        if (item)
            m_bar.RemoveCommand(m_router.Action(static_cast<quint16>(item->data(Qt::UserRole).toUInt())));
    });
    connect(m_reset, &QPushButton::clicked, &m_bar, &QuickAccessBar::Reset);
    connect(&m_bar, &QuickAccessBar::Changed, this, &CustomizeDialog::RefreshCurrent);

    // The options go through the same commands as the menus.
    connect(m_font, &QComboBox::activated, this, [this](int index) {
        if (!m_refreshing)
            m_router.Execute(static_cast<quint16>(m_font->itemData(index).toUInt()));
        // The control has already changed itself on the click. Reading the state back puts it
        // right when the command was disabled or had another result.
        RefreshOptions();
    });
    connect(m_autoIcons, &QCheckBox::clicked, this, [this] {
        if (!m_refreshing)
            m_router.Execute(ID_AUTO_ORGANIZA);
        RefreshOptions();
    });
    connect(m_animation, &QCheckBox::clicked, this, [this] {
        if (!m_refreshing)
            m_router.Execute(ID_ANIMACAO);
        RefreshOptions();
    });

    // First fill by hand, as the signals above were connected too late to do it. An empty category
    // list is caught by the range check.
    ShowCategory(0);
    RefreshCurrent();
    RefreshOptions();
}

// Falls back in steps: the caption without its ampersands, then the description, then the bare
// number, so a row never has an empty text.
QString CustomizeDialog::CommandText(quint16 id) const
{
    const QString caption = Plain(StringTable::Caption(id));
    return caption.isEmpty() ? StringTable::Description(id).isEmpty() ? QString::number(id)
                                                                      : StringTable::Description(id)
                             : caption;
}

// Replaces the command list with the category at this index. The combo reports -1 when it has no
// current row; that or an index past the end leaves the list empty.
void CustomizeDialog::ShowCategory(int index)
{
    m_commands->clear();
    if (index < 0 || index >= static_cast<int>(m_categoryList.size()))
        return;
    for (quint16 id : m_categoryList[static_cast<std::size_t>(index)].ids) {
        // The action is dereferenced, so the router must have one for each id in the categories.
        // Giving the list as parent also appends the item.
        auto* item = new QListWidgetItem(m_router.Action(id)->icon(), CommandText(id), m_commands);
        item->setData(Qt::UserRole, id);
    }
}

bool CustomizeDialog::SelectCommand(quint16 id)
{
    for (int i = 0; i < m_commands->count(); ++i)
        if (m_commands->item(i)->data(Qt::UserRole).toUInt() == id) {
            m_commands->setCurrentRow(i);
            return true;
        }
    return false;
}

// Rebuilds the right-hand list from the bar's actions, in the bar's order. The ids come from each
// action's data, and the previous selection is lost with the old items.
void CustomizeDialog::RefreshCurrent()
{
    m_current->clear();
    for (QAction* a : m_bar.Actions()) {
        const quint16 id = static_cast<quint16>(a->data().toUInt());
        auto* item = new QListWidgetItem(a->icon(), CommandText(id), m_current);
        item->setData(Qt::UserRole, id);
    }
}

// Copies the checked state of the router's actions into the option controls. UpdateAll comes first
// so that the actions are current when they are read. If no font action is checked, the combo
// keeps its row.
void CustomizeDialog::RefreshOptions()
{
    // While this is set, the option handlers execute no command, so showing a state cannot change
    // it.
    m_refreshing = true;
    m_router.UpdateAll();
    for (int i = 0; i < m_font->count(); ++i)
        if (m_router.Action(static_cast<quint16>(m_font->itemData(i).toUInt()))->isChecked())
            m_font->setCurrentIndex(i);
    m_autoIcons->setChecked(m_router.Action(ID_AUTO_ORGANIZA)->isChecked());
    m_animation->setChecked(m_router.Action(ID_ANIMACAO)->isChecked());
    m_refreshing = false;
}
