/*
 * Holds the ribbon and its menus as constant tables, built from the inside out: popups, then
 * controls, groups and tabs. Each level refers to the one below by a span, so a table must be
 * defined before the one that uses it. The arrays have static storage, and the accessors at the
 * end hand out views of them that stay valid for the whole run. Entries are positional, so
 * changing the field order in the header changes the meaning of every row here.
 */
#include "app/ribbon/RibbonLayout.h"

#include "shell/CommandIds.h"

#include <array>

namespace {

using K = RibbonKind;
using E = RibbonPopupEntry;
using C = RibbonControlDef;
using G = RibbonGroupDef;
using M = RibbonMenuEntry;

// Id 0 without a text is what IsSeparator tests for; id 0 with a text would be a submenu.
constexpr M kSep{0};

// Tab "&Modelo" -------------------------------------------------------------
constexpr std::array kModelo{C{57600, K::Button}, C{57601, K::Button}, C{57603, K::Button},
                             C{57604, K::Button}, C{32799, K::Button}};
// Command 57607 is also used below as the id of the group that holds this row, so an id is not
// unique across levels.
constexpr std::array kImprimir{C{57606, K::Button}, C{57607, K::Button}, C{57609, K::Button}};
constexpr std::array kTabModelo{G{479, 0, false, kModelo}, G{57607, 0, false, kImprimir}};

// Tab "&Editar" -------------------------------------------------------------
constexpr std::array kPastePopup{E{57637}, E{57639}};
// The main part sends 57637, and the arrow's popup offers the same command again beside 57639.
constexpr std::array kClipboard{C{57637, K::SplitButton, false, kPastePopup}, C{57635, K::Button},
                                C{57634, K::Button}, C{435, K::Button}};
// Read as: a gallery over item set 2020, 290 wide and 508 high, with labels and a scroll bar.
constexpr std::array kFontFacePopup{E{2020, true, 290, 508, true, true}};
constexpr std::array kFontSizePopup{E{2016, true, 42, 272, false, true}};
// A popup may mix kinds: here a gallery without labels or scroll bar, followed by the plain
// command 32844.
constexpr std::array kHighlightPopup{E{500, true, 150, 92, false, false}, E{32844}};
// The popup's last button of old had no caption and nothing behind it.
constexpr std::array kFontColorPopup{E{9948}, E{499, true, 171, 145, true, false}};
// An empty array cannot deduce its element type, so it is spelled out. It gives 32830 a split
// button whose popup has no entries.
constexpr std::array<E, 0> kNoPopup{};
// The third field marks the start of a new column: 2042 opens one that also holds 2044, and 2046
// opens the next. Moving a row therefore means checking the flags around it. For the two combo
// boxes the last number is the width of the box itself, 130 and 45, while their galleries have
// widths of their own, 290 and 42.
constexpr std::array kFonte{
    C{6035, K::ComboBox, false, kFontFacePopup, 130},
    C{6036, K::ComboBox, false, kFontSizePopup, 45},
    C{2042, K::Button, true},
    C{2044, K::Button},
    C{2046, K::Button, true},
    C{32828, K::Button, true},
    C{32829, K::Button},
    C{32830, K::SplitButton, false, kNoPopup},
    C{32853, K::Button, true},
    C{2048, K::Button, true},
    C{32854, K::Button},
    C{32855, K::Button},
    C{2055, K::ColorPopup, true, kHighlightPopup},
    C{6037, K::ColorPopup, false, kFontColorPopup},
};
// Column starts are 2051, 2053, 32833, 691 and 32857; the first three rows fill the opening
// column, which needs no flag.
constexpr std::array kParagrafo{
    C{32775, K::Button},       C{2049, K::Button},        C{2050, K::Button},
    C{2051, K::Button, true},  C{2052, K::Button},        C{2053, K::Button, true},
    C{32833, K::Button, true}, C{32834, K::Button},       C{32835, K::Button},
    C{32856, K::Button},       C{691, K::Button, true},   C{32857, K::Button, true},
};
// The gallery's item set has the same number, 2022, as the button that opens it.
constexpr std::array kTablePopup{E{53694}, E{2022, true, 190, 175, true, false}};
constexpr std::array kTabelas{C{2022, K::ButtonPopup, false, kTablePopup}};
constexpr std::array kFindPopup{E{57636}, E{437}};
constexpr std::array kLocalizar{C{57636, K::SplitButton, false, kFindPopup}, C{57641, K::Button},
                                C{32892, K::Button}};
// The second and third fields are the option button's command and whether it is shown. 6025 shows
// the button for 6029, 6024 names 2039 but keeps it hidden, and 6009 has none.
constexpr std::array kTabEditar{G{6024, 2039, false, kClipboard}, G{6025, 6029, true, kFonte},
                                G{6023, 6031, true, kParagrafo}, G{6009, 0, false, kTabelas},
                                G{6026, 0, false, kLocalizar}};

// Tab "E&xibir" -------------------------------------------------------------
constexpr std::array kDocumentos{C{439, K::Button}, C{57609, K::Button}, C{440, K::Button}};
constexpr std::array kEsconder{C{59393, K::CheckBox}, C{59394, K::CheckBox}, C{59395, K::CheckBox}};
constexpr std::array kRelatorios{C{32824, K::Button}, C{32774, K::Button}};
constexpr std::array kWindowList{E{35000}};
// The last control is a pure popup: 442 sends nothing itself and opens the list with entry 35000.
constexpr std::array kJanelas{C{57648, K::Button}, C{57649, K::Button},
                              C{442, K::Popup, false, kWindowList}};
constexpr std::array kTabExibir{G{6003, 0, false, kDocumentos}, G{6022, 0, false, kEsconder},
                                G{6008, 0, false, kRelatorios}, G{6006, 0, false, kJanelas}};

// Tab "Variáveis" -----------------------------------------------------------
constexpr std::array kVariaveis{C{32820, K::Button}, C{32809, K::Button}, C{32808, K::Button},
                                C{32817, K::Button}, C{32810, K::Button}, C{32842, K::Button}};
constexpr std::array kMultivariada{C{32949, K::Button}, C{32950, K::Button}};
constexpr std::array kTabVariaveis{G{461, 0, false, kVariaveis}, G{6038, 0, false, kMultivariada}};

// Tab "Dados" ---------------------------------------------------------------
constexpr std::array kIncluirPopup{E{32933}, E{32934}};
// 32933 is both the split button's own command and the first entry of its popup.
constexpr std::array kDados{C{32802, K::Button},  C{32933, K::SplitButton, false, kIncluirPopup},
                            C{32932, K::Button},  C{32803, K::Button},
                            C{32806, K::Button},  C{32948, K::Button}};
constexpr std::array kNotas{C{32952, K::Button}, C{32953, K::Button}, C{32954, K::Button},
                            C{32955, K::Button}, C{32957, K::Button}, C{32956, K::CheckBox}};
constexpr std::array kExportar{C{32936, K::Button}, C{32938, K::Button}, C{32959, K::Button}};
constexpr std::array kImportar{C{32935, K::Button}, C{32937, K::Button}};
constexpr std::array kTabDados{G{460, 0, false, kDados}, G{637, 0, false, kNotas},
                               G{455, 0, false, kExportar}, G{456, 0, false, kImportar}};

// Tab "&Ferramentas" --------------------------------------------------------
// "Outliers" beside "Resíduos": the outliers dialog has no other way in.
constexpr std::array kRL{C{32813, K::Button}, C{32849, K::Button}, C{32822, K::Button}, C{32815, K::Button},
                         C{32821, K::Button}, C{417, K::Button},   C{32816, K::Button}, C{32823, K::Button}};
// Several commands, such as 32815 and 32816, stand in all four groups of this tab. A search by
// command id can therefore find more than one control.
constexpr std::array kRNL{C{423, K::Button},   C{32849, K::Button}, C{32822, K::Button},
                          C{32815, K::Button}, C{417, K::Button},   C{32816, K::Button}};
constexpr std::array kRNA{C{404, K::Button},   C{428, K::Button}, C{431, K::Button},  C{32822, K::Button},
                          C{32815, K::Button}, C{417, K::Button}, C{32816, K::Button}};
constexpr std::array kDEA{C{421, K::Button}, C{32849, K::Button}, C{32816, K::Button}, C{32815, K::Button}};
constexpr std::array kTabFerramentas{G{467, 0, false, kRL}, G{465, 0, false, kRNL}, G{472, 0, false, kRNA},
                                     G{469, 0, false, kDEA}};

// Tab "Gráficos" ------------------------------------------------------------
constexpr std::array kGraficos{C{408, K::Button}, C{32826, K::Button}, C{385, K::Button}, C{32825, K::Button}};
constexpr std::array kTabGraficos{G{462, 0, false, kGraficos}};

// The tabs in display order. Ids 460, 461 and 462 name both a tab and a group inside it, so a
// lookup must know which level it wants.
constexpr std::array kTabs{RibbonTabDef{4012, kTabModelo},     RibbonTabDef{458, kTabEditar},
                           RibbonTabDef{4022, kTabExibir},     RibbonTabDef{461, kTabVariaveis},
                           RibbonTabDef{460, kTabDados},       RibbonTabDef{459, kTabFerramentas},
                           RibbonTabDef{462, kTabGraficos}};

// Menus ---------------------------------------------------------------------
constexpr std::array kSystem{
    M{57600, "&Novo..."}, M{57601, "&Abrir..."},    kSep, M{57603, "Salvar"},
    M{57604, "Salvar Como..."}, kSep, M{57607, "&Imprimir"}, kSep, M{32799, "Proprie&dades ..."},
    kSep, M{57612, "&Enviar..."}, kSep, M{ID_ARQUIVOS_RECENTES, "Recent File"}, kSep,
    M{32940, "Opções"}, M{57665, "Sair"},
};
// The first entry repeats the command of the system menu's print entry, whose page this is.
constexpr std::array kPrint{M{57607, "&Imprimir"}, M{57606, "C&onfiguração da Impressora"},
                            M{57609, "Visualização de Impressão"}, M{57605, "Configuração da Página"}};

// Shared by the options menu and the context menu, so a change here shows in both.
constexpr std::array kStyles{
    M{4000, "Azul - Office 2007"},  M{4001, "Prateado - Office 2007"},
    M{4002, "Preto - Office 2007"}, M{4003, "Água - Office 2007"},
    M{4004, "Windows 7 - Cênico"},  M{4005, "Azul - Office 2010"},
    M{4006, "Prateado - Office 2010"}, M{4007, "Preto - Office 2010"},
    M{4008, "Cores do Sistema Operacional"},
};
// The context menu has its own shorter list, kContextFont, with another text for 32900 and without
// 32905. A new font size has to be added to both.
constexpr std::array kRibbonFont{M{32900, "Padrão do Sistema"}, kSep, M{32901, "Normal"}, M{32902, "Grande"},
                                 M{32903, "Extra Grande"}, kSep, M{32905, "Auto Organiza"}};
// The zero ids with a title and a span are submenus; their rows are the tables above.
constexpr std::array kOptions{M{0, "Estilo", kStyles}, M{0, "Fonte", kRibbonFont}, kSep,
                              M{32926, "Animação"}, M{32905, "Borda do Tema"}};

constexpr std::array kContextFont{M{32900, "Padrão Windows"}, kSep, M{32901, "Normal"}, M{32902, "Grande"},
                                  M{32903, "Extra Grande"}};
constexpr std::array kContextOptions{M{0, "Estilos", kStyles}, M{0, "Fonte", kContextFont}};
constexpr std::array kContext{M{57635, "&Recortar"}, M{57634, "&Copiar"}, M{57637, "C&olar"}, kSep,
                              M{32838, "&Fonte..."}, M{32777, "&Parágrafo..."}, M{32775, "Marcadores"}, kSep,
                              M{0, "Opções", kContextOptions}};

// The type and count are written out because plain numbers would deduce int. The count must follow
// the list: one entry too many does not compile, and one too few leaves a trailing id 0.
constexpr std::array<quint16, 5> kQuickAccess{57603, 57643, 57607, 57634, 32813};
constexpr std::array<quint16, 11> kMiniBarButtons{2042, 2044, 32828, 32829, 32833, 32834,
                                           32835, 32856, 2052, 2051, 32775};

} // namespace

// Each accessor converts its array to a span without copying, so callers may keep the result.
std::span<const RibbonTabDef> RibbonLayout::Tabs() { return kTabs; }
std::span<const RibbonMenuEntry> RibbonLayout::SystemMenu() { return kSystem; }
std::span<const RibbonMenuEntry> RibbonLayout::PrintPage() { return kPrint; }
std::span<const RibbonMenuEntry> RibbonLayout::OptionsMenu() { return kOptions; }
std::span<const RibbonMenuEntry> RibbonLayout::ContextMenu() { return kContext; }
std::span<const quint16> RibbonLayout::QuickAccessInitial() { return kQuickAccess; }
std::span<const quint16> RibbonLayout::MiniBarButtons() { return kMiniBarButtons; }
