#include "../gui/ProgramFixture.h"

namespace {

void OnDisplay(QProcess& process, const QString& display)
{
    QProcessEnvironment env = process.processEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(env);
}

} // namespace

// The same user on two displays: the second start runs a program of its own
// instead of handing its file to the one the user cannot see; a start on the
// first display still hands its file over.
TEST_F(ProgramTest, ASecondDisplayRunsItsOwnProgram)
{
    ASSERT_TRUE(m_written);
    Prepare(m_first);
    OnDisplay(m_first, QStringLiteral(":901"));
    m_first.start(QStringLiteral(AMELDO_PROGRAM),
                  {QStringLiteral("--report-layout"), Path(QStringLiteral("layout.json")), m_model});
    ASSERT_TRUE(m_first.waitForStarted(10000));
    ASSERT_FALSE(WaitForLayout([](const QJsonObject& r) { return Windows(r).size() == 1; }, 60000).isEmpty());

    const QString copy = Path(QStringLiteral("copia.ald"));
    ASSERT_TRUE(QFile::copy(m_model, copy));
    Prepare(m_second);
    OnDisplay(m_second, QStringLiteral(":902"));
    m_second.start(QStringLiteral(AMELDO_PROGRAM),
                   {QStringLiteral("--report-layout"), Path(QStringLiteral("second.json")), copy});
    ASSERT_TRUE(m_second.waitForStarted(10000));
    // Still running once its own window shows the file: it kept it.
    EXPECT_FALSE(m_second.waitForFinished(5000));
    EXPECT_EQ(m_second.state(), QProcess::Running);
    QJsonObject own;
    for (int i = 0; i < 300 && own.isEmpty(); ++i) {
        QFile file(Path(QStringLiteral("second.json")));
        if (file.open(QIODevice::ReadOnly)) {
            const QJsonObject report = QJsonDocument::fromJson(file.readAll()).object();
            if (Windows(report).size() == 1)
                own = report;
        }
        QTest::qWait(100);
    }
    ASSERT_FALSE(own.isEmpty()) << "the second display's program shows no window of its own";
    EXPECT_EQ(Windows(own).at(0).toObject().value(QStringLiteral("title")).toString(), QStringLiteral("copia.ald"));
    // The first program did not get the file.
    QFile file(Path(QStringLiteral("layout.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(Windows(QJsonDocument::fromJson(file.readAll()).object()).size(), 1);

    // A third start on the first display hands its file to the first program.
    QProcess third;
    Prepare(third);
    OnDisplay(third, QStringLiteral(":901"));
    third.start(QStringLiteral(AMELDO_PROGRAM), {copy});
    ASSERT_TRUE(third.waitForFinished(10000));
    EXPECT_EQ(third.exitCode(), 0);
    EXPECT_FALSE(WaitForLayout([](const QJsonObject& r) { return Windows(r).size() == 2; }, 20000).isEmpty());
}
