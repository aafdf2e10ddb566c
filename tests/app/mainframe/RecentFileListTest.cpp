/*
 * Checks the recent file list in memory and as stored in the profile. Adding puts a path at the
 * front and drops the oldest beyond five, and each change is expected in the profile without a
 * separate save call.
 */
#include "app/RecentFileList.h"
#include "app/ShellContext.h"
#include "support/TempEnvironmentGuard.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QSignalSpy>

TEST(MainFrameRecentFiles, KeepsFiveMostRecentFirstInTheProfile)
{
    TempEnvironmentGuard env;
    ShellContext shell;
    RecentFileList& list = shell.RecentFiles();
    QSignalSpy spy(&list, &RecentFileList::Changed);
    for (const char* path : {"/m/a.ald", "/m/b.ald", "/m/c.ald", "/m/d.ald", "/m/e.ald", "/m/f.ald"})
        list.Add(QString::fromLatin1(path));
    // Six paths give six signals, but only five entries: adding the last one pushes out
    // "/m/a.ald".
    EXPECT_EQ(spy.count(), 6);
    EXPECT_EQ(list.Paths(), (QStringList{"/m/f.ald", "/m/e.ald", "/m/d.ald", "/m/c.ald", "/m/b.ald"}));

    // Opening a listed file moves it up instead of listing it twice.
    list.Add(QStringLiteral("/m/c.ald"));
    EXPECT_EQ(list.Paths(), (QStringList{"/m/c.ald", "/m/f.ald", "/m/e.ald", "/m/d.ald", "/m/b.ald"}));
    // Index 1 is "/m/f.ald", which leaves c, e, d, b. Index 7 lies past the end and changes
    // nothing.
    list.Remove(1);
    list.Remove(7);
    EXPECT_EQ(list.At(1), QStringLiteral("/m/e.ald"));
    // Four entries remain, so 3 is the last index and 4 reads as an empty string.
    EXPECT_EQ(list.At(4), QString());

    QSettings profile(QString::fromUtf8(ShellContext::kOrganization),
                      QString::fromUtf8(ShellContext::kApplication));
    profile.beginGroup(QStringLiteral("Recent File List"));
    // Profile keys count from 1 and list positions from 0, so File4 holds the entry at index 3.
    // File5 must disappear when the list shrinks.
    EXPECT_EQ(profile.value(QStringLiteral("File1")).toString(), QStringLiteral("/m/c.ald"));
    EXPECT_EQ(profile.value(QStringLiteral("File4")).toString(), QStringLiteral("/m/b.ald"));
    EXPECT_FALSE(profile.contains(QStringLiteral("File5")));
    profile.endGroup();

    // A new program run reads the same list.
    RecentFileList again;
    // This is a separate object, so its paths have to come from the profile.
    again.Load();
    EXPECT_EQ(again.Paths(), list.Paths());
}
