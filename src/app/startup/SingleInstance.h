#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// One program per user and display: a second start with a file hands the
// file to the program already running on the same display (or, without a
// display, in the same login session), through a local socket in the user's
// private runtime folder. A start on another display runs its own program.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    static constexpr int kConnectMs = 500;
    static constexpr int kAnswerMs = 500;
    static constexpr int kReadMs = 500;
    static constexpr int kMaxRequest = 4096;

    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // The display the program shows on ($DISPLAY, else $WAYLAND_DISPLAY),
    // else the login session ($XDG_SESSION_ID), else empty.
    static QString SessionKey();
    // The socket's path in the runtime folder: "ameldo-desk-" and the
    // session key, percent-encoded so that no key can name another folder.
    static QString ServerPath();

    // Offers the file to a running program; true when it took it (answered
    // "1"). False at once when no program listens, and after the time-outs
    // when one does not answer.
    static bool OfferFile(const QString& absolutePath);

    // Starts answering offers. False when a live program already listens
    // (this one then runs without a server) or the socket cannot be made;
    // a socket left by a program that crashed is removed first.
    bool Listen();
    bool IsListening() const;

signals:
    // An accepted file, emitted after the answer went out.
    void FileReceived(const QString& path);

private:
    void Accept(QLocalSocket* socket);
    void Answer(QLocalSocket* socket);

    QLocalServer* m_server = nullptr;
};
