#pragma once

#include <QObject>
#include <QTimer>

class QLabel;

// Keeps the status bar's "CAP" and "NUM" sections enabled while the lock is
// on. Only X11 tells the lock states (read through XKB, loaded at run time
// so that the program needs no X11 library elsewhere); on other platforms
// both stay greyed.
class LockIndicators : public QObject
{
    Q_OBJECT

public:
    LockIndicators(QLabel* caps, QLabel* num, QObject* parent = nullptr);

    // False where the platform cannot tell.
    bool Available() const { return m_read != nullptr; }
    void Refresh();

private:
    using ReadStates = int (*)(void* display, unsigned int device, unsigned int* state);

    QLabel* m_caps;
    QLabel* m_num;
    void* m_display = nullptr;
    ReadStates m_read = nullptr;
    QTimer m_timer;
};
