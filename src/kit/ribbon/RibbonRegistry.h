#pragma once

class MiniToolBar;
class QMenu;

// Where the main window leaves its mini bars and context menus for the views
// that show them, by bar identifier.
class RibbonRegistry
{
public:
    static void RegisterMiniBar(int id, MiniToolBar* bar);
    static void RegisterContextMenu(int id, QMenu* menu);
    // Null when none is registered or it was destroyed.
    static MiniToolBar* MiniBar(int id);
    static QMenu* ContextMenu(int id);
};
