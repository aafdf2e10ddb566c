#pragma once

#include <QCheckBox>
#include <QPointer>

class QAction;

// A check box that shows its command's state (text, enabled, check mark)
// and triggers the command when clicked; the command's update handler, not
// the click, decides the mark.
class RibbonCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit RibbonCheckBox(QAction* action, QWidget* parent = nullptr);
    QAction* Action() const { return m_action; }

protected:
    void nextCheckState() override;

private:
    void Sync();
    QPointer<QAction> m_action;
};
