#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

#include <vector>

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class RibbonButton;
class RibbonCheckBox;
class RibbonColorButton;
class RibbonComboGallery;
class RibbonGallery;
class RibbonGalleryItems;

enum class RibbonControlKind {
    Button,
    Popup,       // opens its popup, sends nothing itself
    ButtonPopup, // the whole button opens its popup
    SplitButton, // main part sends, arrow opens the popup
    Label,
    CheckBox,
    ComboBox,
    Gallery,
    ColorPopup,
};

// A group of a ribbon page: controls laid out in columns (a large control
// takes a column, small ones stack three to a column, "new column" starts
// one), the caption at the bottom and an optional option button at its
// right corner.
class RibbonGroup : public QWidget
{
    Q_OBJECT

public:
    struct Control
    {
        QWidget* widget;
        RibbonControlKind kind;
        bool large;
        bool newColumn;
    };

    RibbonGroup(int id, const QString& caption, QWidget* parent = nullptr);

    int Id() const { return m_id; }
    QString Caption() const { return m_caption; }
    const std::vector<Control>& Controls() const { return m_controls; }

    RibbonButton* AddButton(QAction* action, bool large, bool newColumn = false);
    // Popup and ButtonPopup show the action's text and icon but never trigger it.
    RibbonButton* AddPopup(QAction* action, QMenu* menu, RibbonControlKind kind, bool large,
                           bool newColumn = false);
    RibbonButton* AddSplitButton(QAction* action, QMenu* menu, bool large, bool newColumn = false);
    QLabel* AddLabel(const QString& text, bool newColumn = false);
    RibbonCheckBox* AddCheckBox(QAction* action, bool newColumn = false);
    RibbonComboGallery* AddComboBox(QAction* action, RibbonGalleryItems* items, int width,
                                    const QSize& popupSize, bool newColumn = false);
    RibbonColorButton* AddColorPopup(QAction* action, QMenu* menu, const QColor& color,
                                     bool newColumn = false);

    // The button at the caption's right corner; hidden ones still exist.
    QToolButton* SetOptionButton(QAction* action, bool visible);
    QToolButton* OptionButton() const { return m_option; }

    QRect CaptionRect() const;
    void SetIconScale(double scale);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Add(QWidget* widget, RibbonControlKind kind, bool large, bool newColumn);
    int RowHeight() const;
    int CaptionHeight() const;
    // Places the controls when apply is set; returns the content width.
    int Arrange(bool apply) const;

    int m_id;
    QString m_caption;
    std::vector<Control> m_controls;
    QToolButton* m_option = nullptr;
    double m_scale = 1.0;
};
