#pragma once

class CAmeldoDoc;
class CommandRouter;
class FrameBase;

// What a model's windows need of the running program without knowing its
// main window: the model the panes follow and the router that carries
// commands to the main window. The program's shell context is the one there
// is; a test may make its own.
class ModelShell
{
public:
    ModelShell(const ModelShell&) = delete;
    ModelShell& operator=(const ModelShell&) = delete;

    // The last shell made and still alive, or null.
    static ModelShell* Current();

    virtual CommandRouter& Router() = 0;
    // The main window as the start frame of routed commands; null before it
    // exists and after it has gone.
    virtual FrameBase* MainFrameTarget() const = 0;
    // The model the panes show; null once that document is gone.
    virtual CAmeldoDoc* CurrentDoc() const = 0;
    virtual void SetCurrentDoc(CAmeldoDoc* document) = 0;

protected:
    ModelShell();
    virtual ~ModelShell();
};
