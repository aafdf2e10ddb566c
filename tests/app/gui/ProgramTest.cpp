#include "../panes/StacklossModel.h"

#include "model/CDados_Ameldo.h"
#include "model/dadoModelo.h"
#include "modelfile/ModelFile.h"
#include "modelfile/ModelFileError.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One user's private folders and the stack-loss model written by the
// model workbook writer.
class ProgramTest : public ::testing::Test
{
protected:
    ProgramTest()
    {
        for (const char* sub : {"tmp", "config", "run"})
            QDir(m_dir.path()).mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(Path(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_model = Path(QStringLiteral("stackloss.ald"));
        dadoModelo modelo;
        CDados_Ameldo dados;
        dados.m_pModelo = &modelo;
        FillStackloss(modelo, dados);
        ModelFileError error;
        m_written = WriteModelFile(dados, m_model.toStdString(), true, error) != 0;
    }
    ~ProgramTest() override
    {
        for (QProcess* p : {&m_first, &m_second})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
    }

    QString Path(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

    void Prepare(QProcess& process) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), Path(QStringLiteral("tmp")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path(QStringLiteral("run")));
        env.insert(QStringLiteral("LANG"), QStringLiteral("pt_BR.UTF-8"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }

    // The layout report once it satisfies the condition; empty after the
    // time-out.
    QJsonObject WaitForLayout(const std::function<bool(const QJsonObject&)>& ready, int ms) const
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            QFile file(Path(QStringLiteral("layout.json")));
            if (file.open(QIODevice::ReadOnly)) {
                const QJsonObject report = QJsonDocument::fromJson(file.readAll()).object();
                if (!report.isEmpty() && ready(report))
                    return report;
            }
            QTest::qWait(100);
        }
        return {};
    }

    static QJsonArray Windows(const QJsonObject& report)
    {
        return report.value(QStringLiteral("mdi")).toObject().value(QStringLiteral("windows")).toArray();
    }

    QStringList TraceLines() const
    {
        QFile file(QDir(Path(QStringLiteral("tmp")))
                       .filePath(QStringLiteral("ameldo_%1.txt")
                                     .arg(QDate::currentDate().toString(Qt::ISODate))));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        QStringList lines;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
            if (!line.isEmpty())
                lines.push_back(line.section(QLatin1Char('\t'), 1));
        return lines;
    }

    QTemporaryDir m_dir;
    QString m_model;
    bool m_written = false;
    QProcess m_first;
    QProcess m_second;
};

} // namespace

TEST_F(ProgramTest, OpensTheModelAndTakesASecondStartsFile)
{
    ASSERT_TRUE(m_written);
    Prepare(m_first);
    m_first.start(QStringLiteral(AMELDO_PROGRAM),
                  {QStringLiteral("--report-layout"), Path(QStringLiteral("layout.json")), m_model});
    ASSERT_TRUE(m_first.waitForStarted(10000));

    const QJsonObject first = WaitForLayout(
        [](const QJsonObject& r) { return Windows(r).size() == 1; }, 60000);
    ASSERT_FALSE(first.isEmpty()) << "no layout with the model window";
    const QJsonObject window = Windows(first).at(0).toObject();
    EXPECT_EQ(window.value(QStringLiteral("title")).toString(), QStringLiteral("stackloss.ald"));
    EXPECT_TRUE(window.value(QStringLiteral("active")).toBool());
    const QJsonObject ribbon = first.value(QStringLiteral("ribbon")).toObject();
    EXPECT_EQ(ribbon.value(QStringLiteral("tabs")).toArray().size(), 7);
    EXPECT_GE(ribbon.value(QStringLiteral("controls")).toArray().size(), 12);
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
    EXPECT_EQ(trace.count(QStringLiteral("Login")), 2);
    EXPECT_EQ(trace.count(QStringLiteral("Check point #1")), 1);
    EXPECT_TRUE(m_first.state() == QProcess::Running);
}
