#pragma once

// Fakes of the application, documents, views and frames for tests of
// command routing and of anything that needs a view in a frame. Each fake
// takes its command and update handlers from the test and writes what ran
// into a shared log.

#include "shell/CmdUi.h"
#include "shell/CommandTarget.h"
#include "shell/DocumentBase.h"
#include "shell/FrameBase.h"
#include "shell/ViewBase.h"

#include <QMainWindow>
#include <QObject>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QMdiArea;
class QMdiSubWindow;

using CallLog = std::vector<std::string>;

// The handlers of one fake target.
class HandlerTable
{
public:
    HandlerTable(std::string name, CallLog* log) : m_name(std::move(name)), m_log(log) {}

    const std::string& Name() const { return m_name; }

    // A handler that logs "<name>:<id>" and then runs body (if any).
    void Handle(quint16 id, std::function<void()> body = {});
    void HandleUpdate(quint16 id, std::function<void(CmdUi&)> update);

    bool Has(quint16 id) const { return m_commands.count(id) != 0; }
    void Run(quint16 id);
    bool Update(quint16 id, CmdUi& ui);

private:
    std::string m_name;
    CallLog* m_log;
    std::map<quint16, std::function<void()>> m_commands;
    std::map<quint16, std::function<void(CmdUi&)>> m_updates;
};

#define AMELDO_FAKE_TARGET_OVERRIDES                                                          \
    bool HasCommandHandler(quint16 id) const override { return handlers.Has(id); }            \
    void OnCommand(quint16 id) override { handlers.Run(id); }                                  \
    bool OnUpdateCommand(quint16 id, CmdUi& ui) override { return handlers.Update(id, ui); }

class FakeApplication : public QObject, public CommandTarget
{
public:
    FakeApplication(std::string name, CallLog* log) : handlers(std::move(name), log) {}
    AMELDO_FAKE_TARGET_OVERRIDES
    QObject* TargetObject() override { return this; }
    HandlerTable handlers;
};

class FakeDocument : public DocumentBase
{
public:
    FakeDocument(std::string name, CallLog* log) : handlers(std::move(name), log) {}
    AMELDO_FAKE_TARGET_OVERRIDES
    HandlerTable handlers;
};

// Logs "<name>.update(<sender name or ->,<hint>)" for every OnUpdate.
class FakeView : public QWidget, public ViewBase
{
public:
    FakeView(std::string name, CallLog* log, DocumentBase* document, QWidget* parent = nullptr);
    AMELDO_FAKE_TARGET_OVERRIDES
    QObject* TargetObject() override { return this; }
    void OnUpdate(ViewBase* sender, int hint) override;
    HandlerTable handlers;

private:
    CallLog* m_log;
};

class FakeChildFrame : public QWidget, public FrameBase
{
public:
    FakeChildFrame(std::string name, CallLog* log, QWidget* parent = nullptr)
        : QWidget(parent), handlers(std::move(name), log)
    {
    }
    AMELDO_FAKE_TARGET_OVERRIDES
    QObject* TargetObject() override { return this; }
    HandlerTable handlers;
};

// A main window with an MDI area; its active child frame is the frame of the
// active sub-window, and sub-window activation asks the current router for
// an update.
class FakeMainFrame : public QMainWindow, public FrameBase
{
public:
    FakeMainFrame(std::string name, CallLog* log);
    AMELDO_FAKE_TARGET_OVERRIDES
    QObject* TargetObject() override { return this; }
    FrameBase* GetActiveChildFrame() const override;

    QMdiSubWindow* AddChild(FakeChildFrame* frame);
    QMdiArea* Area() const { return m_area; }
    HandlerTable handlers;

private:
    QMdiArea* m_area;
};
