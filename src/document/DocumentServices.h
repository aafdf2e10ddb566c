#pragma once

#include "document/DocumentCommand.h"
#include "document/DocumentDialogs.h"
#include "document/ExportServices.h"
#include "document/ModelFileStore.h"
#include "document/NonLinearFitter.h"
#include "document/ShellHooks.h"
#include "document/dea/DeaSolver.h"
#include "document/rna/NetworkEvaluator.h"
#include "document/VariableCatalogue.h"
#include "document/WindowFactory.h"

#include <QString>

class CAmeldoDoc;
class ProjectionComputation;
class ProjectionPageRegistry;
class ProjectionReportSink;
class QDialog;
class QWidget;

#include <functional>
#include <memory>
#include <vector>

// Everything a model document reaches outside itself, given at
// construction. Messages and file choices go through Prompt(). A missing
// service behaves as one that always fails (files, windows, dialogs) or does
// nothing (shell).
struct DocumentServices
{
    using CommandFactory = std::function<std::unique_ptr<DocumentCommand>()>;

    std::shared_ptr<ModelFileStore> files;
    std::shared_ptr<ShellHooks> shell;
    std::shared_ptr<WindowFactory> windows;
    std::shared_ptr<DocumentDialogs> dialogs;
    ExportServices exports;
    std::shared_ptr<VariableCatalogue> catalogue; // may stay null
    // Where the calculation libraries loaded by name lie; empty: the
    // program's folder.
    QString libraryFolder;
    // The DEA solver; the Ambrel library's fnAmbrel when left empty.
    DeaSolver deaSolver;
    // The non-linear fit; nlfit::fitTransformed when left empty.
    NonLinearFitter nonLinearFitter;
    // The trained network's and the ensemble's estimates; EvaluateNetwork
    // and EvaluateBaggedNetworks with libraryFolder when left empty.
    NetworkEvaluator networkEvaluator;
    // Commands of the program beyond the document's own; each document
    // makes one of each. A later entry with the same id replaces an earlier
    // one.
    std::vector<CommandFactory> commands;
    // The projection window's computation (none: nothing is projected, the
    // chart is only redrawn), where its report goes (none: the report
    // command says no report could be made), and the pages its tab view
    // makes (none: the program's standard pages).
    std::shared_ptr<ProjectionComputation> projection;
    std::shared_ptr<ProjectionReportSink> projectionReport;
    std::shared_ptr<ProjectionPageRegistry> projectionPages;
    // The linearisation dialog of the results view for one equation; empty:
    // the command stays disabled.
    std::function<std::unique_ptr<QDialog>(CAmeldoDoc& document, int equation, QWidget* parent)>
        linearisationFactory;
};
