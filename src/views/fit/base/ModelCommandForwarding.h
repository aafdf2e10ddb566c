#pragma once

// The model commands that some result views take over: while such a view is
// active, a ribbon command like "Calcular" or "Editar Dados" is re-posted to
// the model's own frame (the frame of the document's first view, the
// variables view) and runs there exactly as if chosen in that frame.
//
// A view of one of the families below answers, in its command hooks:
//   HasCommandHandler(id): IsForwardedCommand(family, id)
//   OnCommand(id):         ForwardToModelFrame(document, id)
//   OnUpdateCommand(id, ui): ApplyForwardingRule(family, id, document, ui)
// (each before the view's own commands, or after them, as the view needs).

#include <QtGlobal>

#include <vector>

class CAmeldoDoc;
class CmdUi;
struct dadoModelo;

enum class ForwardingFamily {
    Equacao,         // the estimate function and equation pages
    DistFrequencia,  // the frequency distribution view
    Validacao,       // the validation view
    Correlacoes,     // the correlations view
    Pca,             // the principal components view
    Projecao,        // the projection page (its update entries are its own)
};

// The ids a family re-posts (18, 20, 18, 20, 20 and 18), in id order.
const std::vector<quint16>& ForwardedCommands(ForwardingFamily family);
bool IsForwardedCommand(ForwardingFamily family, quint16 id);

// Queues id on the running command router with the model's frame as the
// start of its route and returns at once. Does nothing without a document,
// a first view, that view's frame or a router; a frame closed before the
// command runs drops it.
void ForwardToModelFrame(CAmeldoDoc* document, quint16 id);

// A family's update-UI entry for id, read from the document's record.
struct ForwardingUpdate {
    enum class Kind {
        NoEntry,      // the document's entry, or the handler rule, decides
        SetsNothing,  // an entry that leaves the command as the handler rule has it
        Decides,      // enabled and check as given
    };
    Kind kind = Kind::NoEntry;
    bool enabled = true;
    int check = 0;
};

// numbersShown: the view shows its point numbers (the check mark of
// ID_GRAFICO_NUMERAR in the frequency distribution view).
ForwardingUpdate ForwardingRule(ForwardingFamily family, quint16 id, const dadoModelo& modelo,
                                bool numbersShown = false);

// The rule applied to ui: true when the family has an entry for id (an
// entry that sets nothing leaves ui untouched). Without a document the
// correlations family disables the commands it decides, the entries of the
// PCA family still set nothing, and the other families have no entry.
bool ApplyForwardingRule(ForwardingFamily family, quint16 id, const CAmeldoDoc* document, CmdUi& ui,
                         bool numbersShown = false);
