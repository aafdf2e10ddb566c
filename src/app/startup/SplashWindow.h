#pragma once

#include <QObject>
#include <QPointer>
#include <QSplashScreen>
#include <QTimer>

// The product picture while the main window comes up: hidden after 950 ms
// or at the first key or mouse-button press anywhere in the program (that
// press is consumed).
class SplashWindow : public QSplashScreen
{
    Q_OBJECT

public:
    static constexpr int kTimeoutMs = 950;

    static void EnableSplash(bool enabled);
    static bool IsEnabled();
    // Nothing when disabled or when a splash exists already.
    static void ShowSplash(QWidget* parent = nullptr);
    static void HideSplash();
    static SplashWindow* Current();
    // The single-shot timer that hides the splash after kTimeoutMs.
    QTimer* HideTimer() const { return m_hideTimer; }

    ~SplashWindow() override;

    // The application-wide filter: true when the event was taken.
    static bool FilterAppEvent(QEvent* event);

private:
    explicit SplashWindow(const QPixmap& picture);

    QTimer* m_hideTimer = nullptr;

    static bool s_bHabilitado;
    static QPointer<SplashWindow> s_pSplash;
};
