/*
 * Gives GUI tests a temporary folder tree with a stack-loss model file in it, and the means to run
 * up to two program processes against that tree. The constructor makes the folders and the model,
 * and Prepare points a process's environment at them before it is started. Tests then follow the
 * program from outside, through the JSON layout report and the trace file it leaves in the tree.
 * The destructor ends whatever is still running.
 */
#pragma once

#include "../panes/StacklossModel.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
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

#include <functional>

// One user's private folders and the stack-loss model written by the
// model workbook writer.
class ProgramTest : public ::testing::Test
{
protected:
    ProgramTest()
    {
        for (const char* sub : {"tmp", "config", "run"})
            QDir(m_dir.path()).mkpath(QString::fromLatin1(sub));
        // The XDG rules require the runtime directory to be accessible to its owner alone, and Qt
        // checks this.
        QFile::setPermissions(Path(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_model = Path(QStringLiteral("stackloss.ald"));
        dadoModelo modelo;
        CDados_Ameldo dados;
        dados.m_pModelo = &modelo;
        FillStackloss(modelo, dados);
        ModelFileError error;
        // The result is kept rather than asserted, so a test has to look at m_written before it
        // relies on the file.
        m_written = WriteModelFile(dados, m_model.toStdString(), true, error) != 0;
    }
    ~ProgramTest() override
    {
        // Processes are ended here, while the folders they use still exist; the wait gives each up
        // to five seconds to go.
        for (QProcess* p : {&m_first, &m_second})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
    }

    QString Path(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

    void Prepare(QProcess& process) const
    {
        // Starts from the test's own environment, so that paths and library settings carry over,
        // and replaces only what must be private or fixed. It takes effect when the process
        // starts, so call this first.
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
                // A report caught half written does not parse and yields an empty object, so it is
                // simply read again on the next round.
                const QJsonObject report = QJsonDocument::fromJson(file.readAll()).object();
                if (!report.isEmpty() && ready(report))
                    return report;
            }
            // Waits with the event loop running, so the QProcess objects keep handling their
            // events between reads.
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
        // Drops the first tab-separated field: "a", "b", "c" becomes "b", "c" with the tab between
        // them kept. A line without a tab adds an empty string.
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
            if (!line.isEmpty())
                lines.push_back(line.section(QLatin1Char('\t'), 1));
        return lines;
    }

    // Declared before the processes and so destroyed after them, which removes the folders last.
    QTemporaryDir m_dir;
    QString m_model;
    bool m_written = false;
    QProcess m_first;
    QProcess m_second;
};

