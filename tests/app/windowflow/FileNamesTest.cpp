/*
 * Opens three files, two of which share a name, and compares the whole text of two menus: the
 * recent entries of the system menu and the window list. Both must tell the namesakes apart by
 * folder, but each keeps an order of its own.
 */
#include "WindowFlowFixture.h"

#include "../panes/StacklossModel.h"

#include "app/CMainFrame.h"
#include "kit/ribbon/RibbonBar.h"
#include "kit/ribbon/SystemMenu.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace {

// Captions of the actions in menu order, without separators, so that two menus can be compared as
// plain lists.
QStringList Texts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* a : actions)
        if (!a->isSeparator())
            texts << a->text();
    return texts;
}

} // namespace

// Two "stackloss.ald" from two folders and one "outro.ald": the recent list
// and "Trocar as janelas" add the folder to the two that share a name, and
// only to them.
TEST_F(WindowFlowTest, SameNamedFilesAreToldApartByTheirFolders)
{
    const QString first = WriteModel(QStringLiteral("obra"), QStringLiteral("stackloss.ald"), FillStackloss);
    const QString second = WriteModel(QStringLiteral("copia"), QStringLiteral("stackloss.ald"), FillStackloss);
    const QString other = WriteModel(QStringLiteral("copia"), QStringLiteral("outro.ald"), FillStackloss);
    Open(first);
    Open(second);
    Open(other);
    const QString dash = QStringLiteral(" — ");
    // The menus show folders with the platform's separators, while Qt's paths use forward slashes.
    const QString firstFolder = QDir::toNativeSeparators(QFileInfo(first).absolutePath());
    const QString secondFolder = QDir::toNativeSeparators(QFileInfo(second).absolutePath());

    const QStringList recent = Texts(m_app->MainFrame()->Ribbon()->GetSystemMenu()->RecentEntries());
    ASSERT_EQ(recent.size(), 3);
    // Newest first: the file opened last gets number 1. The ampersand marks the digit as the
    // entry's keyboard mnemonic.
    EXPECT_EQ(recent, (QStringList{QStringLiteral("&1 outro.ald"),
                                   QStringLiteral("&2 stackloss.ald") + dash + secondFolder,
                                   QStringLiteral("&3 stackloss.ald") + dash + firstFolder}));

    auto* list = m_app->MainFrame()->findChild<QMenu*>(QStringLiteral("popup442"));
    ASSERT_NE(list, nullptr);
    // Emitting the signal by hand runs what is connected to it without opening the popup on
    // screen.
    emit list->aboutToShow();
    // This list follows the order of opening and has no numbers.
    EXPECT_EQ(Texts(list->actions()), (QStringList{QStringLiteral("stackloss.ald") + dash + firstFolder,
                                                   QStringLiteral("stackloss.ald") + dash + secondFolder,
                                                   QStringLiteral("outro.ald")}));
}
