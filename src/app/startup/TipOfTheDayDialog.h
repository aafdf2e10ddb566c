#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <filesystem>

class QCheckBox;
class QLabel;
class TipView;

// "Dica do Dia": one tip of "tips.txt" at a time, the next one on request;
// the next tip's index and "Mostrar dicas ao iniciar" live in the profile.
class TipOfTheDayDialog : public QDialog
{
    Q_OBJECT

public:
    // tipsFile: "tips.txt" in the program's data folder.
    explicit TipOfTheDayDialog(const std::filesystem::path& tipsFile, QWidget* parent = nullptr);

    // One tip per non-empty line; the fallback lines when the file cannot
    // be read (the program folder is never written).
    static QStringList LoadTips(const std::filesystem::path& tipsFile);
    static QStringList FallbackTips();

    // "Tip"/"StartUp" of the profile, on by default.
    static bool ShowAtStartup();

    int CurrentIndex() const { return m_index; }
    QString CurrentTip() const;
    QWidget* TipWidget() const;
    QCheckBox* StartupCheck() const { return m_startup; }

    void ShowNextTip();

    void done(int result) override;

private:
    void ShowTip(int index);

    QStringList m_tips;
    int m_index = 0;
    TipView* m_view = nullptr;
    QCheckBox* m_startup = nullptr;
};
