/*
 * Checks how a document keeps its views and passes updates to them. A view registers when it is
 * constructed with a document and leaves when destroyed; UpdateAllViews calls the registered ones
 * in order, except the sender. The fakes log each call as "name.update(sender,hint)", with "-" for
 * a null sender.
 */
#include "shell/DocumentBase.h"

#include "support/FakeShell.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(DocumentBase, UpdateAllViewsCallsEveryOtherViewOnceInRegistrationOrder)
{
    EnsureTestApplication();
    CallLog log;
    // Declared before the views so that it outlives them, since each view leaves its document on
    // destruction.
    FakeDocument doc("doc", &log);
    FakeView a("a", &log, &doc);
    FakeView b("b", &log, &doc);
    FakeView c("c", &log, &doc);
    auto gone = std::make_unique<FakeView>("gone", &log, &doc);
    FakeView d("d", &log, &doc);
    gone.reset(); // leaves its document

    doc.UpdateAllViews(&b, 2);
    EXPECT_EQ(log, (CallLog{"a.update(b,2)", "c.update(b,2)", "d.update(b,2)"}));

    log.clear();
    doc.UpdateAllViews(nullptr, 1);
    EXPECT_EQ(log, (CallLog{"a.update(-,1)", "b.update(-,1)", "c.update(-,1)", "d.update(-,1)"}));
}

// A view whose update destroys a later view: the destroyed one is skipped.
class DestroyingView : public FakeView
{
public:
    using FakeView::FakeView;
    // Registered between first and last, so it disappears while UpdateAllViews is still going
    // through the views.
    std::unique_ptr<FakeView> victim;
    void OnUpdate(ViewBase* sender, int hint) override
    {
        // Logs the call before the victim goes.
        FakeView::OnUpdate(sender, hint);
        victim.reset();
    }
};

TEST(DocumentBase, ViewDestroyedDuringAnUpdateIsSkipped)
{
    EnsureTestApplication();
    CallLog log;
    FakeDocument doc("doc", &log);
    DestroyingView first("first", &log, &doc);
    first.victim = std::make_unique<FakeView>("victim", &log, &doc);
    FakeView last("last", &log, &doc);

    doc.UpdateAllViews(nullptr, 2);
    EXPECT_EQ(log, (CallLog{"first.update(-,2)", "last.update(-,2)"}));
}

TEST(DocumentBase, ModifiedFlagAndViewRegistration)
{
    EnsureTestApplication();
    CallLog log;
    FakeDocument doc("doc", &log);
    EXPECT_FALSE(doc.IsModified());
    doc.SetModifiedFlag();
    EXPECT_TRUE(doc.IsModified());
    doc.SetModifiedFlag(false);
    EXPECT_FALSE(doc.IsModified());

    {
        FakeView v("v", &log, &doc);
        EXPECT_EQ(v.GetDocument(), &doc);
        doc.AddView(&v); // already registered: no second entry
        EXPECT_EQ(doc.Views().size(), 1u);
    }
    // The view left the scope above, and its single registration went with it.
    EXPECT_TRUE(doc.Views().empty());
}

} // namespace
