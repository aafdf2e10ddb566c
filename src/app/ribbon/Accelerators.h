#pragma once

#include <QKeyCombination>
#include <QtGlobal>

#include <span>

class CommandRouter;
class QWidget;

// The program's keyboard shortcuts. Each runs its command through the
// router, so a disabled command's key does nothing; a focused text editor
// keeps its own standard keys.
class Accelerators
{
public:
    struct Key
    {
        QKeyCombination key;
        quint16 id;
    };

    // In table order; a key listed twice keeps its first command.
    static std::span<const Key> Table();
    static void Install(QWidget* window, CommandRouter& router);
};
