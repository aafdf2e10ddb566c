/*
 * Follows a window from a registered creator to a framed child in the MDI area. A creator is
 * registered per window kind, a document reaches the factory through its services, and the child
 * frame made for it is then listed under that document. The second test takes the two ways in
 * which no window comes out.
 */
#include "MainFrameFixture.h"

#include "app/CChildFrame.h"
#include "shell/DocumentFrames.h"
#include "app/MdiWindowFactory.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

TEST_F(MainFrameTest, FactoryOpensRegisteredKindsMaximisedAndTracked)
{
    CMainFrame& frame = CreatedFrame();
    auto factory = std::make_shared<MdiWindowFactory>(frame);
    EXPECT_FALSE(factory->canCreate(WindowKind::Correlacoes));
    QPointer<QLabel> made;
    // The creator keeps a guarded pointer to its label, so the test can check that this very
    // widget ends up inside the child frame.
    factory->Register(WindowKind::Correlacoes, [&made](CAmeldoDoc&, QWidget* parent) {
        made = new QLabel(QStringLiteral("correlações"), parent);
        return made.data();
    });
    EXPECT_TRUE(factory->canCreate(WindowKind::Correlacoes));
    EXPECT_FALSE(factory->canCreate(WindowKind::PCA));

    DocumentServices services;
    services.windows = factory;
    // The document opens its window through the factory.
    CAmeldoDoc* model = new CAmeldoDoc(services);
    ASSERT_TRUE(model->OpenWindow(WindowKind::Correlacoes));
    QApplication::processEvents();
    // The cast gives null for any other window type as well as for no window, and the next check
    // catches both.
    auto* child = qobject_cast<CChildFrame*>(model->m_pFrameCorrelacoes.data());
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(frame.MdiArea()->subWindowList().contains(child));
    EXPECT_TRUE(child->isMaximized());
    EXPECT_EQ(child->widget(), made.data());
    EXPECT_EQ(child->GetDocument(), model);
    EXPECT_EQ(DocumentFrames::Of(model), (std::vector<QMdiSubWindow*>{child}));

    // Asking again raises the same window.
    ASSERT_TRUE(model->OpenWindow(WindowKind::Correlacoes));
    EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 1);
}

TEST_F(MainFrameTest, FactoryCreatorWithoutAViewLeavesNothingBehind)
{
    CMainFrame& frame = CreatedFrame();
    MdiWindowFactory factory(frame);
    factory.Register(WindowKind::PCA, [](CAmeldoDoc&, QWidget*) { return nullptr; });
    auto* doc = new AnsweringDoc;
    const QPointer<CAmeldoDoc> docGuard(doc);
    EXPECT_EQ(factory.create(WindowKind::PCA, *doc), nullptr);
    // No creator was registered for this kind, whereas the one for PCA ran and returned null. Both
    // must end in a null result.
    EXPECT_EQ(factory.create(WindowKind::Dados, *doc), nullptr);
    // A frame dropped with deleteLater() would still be found as a child, so deferred deletions
    // run before the counting.
    Drain();
    EXPECT_TRUE(frame.MdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(frame.findChildren<CChildFrame*>().isEmpty());
    EXPECT_EQ(DocumentFrames::Count(doc), 0);
    // The document belongs to the caller, so a failed create must leave it alive; the test deletes
    // it itself.
    EXPECT_FALSE(docGuard.isNull());
    delete doc;
}
