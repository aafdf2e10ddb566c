/*
 * Sets up the analysis model in a document and opens the projection window over it, with the form
 * alone on a grid double or with the real data page. The pages are linked before the form's
 * initial update, which reads its first row through those links, so that call comes last.
 */
#include "ProjectionPagesFixture.h"

#include "support/analysis/AnalysisFixture.h"

void ProjectionPages::SetUp()
{
    PinnedSeparators::SetUp();
    h = std::make_unique<DocumentTestHarness>();
    FillAnalysisFixture(h->doc->m_Modelo, h->doc->m_Dados);
    h->doc->SetPathName(QStringLiteral("/sem/pasta/modelo.ald"));
    h->doc->SetModifiedFlag(false);
    projection = std::make_unique<ScopedRecordingProjection>(*h->doc);
}

void ProjectionPages::TearDown()
{
    // The window goes before the grid and the document its pages refer to; if it has already
    // closed, the pointer is null and the delete does nothing.
    delete frame.data();
    grid.reset();
    projection.reset();
    h.reset();
    PinnedSeparators::TearDown();
}

CProjetarFormView& ProjectionPages::OpenForm()
{
    frame = new TestProjectionFrame(*h->doc);
    // Kept apart from the frame, so the count can be read after the window is gone.
    closes = frame->closes;
    h->doc->m_pFrameProjecao = frame.data();
    grid = std::make_unique<TestProjectionGrid>(h->doc->m_Modelo, h->doc->m_Dados);
    form = new CProjetarFormView(*h->doc, frame);
    form->setGeometry(0, 0, 600, 600);
    ProjectionPageLinks links;
    links.grid = grid.get();
    form->ConnectPages(links);
    frame->formView = form;
    frame->show();
    form->OnInitialUpdate();
    return *form;
}

CProjetarFormView& ProjectionPages::OpenPages()
{
    frame = new TestProjectionFrame(*h->doc);
    closes = frame->closes;
    h->doc->m_pFrameProjecao = frame.data();
    dados = new CProjetarDadosView(*h->doc, frame);
    dados->setGeometry(0, 0, 600, 600);
    form = new CProjetarFormView(*h->doc, frame);
    form->setGeometry(0, 0, 600, 600);
    dados->hide();
    frame->show();
    dados->OnInitialUpdate();
    ProjectionPageLinks links;
    links.dados = dados;
    links.grid = dados;
    form->ConnectPages(links);
    dados->m_pFormView = form;
    frame->dadosView = dados;
    frame->formView = form;
    form->OnInitialUpdate();
    return *form;
}

// Finds a variable by its caption; categories are passed over, and null means no such item.
PropertyGridItem* ProjectionPages::Item(const QString& caption) const
{
    for (PropertyGridItem* item : form->Items().Items())
        if (!item->IsCategory() && item->GetCaption() == caption)
            return item;
    return nullptr;
}
