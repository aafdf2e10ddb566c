#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QAction;
class QHBoxLayout;
class QToolButton;

// The small bar of commands beside the system button. It starts from an
// initial set, to which "Restaurar" returns; the user adds commands from the
// ribbon and removes them through the bar's context menu.
class QuickAccessBar : public QWidget
{
    Q_OBJECT

public:
    explicit QuickAccessBar(QWidget* parent = nullptr);

    void SetInitialActions(const QList<QAction*>& actions);
    QList<QAction*> InitialActions() const;
    // Shown commands in order.
    QList<QAction*> Actions() const;
    // False when the command is already there.
    bool AddCommand(QAction* action);
    bool RemoveCommand(QAction* action);
    void SetCommands(const QList<QAction*>& actions);
    void Reset();
    bool Contains(const QAction* action) const;

    QToolButton* ButtonOf(const QAction* action) const;
    void SetIconScale(double scale);

signals:
    void Changed();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Rebuild();

    QHBoxLayout* m_layout;
    QList<QPointer<QAction>> m_initial;
    QList<QPointer<QAction>> m_actions;
    QList<QToolButton*> m_buttons;
    double m_scale = 1.0;
};
