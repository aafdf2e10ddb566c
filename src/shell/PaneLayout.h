#pragma once

// The two pane arrangements of the main window, captured while it is
// created: `Normal` shows the data and results panes as one tabbed group
// (the data sheet closed); `Oculto` hides that group into the auto-hide bar.
enum class PaneLayout {
    Normal,
    Oculto,
};
