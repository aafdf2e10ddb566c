#pragma once

#include "projection/ProjectionFrameAccess.h"
#include "shell/ViewBase.h"

#include <QString>
#include <QWidget>

#include <map>
#include <memory>

class CAmeldoDoc;
class CProjetarDadosView;
class PropertyGrid;

// The projection frame as the pages see it: the result grid with every
// category and item of the projection window ("Nível de Confiança" on
// "80%", "Estimativa pela" on "Moda"), the record caption, and the one
// close path with the window's rule (run from the event loop, once for all
// the requests of one turn): unsaved rows of the data page are
// offered for saving (SaveModified); after "Não" the document's modified
// flag is cleared only when the document was not modified when the frame
// opened and no update from another sender arrived since. Deleted when
// closed, so the document's frame pointer clears itself.
class TestProjectionFrame : public QWidget, public ProjectionFrameAccess
{
public:
    explicit TestProjectionFrame(CAmeldoDoc& document);
    ~TestProjectionFrame() override;

    PropertyGridItem* ResultItem(ProjectionResult key) const override;
    // The choices as its "Parâmetros" and "Correlação" items show them.
    ProjectionChoices Choices() const override;
    void SetRecordText(const QString& text) override { recordText = text; }
    void RequestClose() override;
    void CloseWithoutPrompt() override;
    bool IsClosing() const override { return m_closing; }

    PropertyGrid* Results() const { return m_results; }
    // The page whose unsaved rows the close asks about (set by the test).
    CProjetarDadosView* dadosView = nullptr;
    // Pages of the window: their updates are not "from another sender".
    ViewBase* formView = nullptr;

    QString recordText;
    int closeCount = 0;
    // Shared by the frame's ancestors: how often it was closed, readable
    // after the frame is gone.
    std::shared_ptr<int> closes = std::make_shared<int>(0);

private:
    class UpdateWatch;

    // The close with the question, from the event loop.
    void CloseAsking();

    CAmeldoDoc& m_document;
    PropertyGrid* m_results;
    std::map<ProjectionResult, PropertyGridItem*> m_items;
    std::unique_ptr<UpdateWatch> m_watch;
    bool m_modifiedAtOpen;
    bool m_closing = false;
    bool m_requestPending = false;
};
