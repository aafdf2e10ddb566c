/*
 * Checks what fills the data sheet pane, number 447: the widget made by the factory, or a
 * placeholder when there is no factory or it returns null. The factory has to be set before the
 * main frame is created, because creation is when the view is made.
 */
#include "MainFrameFixture.h"

#include "app/DataSheetViewFactory.h"

#include <QDockWidget>
#include <QLabel>

#include <memory>
#include <vector>

namespace {

// Stands in for the real factory and records its use. With fail set, create() still counts the
// call but returns null.
class RecordingSheetFactory : public DataSheetViewFactory
{
public:
    QWidget* create(QWidget* parent) override
    {
        ++created;
        return fail ? nullptr : new QLabel(QStringLiteral("planilha"), parent);
    }
    void setDocument(CAmeldoDoc* document) override { documents.push_back(document); }
    void update() override {}

    bool fail = false;
    int created = 0;
    std::vector<CAmeldoDoc*> documents;
};

} // namespace

TEST_F(MainFrameTest, DataSheetPaneIsEmptyWithoutAFactory)
{
    CMainFrame& frame = CreatedFrame();
    EXPECT_EQ(frame.CreatePlanilhaView(), nullptr);
    ASSERT_NE(frame.Pane(447)->widget(), nullptr);
    EXPECT_EQ(frame.Pane(447)->widget()->objectName(), QStringLiteral("planilhaPlaceholder"));
}

TEST_F(MainFrameTest, DataSheetViewIsMadeOnceAndFollowsTheCurrentModel)
{
    auto factory = std::make_shared<RecordingSheetFactory>();
    m_frame->SetDataSheetViewFactory(factory);
    CMainFrame& frame = CreatedFrame();
    QWidget* view = frame.Pane(447)->widget();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->objectName(), QStringLiteral("planilhaView"));
    EXPECT_EQ(factory->created, 1);

    CAmeldoDoc doc;
    m_shell->SetCurrentDoc(&doc);
    // Asking again returns the existing view without a second create().
    EXPECT_EQ(frame.CreatePlanilhaView(), view);
    EXPECT_EQ(factory->created, 1);
    // The null entry comes from creation, when no model was current; SetCurrentDoc adds the
    // second. The repeated CreatePlanilhaView adds none.
    EXPECT_EQ(factory->documents, (std::vector<CAmeldoDoc*>{nullptr, &doc}));
}

TEST_F(MainFrameTest, DataSheetViewThatCannotBeMadeLeavesThePaneEmpty)
{
    auto factory = std::make_shared<RecordingSheetFactory>();
    factory->fail = true;
    m_frame->SetDataSheetViewFactory(factory);
    CMainFrame& frame = CreatedFrame();
    EXPECT_EQ(frame.CreatePlanilhaView(), nullptr);
    EXPECT_EQ(frame.Pane(447)->widget()->objectName(), QStringLiteral("planilhaPlaceholder"));
}
