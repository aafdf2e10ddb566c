#pragma once

#include <QtGlobal>

#include <span>

// The program's ribbon as data: tabs, groups and controls in order, the
// menus of the system button, of the tab row and of the report editor, the
// quick access bar's first set and the mini bar. The builder turns it into
// widgets; nothing else lists the controls.

enum class RibbonKind {
    Button,
    Popup,       // opens its popup, sends nothing itself
    ButtonPopup, // the whole button opens its popup
    SplitButton, // main part sends, arrow opens the popup
    Label,
    CheckBox,
    ComboBox,   // drop-down list with a gallery popup
    ColorPopup, // colour split button with its popup
};

// An entry of a control's popup: a command, or a gallery over item set `id`.
struct RibbonPopupEntry
{
    quint16 id;
    bool gallery = false;
    int width = 0;
    int height = 0;
    bool labels = false;
    bool scrollBar = true;
};

struct RibbonControlDef
{
    quint16 id;
    RibbonKind kind;
    bool newColumn = false;
    std::span<const RibbonPopupEntry> popup = {};
    // Combo boxes: the box's width and its gallery (in popup).
    int width = 0;
};

struct RibbonGroupDef
{
    quint16 id;
    quint16 option = 0; // the option button's command, 0 for none
    bool optionShown = false;
    std::span<const RibbonControlDef> controls;
};

struct RibbonTabDef
{
    quint16 id;
    std::span<const RibbonGroupDef> groups;
};

// A menu entry: a command with the menu's own text, a separator (id 0, no
// text) or a submenu (id 0, its title and entries).
struct RibbonMenuEntry
{
    quint16 id;
    const char* text = nullptr;
    std::span<const RibbonMenuEntry> submenu = {};

    bool IsSeparator() const { return id == 0 && !text; }
    bool IsSubmenu() const { return id == 0 && text; }
};

class RibbonLayout
{
public:
    static std::span<const RibbonTabDef> Tabs();

    // The system button's menu; the print entry is split (its page below),
    // ID_ARQUIVOS_RECENTES marks the recent files, ID_OPCOES and
    // ID_APP_EXIT are the footer buttons.
    static std::span<const RibbonMenuEntry> SystemMenu();
    static std::span<const RibbonMenuEntry> PrintPage(); // after the label 2027
    static std::span<const RibbonMenuEntry> OptionsMenu();
    static std::span<const RibbonMenuEntry> ContextMenu();

    static std::span<const quint16> QuickAccessInitial();
    static std::span<const quint16> MiniBarButtons();

    static constexpr quint16 kSystemButton = 4027;
    static constexpr quint16 kSystemIcon = 438;
    static constexpr quint16 kOptionsCaption = 280;
    static constexpr quint16 kRibbonCaption = 163;
    static constexpr quint16 kMiniBar = 502;
    static constexpr quint16 kContextMenu = 501;
    static constexpr int kMiniBarWidth = 180;
};
