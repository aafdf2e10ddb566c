#pragma once

#include <QComboBox>
#include <QPointer>

class QAction;
class QMenu;
class RibbonGallery;
class RibbonGalleryItems;

// A drop-down list whose popup is a gallery over an item set; choosing an
// item shows its caption in the box and triggers the box's command. The box
// also shows the text an update of its command gives (the face or size at
// the caret), except while it has the keyboard focus, so that what the user
// is choosing is not overwritten.
class RibbonComboGallery : public QComboBox
{
    Q_OBJECT

public:
    RibbonComboGallery(QAction* action, RibbonGalleryItems* items, const QSize& popupSize,
                       QWidget* parent = nullptr);

    QAction* Action() const { return m_action; }
    RibbonGallery* Gallery() const { return m_gallery; }
    QMenu* PopupMenu() const { return m_menu; }
    QString CurrentCaption() const { return currentText(); }

    void showPopup() override;
    void hidePopup() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SyncAction();
    void ShowUpdatedText();

    QPointer<QAction> m_action;
    QMenu* m_menu;
    RibbonGallery* m_gallery;
};
