#pragma once

#include <QAbstractAnimation>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

class QAction;
class QGridLayout;
class QHBoxLayout;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QuickAccessBar;
class RibbonPage;
class SystemMenu;

// The window's command surface: the system button with its menu, the quick
// access bar, a row of tabs with extra controls at its right, and one page
// of groups per tab.
class RibbonBar : public QWidget
{
    Q_OBJECT

public:
    explicit RibbonBar(QWidget* parent = nullptr);

    QToolButton* SystemButton() const { return m_systemButton; }
    void SetSystemMenu(SystemMenu* menu);
    SystemMenu* GetSystemMenu() const { return m_systemMenu; }
    // Caption style shows the button's text; otherwise only its icon.
    void SetSystemButtonCaptionStyle(bool caption);
    bool SystemButtonCaptionStyle() const { return m_captionStyle; }

    QuickAccessBar* QuickAccess() const { return m_quickAccess; }

    RibbonPage* AddTab(int id, const QString& caption);
    QTabBar* Tabs() const { return m_tabs; }
    QList<RibbonPage*> Pages() const { return m_pages; }
    RibbonPage* CurrentPage() const;
    void SetCurrentTab(int index);

    // Right-aligned on the tab row, in the order added.
    void AddTabRowWidget(QWidget* widget);

    // Every control of every group offers "add to the quick access bar" on
    // its context menu; call once the pages are built.
    void InstallQuickAccessMenus();

    void SetRibbonFont(const QFont& font);
    void SetIconScale(double scale);
    double IconScale() const { return m_scale; }
    void SetColors(const QColor& background, const QColor& tab, const QColor& caption, const QColor& text,
                   const QColor& disabledText);
    QColor BackgroundColor() const { return m_background; }

    void SetMinimized(bool minimized);
    bool IsMinimized() const { return m_minimized; }

    // A tab switch fades the new page in and expanding the ribbon unrolls
    // it, while animation is on (the program's "Animação" command).
    void SetAnimated(bool animated);
    bool Animated() const { return m_animated; }
    // The animation running now, or null.
    QAbstractAnimation* RunningAnimation() const
    {
        return m_animation && m_animation->state() == QAbstractAnimation::Running ? m_animation.data()
                                                                                   : nullptr;
    }

signals:
    void MinimizedChanged(bool minimized);
    void AnimationStarted(QAbstractAnimation* animation);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QAction* ActionOfControl(QWidget* control);

    QGridLayout* m_grid;
    QToolButton* m_systemButton;
    SystemMenu* m_systemMenu = nullptr;
    bool m_captionStyle = false;
    QuickAccessBar* m_quickAccess;
    QTabBar* m_tabs;
    QHBoxLayout* m_tabRow;
    QStackedWidget* m_stack;
    QList<RibbonPage*> m_pages;
    double m_scale = 1.0;
    QColor m_background;
    bool m_minimized = false;
    bool m_animated = true;
    QPointer<QAbstractAnimation> m_animation;

    void ShowPage(int index);
    void Animate(QAbstractAnimation* animation);
};
