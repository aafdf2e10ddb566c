#include "app/startup/SingleInstance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <thread>

namespace {

// A private runtime folder for the socket, as each user has.
class SingleInstanceTest : public ::testing::Test
{
protected:
    SingleInstanceTest()
    {
        m_hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        QFile model(m_runtime.filePath(QStringLiteral("x.ald")));
        if (model.open(QIODevice::WriteOnly))
            model.write("model");
        m_model = model.fileName();
    }
    ~SingleInstanceTest() override
    {
        if (m_hadRuntime)
            qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

    // Sends raw bytes from another thread, as a second program would, while
    // this thread's event loop serves the receiver; the one-byte answer.
    QByteArray SendRaw(const QByteArray& bytes)
    {
        QByteArray answer;
        std::atomic<bool> done = false;
        std::thread sender([&] {
            QLocalSocket socket;
            socket.connectToServer(SingleInstance::ServerPath());
            if (socket.waitForConnected(1000)) {
                socket.write(bytes);
                socket.waitForBytesWritten(1000);
                if (socket.waitForReadyRead(2000))
                    answer = socket.readAll();
            }
            done = true;
        });
        // The sender's own waits are bounded, so this loop always ends.
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        sender.join();
        return answer;
    }

    // OfferFile from another thread while this thread serves the receiver.
    // OfferFile gives up by its own deadlines, so the loop always ends.
    bool Offer(const QString& path)
    {
        bool result = false;
        std::atomic<bool> done = false;
        std::thread sender([&] {
            result = SingleInstance::OfferFile(path);
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        sender.join();
        return result;
    }

    QTemporaryDir m_runtime;
    QByteArray m_oldRuntime;
    bool m_hadRuntime = false;
    QString m_model;
};

} // namespace

TEST_F(SingleInstanceTest, TheRunningProgramTakesAFileAndOpensItAfterAnswering)
{
    SingleInstance first;
    ASSERT_TRUE(first.Listen());
    QSignalSpy received(&first, &SingleInstance::FileReceived);
    EXPECT_TRUE(Offer(m_model));
    ASSERT_TRUE(received.size() == 1 || received.wait(10000));
    EXPECT_EQ(received.at(0).at(0).toString(), m_model);
}

TEST_F(SingleInstanceTest, NobodyListeningGivesFalse)
{
    EXPECT_FALSE(Offer(m_model));
}

TEST_F(SingleInstanceTest, AServerThatNeverAnswersIsGivenUpOnInTime)
{
    // The offer gives up after its answer deadline (half a second); the
    // server did get the request, so the offer was not refused earlier.
    EXPECT_EQ(SingleInstance::kAnswerMs, 500);
    QLocalServer mute;
    ASSERT_TRUE(mute.listen(SingleInstance::ServerPath()));
    EXPECT_FALSE(Offer(m_model));
    QLocalSocket* request = mute.nextPendingConnection();
    ASSERT_NE(request, nullptr);
    if (request->bytesAvailable() == 0)
        request->waitForReadyRead(10000);
    EXPECT_EQ(request->readAll(), m_model.toUtf8() + '\n');
}

TEST_F(SingleInstanceTest, AStaleSocketIsReplaced)
{
    {
        // A socket file nobody serves, as a crashed program leaves it.
        QLocalServer crashed;
        crashed.setSocketOptions(QLocalServer::UserAccessOption);
        ASSERT_TRUE(crashed.listen(SingleInstance::ServerPath()));
        QFile socketFile(SingleInstance::ServerPath());
        // close() would remove the file: leave it behind by moving it back.
        ASSERT_TRUE(QFile::rename(SingleInstance::ServerPath(), SingleInstance::ServerPath() + "~"));
        crashed.close();
        ASSERT_TRUE(QFile::rename(SingleInstance::ServerPath() + "~", SingleInstance::ServerPath()));
    }
    ASSERT_TRUE(QFile::exists(SingleInstance::ServerPath()));
    SingleInstance next;
    EXPECT_TRUE(next.Listen());
    EXPECT_TRUE(Offer(m_model));
}

TEST_F(SingleInstanceTest, OnlyAnExistingRegularFileByAbsolutePathIsTaken)
{
    SingleInstance first;
    ASSERT_TRUE(first.Listen());
    QSignalSpy received(&first, &SingleInstance::FileReceived);
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"relative", QByteArray("x.ald\n")},
        {"missing", (m_runtime.path() + QStringLiteral("/nada.ald\n")).toUtf8()},
        {"folder", (m_runtime.path() + QStringLiteral("\n")).toUtf8()},
        {"too long", QByteArray(5000, 'a')},
        {"invalid UTF-8", QByteArray("/dados/\xff\xfe.ald\n")},
        {"no line end", m_model.toUtf8()},
    };
    // Each refusal was answered, so each request was handled; whatever a
    // handled request emits is delivered by the events processed here.
    for (const auto& c : cases)
        EXPECT_EQ(SendRaw(c.bytes), QByteArray("0")) << c.what;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(received.size(), 0);
    // The same path, handled alike, does arrive.
    EXPECT_EQ(SendRaw(m_model.toUtf8() + '\n'), QByteArray("1"));
    ASSERT_TRUE(received.size() == 1 || received.wait(10000));
}

TEST_F(SingleInstanceTest, ASecondProgramWithoutAFileLeavesTheFirstListening)
{
    SingleInstance first;
    ASSERT_TRUE(first.Listen());
    SingleInstance second;
    EXPECT_FALSE(second.Listen());
    EXPECT_FALSE(second.IsListening());
    EXPECT_TRUE(Offer(m_model));
}
