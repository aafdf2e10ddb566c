/*
 * Declares the customize dialog, whose accessors hand out its widgets so that a caller can drive
 * it as a user would.
 */
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

class CommandRouter;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QuickAccessBar;

// "Personalizar": the quick access bar's commands by ribbon tab, and the
// ribbon's options. Every change applies at once.
class CustomizeDialog : public QDialog
{
    Q_OBJECT

public:
    struct Category
    {
        // May contain mnemonic ampersands; they are removed for display.
        QString name;
        // Shown in this order.
        std::vector<quint16> ids;
    };

    CustomizeDialog(QuickAccessBar& bar, CommandRouter& router, std::vector<Category> categories,
                    QWidget* parent = nullptr);

    QComboBox* Categories() const { return m_categories; }
    QListWidget* Commands() const { return m_commands; }
    QListWidget* QuickAccessList() const { return m_current; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* RemoveButton() const { return m_remove; }
    QPushButton* ResetButton() const { return m_reset; }
    QComboBox* RibbonFont() const { return m_font; }
    QCheckBox* AutoIconSize() const { return m_autoIcons; }
    QCheckBox* Animation() const { return m_animation; }

    // Selects a command of the shown category by id; false when absent.
    bool SelectCommand(quint16 id);

private:
    // Takes a row of m_categories, which is also an index into m_categoryList.
    void ShowCategory(int index);
    void RefreshCurrent();
    void RefreshOptions();
    QString CommandText(quint16 id) const;

    // Not owned; both references must stay valid as long as the dialog lives.
    QuickAccessBar& m_bar;
    CommandRouter& m_router;
    std::vector<Category> m_categoryList;
    // These widgets belong to the dialog through Qt's parent chain, so nothing here deletes them.
    QComboBox* m_categories;
    QListWidget* m_commands;
    QListWidget* m_current;
    QPushButton* m_add;
    QPushButton* m_remove;
    QPushButton* m_reset;
    QComboBox* m_font;
    QCheckBox* m_autoIcons;
    QCheckBox* m_animation;
    // True while RefreshOptions writes to the controls; the handlers then skip the router.
    bool m_refreshing = false;
};
