/*
 * Implements both ends of a one-request exchange over a local socket. A starting program calls
 * OfferFile, which sends the path and a newline and waits for one byte. The running one, once
 * Listen has succeeded, gives each connection a buffer and a timer in Accept; Answer then checks
 * the path, replies "1" or "0" and emits FileReceived. Both ends build the socket's name with
 * ServerPath, so they meet only under the same session key. The listening side works through
 * signals and needs a running event loop.
 */
#include "app/startup/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

namespace {

const char* const kBufferProperty = "ameldoRequest";

// Only an absolute path of an existing, readable regular file is taken; a
// request is never opened on trust.
bool AcceptablePath(const QByteArray& request, QString& path)
{
    QByteArray bytes = request;
    // The newline marks a complete request; one cut short by the timer lacks it and is refused.
    if (!bytes.endsWith('\n'))
        return false;
    bytes.chop(1);
    if (bytes.isEmpty() || bytes.contains('\0'))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Storing the result as a QString runs the conversion, so the error state is known before it
    // is asked for below.
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return false;
    const QFileInfo info(text);
    if (!QDir::isAbsolutePath(text) || !info.exists() || !info.isFile() || !info.isReadable())
        return false;
    path = info.absoluteFilePath();
    return true;
}

} // namespace

SingleInstance::SingleInstance(QObject* parent)
    : QObject(parent)
{
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

QString SingleInstance::SessionKey()
{
    // The runtime folder is the user's in every session: without the
    // display in the name, a start on a second display would hand its file
    // to the program on the first, out of the user's sight.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_ID"}) {
        // A variable holding only blanks counts as unset, and the next one is tried.
        const QString value = qEnvironmentVariable(variable).trimmed();
        if (!value.isEmpty())
            return value;
    }
    return {};
}

QString SingleInstance::ServerPath()
{
    // For the display ":0" the name becomes "ameldo-desk-%3A0"; a slash would be encoded as well.
    const QByteArray key = QUrl::toPercentEncoding(SessionKey());
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("ameldo-desk-") + QString::fromLatin1(key));
}

bool SingleInstance::OfferFile(const QString& absolutePath)
{
    if (absolutePath.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(ServerPath());
    if (!socket.waitForConnected(kConnectMs))
        return false;
    socket.write(absolutePath.toUtf8() + '\n');
    // One deadline covers both sending and waiting, so a slow write leaves less time for the
    // answer.
    const QDeadlineTimer deadline(kAnswerMs);
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
        return false;
    // The answer may already have arrived during the write, so the buffer is checked before each
    // wait.
    while (socket.bytesAvailable() < 1) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0 || !socket.waitForReadyRead(static_cast<int>(left)))
            return false;
    }
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == '1';
}

bool SingleInstance::Listen()
{
    if (IsListening())
        return true;
    const QString path = ServerPath();
    {
        // The probe must come before the removal: deleting a live server's socket file would cut
        // it off from later starts.
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(kConnectMs)) {
            probe.abort();
            return false;
        }
    }
    // Nobody answers: whatever socket file is there was left by a program
    // that ended without closing it.
    QLocalServer::removeServer(path);
    auto* server = new QLocalServer(this);
    // The access option has to be set before listening, since it applies when the socket is
    // created.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        delete server;
        return false;
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection())
            Accept(socket);
    });
    return true;
}

bool SingleInstance::IsListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::Accept(QLocalSocket* socket)
{
    socket->setProperty(kBufferProperty, QByteArray());
    // As the socket's child, the timer goes away with its connection.
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, socket, [this, socket] { Answer(socket); });
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        QByteArray buffer = socket->property(kBufferProperty).toByteArray();
        // Reads at most one byte past the limit, enough to recognise an oversized request without
        // buffering the rest.
        buffer += socket->read(kMaxRequest + 1 - buffer.size());
        socket->setProperty(kBufferProperty, buffer);
        if (buffer.contains('\n') || buffer.size() > kMaxRequest)
            Answer(socket);
    });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    timer->start(kReadMs);
    // Bytes that came before the handler was connected may raise no further signal, so it is run
    // once by hand.
    if (socket->bytesAvailable() > 0)
        emit socket->readyRead();
}

void SingleInstance::Answer(QLocalSocket* socket)
{
    // The reader and the timer can both get here; only the first call answers.
    if (socket->property("ameldoAnswered").toBool())
        return;
    socket->setProperty("ameldoAnswered", true);
    const QByteArray request = socket->property(kBufferProperty).toByteArray();
    QString path;
    // The first newline must be the last byte, so "a\nb\n" is refused. An empty request passes
    // this comparison as -1 == -1, but AcceptablePath turns it down.
    const bool ok = request.size() <= kMaxRequest && request.indexOf('\n') == request.size() - 1
        && AcceptablePath(request, path);
    socket->write(ok ? "1" : "0");
    socket->flush();
    socket->disconnectFromServer();
    // Opened from the event loop: a password prompt must not hold the answer.
    if (ok)
        QTimer::singleShot(0, this, [this, path] { emit FileReceived(path); });
}
