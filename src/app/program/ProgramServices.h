#pragma once

#include "document/DocumentServices.h"

class CAmeldoApp;
class ShellContext;

// The program's own wiring: the model document's services over the real
// file store, main window, window factory, dialogs and catalogue, and the
// document templates the application opens files with.
namespace ProgramServices {

// Registers the model template (and whatever other templates the program
// has) with the application.
void RegisterTemplates(CAmeldoApp& app);

// The services every model document of the program is made with; the
// window factory needs the main window, so call it once that exists.
DocumentServices MakeDocumentServices(ShellContext& shell);

} // namespace ProgramServices
