#pragma once

#include "shell/CommandTarget.h"

#include <QObject>
#include <QString>

#include <vector>

class ViewBase;

// The document side of the program's document/view classes: a path, a
// modified flag and the views that show it.
class DocumentBase : public QObject, public CommandTarget
{
    Q_OBJECT

public:
    explicit DocumentBase(QObject* parent = nullptr);
    ~DocumentBase() override;

    QString GetPathName() const { return m_pathName; }
    void SetPathName(const QString& path) { m_pathName = path; }

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    // Views register themselves (ViewBase does it on construction and
    // destruction); registering twice has no effect.
    void AddView(ViewBase* view);
    void RemoveView(ViewBase* view);
    const std::vector<ViewBase*>& Views() const { return m_views; }

    // Calls OnUpdate of every registered view but the sender, in registration
    // order. A view destroyed by an earlier view's update is skipped.
    void UpdateAllViews(ViewBase* sender, int hint = 0);

    // Called before the document closes; false keeps it open. Documents that
    // hold the user's data override it to offer saving.
    virtual bool SaveModified() { return true; }
    // Called once the document's last frame has gone, before it is deleted.
    virtual void OnCloseDocument() {}
    // The title its frames show; empty leaves them to the file's name.
    virtual QString GetTitle() const { return {}; }

    QObject* TargetObject() override { return this; }

private:
    QString m_pathName;
    bool m_modified = false;
    std::vector<ViewBase*> m_views;
};
