/*
 * Binds keyboard shortcuts to numeric command ids. Install walks the fixed table once, makes a
 * QShortcut on the window for each distinct key combination and lets it call the router's Execute
 * with the id. Table exposes the same entries to other code, including the one Install skips.
 */
#include "app/ribbon/Accelerators.h"

#include "shell/CommandRouter.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <array>
#include <set>

namespace {

// Order matters where a combination occurs twice: Ctrl+A is listed for 57642 and then for 57601,
// and Install keeps the first. The 31 entries therefore give 30 shortcuts. One id may have several
// keys, as 57634 has Ctrl+C and Ctrl+Insert.
constexpr std::array kKeys{
    Accelerators::Key{QKeyCombination(Qt::Key_Escape), 32767},
    Accelerators::Key{Qt::CTRL | Qt::Key_B, 32828},
    Accelerators::Key{Qt::CTRL | Qt::SHIFT | Qt::Key_B, 32828},
    Accelerators::Key{Qt::CTRL | Qt::Key_I, 32829},
    Accelerators::Key{Qt::CTRL | Qt::SHIFT | Qt::Key_I, 32829},
    Accelerators::Key{Qt::CTRL | Qt::Key_U, 32830},
    Accelerators::Key{Qt::CTRL | Qt::SHIFT | Qt::Key_U, 32830},
    Accelerators::Key{Qt::CTRL | Qt::Key_E, 32834},
    Accelerators::Key{Qt::CTRL | Qt::Key_L, 32833},
    Accelerators::Key{Qt::CTRL | Qt::Key_R, 32835},
    Accelerators::Key{Qt::CTRL | Qt::Key_C, 57634},
    Accelerators::Key{Qt::CTRL | Qt::Key_Insert, 57634},
    Accelerators::Key{Qt::CTRL | Qt::Key_X, 57635},
    Accelerators::Key{Qt::SHIFT | Qt::Key_Delete, 57635},
    Accelerators::Key{Qt::CTRL | Qt::Key_V, 57637},
    Accelerators::Key{Qt::SHIFT | Qt::Key_Insert, 57637},
    Accelerators::Key{Qt::CTRL | Qt::Key_F, 57636},
    Accelerators::Key{QKeyCombination(Qt::Key_F3), 57640},
    Accelerators::Key{Qt::CTRL | Qt::Key_H, 57641},
    Accelerators::Key{Qt::CTRL | Qt::Key_A, 57642},
    Accelerators::Key{Qt::CTRL | Qt::Key_A, 57601},
    Accelerators::Key{Qt::CTRL | Qt::Key_Z, 57643},
    Accelerators::Key{Qt::ALT | Qt::Key_Backspace, 57643},
    Accelerators::Key{Qt::CTRL | Qt::Key_N, 57600},
    Accelerators::Key{Qt::CTRL | Qt::Key_P, 57607},
    Accelerators::Key{Qt::CTRL | Qt::Key_S, 57603},
    Accelerators::Key{QKeyCombination(Qt::Key_F1), 57670},
    Accelerators::Key{Qt::SHIFT | Qt::Key_F1, 57669},
    Accelerators::Key{QKeyCombination(Qt::Key_F6), 57680},
    Accelerators::Key{Qt::SHIFT | Qt::Key_F6, 57681},
    Accelerators::Key{Qt::ALT | Qt::Key_Return, 57860},
};

} // namespace

std::span<const Accelerators::Key> Accelerators::Table()
{
    return kKeys;
}

void Accelerators::Install(QWidget* window, CommandRouter& router)
{
    std::set<int> taken;
    for (const Key& k : kKeys) {
        // Two shortcuts with the same key in one window would be ambiguous to Qt, which then does
        // not emit activated for either, so a repeated combination is passed over.
        if (!taken.insert(k.key.toCombined()).second)
            continue;
        auto* shortcut = new QShortcut(QKeySequence(k.key), window);
        shortcut->setContext(Qt::WindowShortcut);
        // Named by id, not by key: both keys of 32828 are called "accel32828", so a search by name
        // can find more than one.
        shortcut->setObjectName(QStringLiteral("accel%1").arg(k.id));
        const quint16 id = k.id;
        // The router is the connection's context object, so the link ends when the router is
        // destroyed and the captured reference is not used after that. The window owns the
        // shortcut as its parent.
        QObject::connect(shortcut, &QShortcut::activated, &router, [&router, id] { router.Execute(id); });
    }
}
