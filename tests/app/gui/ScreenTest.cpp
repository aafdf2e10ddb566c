/*
 * Runs the program under a virtual X server through a shell script, then compares the layout
 * report it left with the picture taken of the screen. The report says where each part should be,
 * and the pixel helpers look inside those rectangles for rows of dark text or for colours unlike
 * the ribbon's. A part that is reported but not painted therefore fails. The session has to end
 * before its files are read.
 */
#include "ProgramFixture.h"

#include "shell/StringTable.h"
#include "app/ribbon/RibbonLayout.h"
#include "support/ScreenshotFolder.h"

#include <QImage>
#include <QStandardPaths>

#include <set>

namespace {

// The array holds x, y, width and height. With another length the result is a null rectangle, in
// which the pixel helpers find nothing, so a missing entry fails the checks instead of reading
// stray pixels.
QRect RectOf(const QJsonValue& value)
{
    const QJsonArray a = value.toArray();
    return a.size() == 4 ? QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt()) : QRect();
}

// A file that cannot be opened and text that is not a JSON object both come back as an empty
// object, so callers need one isEmpty() check.
QJsonObject ReadJson(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object()
                                          : QJsonObject();
}

// Text is drawn dark on the light panes and grids of the theme.
bool IsInk(QRgb pixel)
{
    // The ribbon background used below, (219, 230, 244), has a grey value of 228 and is far from
    // counting as ink.
    return qGray(pixel) < 110;
}

// Separate runs of rows that hold ink: the lines of text in the rectangle.
int TextRows(const QImage& image, const QRect& rect)
{
    // Clipping keeps pixel() inside the image when a reported rectangle reaches past the screen.
    const QRect r = rect.intersected(image.rect());
    int runs = 0;
    bool previous = false;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        bool ink = false;
        for (int x = r.left(); x <= r.right() && !ink; ++x)
            ink = IsInk(image.pixel(x, y));
        // A run is counted at its first inked row only. Rows blank, ink, ink, blank, ink give 2;
        // lines with no blank row between them count as one.
        if (ink && !previous)
            ++runs;
        previous = ink;
    }
    return runs;
}

bool Near(QRgb pixel, const QColor& expected, int tolerance)
{
    return std::abs(qRed(pixel) - expected.red()) <= tolerance
        && std::abs(qGreen(pixel) - expected.green()) <= tolerance
        && std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

// Any pixel clearly unlike the background: something is drawn there.
bool ShowsSomething(const QImage& image, const QRect& rect, const QColor& background)
{
    // The tolerance of 40 applies to each channel: against a background blue of 244, a blue of 204
    // is still background and 203 already counts as drawn.
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (!Near(image.pixel(x, y), background, 40))
                return true;
    return false;
}

} // namespace

TEST_F(ProgramTest, OnAnXScreenTheWindowShowsRibbonPanesAndModel)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "xvfb não instalado (scripts/setup --test o instala): teste de tela ignorado";
    ASSERT_TRUE(m_written);
    const QString copy = Path(QStringLiteral("copia.ald"));
    ASSERT_TRUE(QFile::copy(m_model, copy));

    QProcess session;
    Prepare(session);
    QProcessEnvironment env = session.processEnvironment();
    // Both variables would steer the program to another platform or display than the one xvfb-run
    // provides, so they are dropped after Prepare has set up the rest.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    session.setProcessEnvironment(env);
    // With -a xvfb-run picks a free display number, so parallel runs do not collide. The 1600x1000
    // screen is what the minimum window size of 1500x900 below relies on.
    session.start(xvfb, {QStringLiteral("-a"), QStringLiteral("-s"),
                         QStringLiteral("-screen 0 1600x1000x24"), QStringLiteral("bash"),
                         QStringLiteral(AMELDO_SCREEN_SCRIPT), QStringLiteral(AMELDO_PROGRAM),
                         QStringLiteral(AMELDO_XSHOT), m_model, copy, m_dir.path()});
    ASSERT_TRUE(session.waitForFinished(150000));
    ASSERT_EQ(session.exitCode(), 0);

    // The pictures are kept before the checks on them, so a failed run leaves them too.
    // QFile::copy does not overwrite, hence the remove first.
    if (const QString kept = ScreenshotFolder(); !kept.isEmpty()) {
        for (const char* name : {"first.png", "second.png"}) {
            const QString target = QDir(kept).filePath(QStringLiteral("app_startup_") + QString::fromLatin1(name));
            QFile::remove(target);
            QFile::copy(Path(QString::fromLatin1(name)), target);
        }
    }

    // The session's exit code is the script's own; that of the second start comes through this
    // file.
    QFile exitFile(Path(QStringLiteral("second_exit.txt")));
    ASSERT_TRUE(exitFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(exitFile.readAll().trimmed(), QByteArray("0"));

    const QJsonObject layout = ReadJson(Path(QStringLiteral("first.json")));
    const QImage shot = QImage(Path(QStringLiteral("first.png"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(layout.isEmpty());
    ASSERT_FALSE(shot.isNull());

    const QRect window = RectOf(layout.value(QStringLiteral("window")));
    EXPECT_GE(window.width(), 1500);
    EXPECT_GE(window.height(), 900);

    const QJsonObject ribbon = layout.value(QStringLiteral("ribbon")).toObject();
    const QJsonArray tabs = ribbon.value(QStringLiteral("tabs")).toArray();
    QStringList captions;
    for (const RibbonTabDef& tab : RibbonLayout::Tabs())
        captions.push_back(StringTable::Caption(tab.id));
    ASSERT_EQ(tabs.size(), 7);
    QStringList shown;
    for (const QJsonValue& tab : tabs)
        shown.push_back(tab.toObject().value(QStringLiteral("caption")).toString());
    EXPECT_EQ(shown, captions);
    QRect tabRow;
    for (const QJsonValue& tab : tabs) {
        const QRect r = RectOf(tab.toObject().value(QStringLiteral("rect")));
        // Uniting with the null start rectangle gives the first tab's rectangle, and each further
        // tab widens it, so right() ends at the last tab.
        tabRow = tabRow.united(r);
        EXPECT_GT(TextRows(shot, r), 0) << tab.toObject().value(QStringLiteral("caption")).toString().toStdString();
    }
    const QColor background(0xDB, 0xE6, 0xF4);
    // Right of the last tab, in the tab row: plain ribbon.
    const QPoint plain(tabRow.right() + 40, tabRow.center().y());
    EXPECT_TRUE(Near(shot.pixel(plain), background, 3))
        << QColor(shot.pixel(plain)).name().toStdString();
    // Counted rather than required one by one, so a control that paints nothing does not fail the
    // test as long as 12 others do.
    int drawn = 0;
    for (const QJsonValue& c : ribbon.value(QStringLiteral("controls")).toArray())
        if (ShowsSomething(shot, RectOf(c.toObject().value(QStringLiteral("rect"))), background))
            ++drawn;
    EXPECT_GE(drawn, 12);

    std::map<int, QJsonObject> docks;
    for (const QJsonValue& d : layout.value(QStringLiteral("docks")).toArray())
        docks[d.toObject().value(QStringLiteral("id")).toInt()] = d.toObject();
    // These panes share tab groups, so visible does not mean in front. Text is counted only for
    // 445, which is checked to be the current tab.
    for (int id : {444, 445, 446, 640}) {
        EXPECT_TRUE(docks[id].value(QStringLiteral("visible")).toBool()) << id;
        EXPECT_FALSE(docks[id].value(QStringLiteral("tabified")).toArray().isEmpty()) << id;
    }
    EXPECT_TRUE(docks[445].value(QStringLiteral("current")).toBool());
    EXPECT_GE(TextRows(shot, RectOf(docks[445].value(QStringLiteral("rect")))), 10);

    const QJsonArray windows = Windows(layout);
    ASSERT_EQ(windows.size(), 1);
    const QJsonObject model = windows.at(0).toObject();
    EXPECT_EQ(model.value(QStringLiteral("title")).toString(), QStringLiteral("stackloss.ald"));
    EXPECT_GE(TextRows(shot, RectOf(model.value(QStringLiteral("rect")))), 4);

    const QStringList trace = TraceLines();
    EXPECT_EQ(trace.count(QStringLiteral("Login")), 2);
    EXPECT_EQ(trace.count(QStringLiteral("Check point #1")), 1);
}
