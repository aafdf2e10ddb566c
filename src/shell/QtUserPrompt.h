#pragma once

#include "shell/UserPrompt.h"

#include <memory>

class QMessageBox;
class QWidget;

// The prompt of the running program: Qt's message box and file dialog with
// Portuguese button texts, parented to the active window.
class QtUserPrompt final : public UserPrompt
{
public:
    FileAnswer OpenFile(const FileRequest& request) override;
    FileAnswer SaveFile(const FileRequest& request) override;
    int RunDialog(QDialog& dialog) override;

    // The message box ShowMessage runs, built apart so that its icon, buttons
    // and title can be checked without showing it. The title is used as given.
    // Room the window system's title bar takes beside the title (icon,
    // minimise, close), in pixels.
    static constexpr int kTitleBarButtons = 110;
    static std::unique_ptr<QMessageBox> BuildMessageBox(const QString& text, Icon icon,
                                                        Buttons buttons, const QString& title,
                                                        QWidget* parent = nullptr);
    // The answer a button of such a box stands for.
    static Answer AnswerOf(int standardButton);

protected:
    Answer ShowMessage(const QString& text, Icon icon, Buttons buttons,
                       const QString& title) override;

private:
    FileAnswer RunFileDialog(const FileRequest& request, bool save);
};
