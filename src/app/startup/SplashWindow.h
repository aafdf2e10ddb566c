#pragma once

#include <QObject>
#include <QPointer>
#include <QSplashScreen>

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

    ~SplashWindow() override;

    // The application-wide filter: true when the event was taken.
    static bool FilterAppEvent(QEvent* event);

private:
    explicit SplashWindow(const QPixmap& picture);

    static bool s_bHabilitado;
    static QPointer<SplashWindow> s_pSplash;
};
