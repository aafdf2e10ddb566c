#pragma once

#include "kit/KitTestSupport.h"
#include "projection/CProjetarDadosView.h"
#include "projection/CProjetarFormView.h"
#include "support/document/DocumentTestHarness.h"
#include "support/projection/RecordingProjection.h"
#include "support/projection/TestProjectionFrame.h"
#include "support/projection/TestProjectionGrid.h"

#include <QPointer>

#include <memory>

// The analysis fixture in the harness's document (pt-BR separators, not
// modified), a frame double registered as the document's projection frame,
// and a projection that counts its calls. The pages are built by each test
// (the model may be changed first) and belong to the frame.
class ProjectionPages : public PinnedSeparators
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The form against a TestProjectionGrid of the rows to evaluate.
    CProjetarFormView& OpenForm();
    // The real data page and the form wired to it, as the tab view does.
    CProjetarFormView& OpenPages();

    dadoModelo& Modelo() { return h->doc->m_Modelo; }
    ScriptedPrompt& Script() { return h->prompt.Script(); }
    // An item of the form's grid by caption (null when there is none).
    PropertyGridItem* Item(const QString& caption) const;

    std::unique_ptr<DocumentTestHarness> h;
    std::unique_ptr<ScopedRecordingProjection> projection;
    QPointer<TestProjectionFrame> frame;
    std::unique_ptr<TestProjectionGrid> grid;
    QPointer<CProjetarFormView> form;
    QPointer<CProjetarDadosView> dados;
    std::shared_ptr<int> closes;
};
