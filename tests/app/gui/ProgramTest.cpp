/*
 * Runs the real program as separate processes and judges it from outside, by the layout report,
 * the trace and the process states. The steps depend on each other: the first process must be up
 * and show one window before the second starts with another file. The same report must then show
 * two windows, with the handed-over one active.
 */
#include "ProgramFixture.h"

#include <map>

TEST_F(ProgramTest, OpensTheModelAndTakesASecondStartsFile)
{
    ASSERT_TRUE(m_written);
    Prepare(m_first);
    m_first.start(QStringLiteral(AMELDO_PROGRAM),
                  {QStringLiteral("--report-layout"), Path(QStringLiteral("layout.json")), m_model});
    ASSERT_TRUE(m_first.waitForStarted(10000));

    // An empty object means no report matched within 60 seconds, so the fatal check has to come
    // before any value is read from it.
    const QJsonObject first = WaitForLayout(
        [](const QJsonObject& r) { return Windows(r).size() == 1; }, 60000);
    ASSERT_FALSE(first.isEmpty()) << "no layout with the model window";
    const QJsonObject window = Windows(first).at(0).toObject();
    EXPECT_EQ(window.value(QStringLiteral("title")).toString(), QStringLiteral("stackloss.ald"));
    EXPECT_TRUE(window.value(QStringLiteral("active")).toBool());
    const QJsonObject ribbon = first.value(QStringLiteral("ribbon")).toObject();
    EXPECT_EQ(ribbon.value(QStringLiteral("tabs")).toArray().size(), 7);
    EXPECT_GE(ribbon.value(QStringLiteral("controls")).toArray().size(), 12);
    // A dock missing from the report reads as false through operator[], so it fails the loop below
    // just like a hidden one.
    std::map<int, bool> docks;
    for (const QJsonValue& d : first.value(QStringLiteral("docks")).toArray())
        docks[d.toObject().value(QStringLiteral("id")).toInt()] =
            d.toObject().value(QStringLiteral("visible")).toBool();
    for (int id : {444, 445, 446, 640})
        EXPECT_TRUE(docks[id]) << id;

    // A second start with another file hands it over and ends.
    const QString copy = Path(QStringLiteral("copia.ald"));
    ASSERT_TRUE(QFile::copy(m_model, copy));
    Prepare(m_second);
    m_second.start(QStringLiteral(AMELDO_PROGRAM), {copy});
    ASSERT_TRUE(m_second.waitForFinished(10000));
    EXPECT_EQ(m_second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_second.exitCode(), 0);

    const QJsonObject second = WaitForLayout(
        [](const QJsonObject& r) {
            // Two windows alone do not end the wait: while stackloss.ald is still the active one,
            // this returns false and the next report is tried.
            const QJsonArray windows = Windows(r);
            if (windows.size() != 2)
                return false;
            for (const QJsonValue& w : windows)
                if (w.toObject().value(QStringLiteral("active")).toBool())
                    return w.toObject().value(QStringLiteral("title")).toString() == QStringLiteral("copia.ald");
            return false;
        },
        20000);
    EXPECT_FALSE(second.isEmpty()) << "the handed-over model is not the active window";

    const QStringList trace = TraceLines();
    // Two starts give two Login lines but a single Check point #1, because only the first start
    // goes that far.
    EXPECT_EQ(trace.count(QStringLiteral("Login")), 2);
    EXPECT_EQ(trace.count(QStringLiteral("Check point #1")), 1);
    EXPECT_TRUE(m_first.state() == QProcess::Running);
}
