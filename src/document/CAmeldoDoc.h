#pragma once

#include "shell/DocumentBase.h"
#include "document/Atualizacao.h"
#include "document/DocumentServices.h"
#include "core/analysis/OneVariableRefit.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <map>
#include <memory>
#include <span>
#include <vector>

class DocumentCommand;

// One open model: owns the model record and its data set, creates, opens and
// saves the model file, keeps the model's result, analysis and editing
// windows, and answers the model commands.
//
// A model exists only as a saved file: a new model is saved before it is
// shown, and every calculation starts from a document equal to its file.
// Every contact with the user goes through Prompt(), every contact with the
// main window, the file and the windows through the services given at
// construction, so every flow runs without a screen.
class CAmeldoDoc : public DocumentBase
{
    Q_OBJECT

public:
    explicit CAmeldoDoc(DocumentServices services = {}, QObject* parent = nullptr);
    ~CAmeldoDoc() override;

    // Windows of this model, at most one per kind. Each clears itself when
    // its window is destroyed; a window closed by the document counts as
    // gone at once, even while its deletion is still pending.
    QPointer<QWidget> m_pFrameEquacao;
    QPointer<QWidget> m_pFrameResiduos;
    QPointer<QWidget> m_pFrameVariaveis;
    QPointer<QWidget> m_pFrameCorrelacoes;
    QPointer<QWidget> m_pFrameAderencia;
    QPointer<QWidget> m_pFrameGraficoVariaveis;
    QPointer<QWidget> m_pFramePCA;
    QPointer<QWidget> m_pFrameValidacao;
    QPointer<QWidget> m_pFrameProjecao;
    QPointer<QWidget> m_pFrameDistFrequencia;
    QPointer<QWidget> m_pFrameDados;
    QPointer<QWidget> m_pFrameOperarDados;
    // Views inside the editing frames; each view sets its own when it starts.
    QPointer<QWidget> m_pViewOperarDados;
    QPointer<QWidget> m_pViewDados;
    QPointer<QWidget> m_pViewProjecao;

    dadoModelo m_Modelo;
    CDados_Ameldo m_Dados; // points at m_Modelo
    bool m_bAberto = false; // created or opened successfully

    // Life cycle. New and open return false when the document must be
    // discarded; save returns false after the writer's own message, with
    // the document still modified.
    bool OnNewDocument();
    bool OnOpenDocument(const QString& path);
    bool OnSaveDocument(const QString& path);
    void OnCloseDocument() override;

    // Offers to save unsaved changes: "Sim" saves (asking for a path when
    // there is none or the file is read-only), "Não" keeps the changes
    // unsaved and goes on, "Cancelar" stops. False means stop.
    bool SaveModified() override;
    // Saves under the current path, modified or not. A failure has been
    // reported by the writer already.
    void SaveNow();
    // Saves, asking for a path first when there is none or it is read-only.
    bool DoFileSave();
    // The model was saved under the path the user named: its path, title
    // and place in the recent files follow.
    void TakeSavedName(const QString& path);

    QString GetTitle() const override { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }

    // The model has a password that was not given since it was opened.
    bool IsLocked() const;
    // Critical Student t for a confidence level index, n data and k
    // variables (the statistical functions' table).
    double GetCriticalT(int level, int n, int k) const;

    // Steps of the calculation commands, each true to go on and false to
    // stop; every command composes them in its own order.
    bool CheckProtection();  // a locked model: message 147
    bool CheckSize();        // too few variables or data: message 510
    bool CheckLinearResults(); // stored regression tables fit the model
    bool CloseDataWindows(); // data editing and projection must close
    bool GuardSavedState();  // unsaved changes must be saved first
    bool MarkAndSave();      // always goes on: a failed save was reported
    bool NotifyModelChanged();
    bool PostRefreshResultPanes();
    bool PostShowModels();
    bool ResetPanes();

    // Moves the dependent variable to the last place of the model; false,
    // with nothing changed, for a model too inconsistent to reorder.
    bool PrepareRegressionData();
    // The statistics of the stored non-linear fit, on this document's own
    // data object (the record must be this document's m_Modelo).
    bool ComputeRNLStatistics(dadoModelo& modelo);

    // ---- Changes to the model -------------------------------------------
    // The one way a window changes the model. Each operation saves, keeps
    // the modified flag and tells the views and panes by one rule: the
    // change is the model's at once; a failed save has shown the writer's
    // one message naming the cause and leaves the model modified, to be
    // saved again; either way the views and the panes show the change.

    // Equation eq of the linear regression becomes the model's, also for a
    // locked model (a choice of what is shown). False, with nothing done,
    // when eq is no equation of the model.
    bool SelectEquation(int eq);
    // Opens the list of models on the model's equation; the one the user
    // applies, when another, becomes the model's (SelectEquation); a power
    // its linearisation applies is the model's already (ApplyExponent).
    // True when the model changed.
    bool ChooseEquation();
    // Rows of the data set (numbered from 0) taken into the calculations
    // (considered) or left out; rows already so and rows the data set lacks
    // are skipped. Every fit of the model then describes other rows and is
    // invalidated. False, with nothing done, when no row changed.
    bool SetRowsConsidered(const std::vector<int>& rows, bool considered);
    // The powers x^p become their positions' transformations in equation
    // eq, which is refitted: every figure the list, the views and the panes
    // show for it (coefficients, t, R², F, deviations, outliers, residual
    // bands, elasticities, Durbin-Watson, the rows' residuals). Stored when
    // the change was made; any other status leaves the record and the file
    // as they were.
    RefitStatus ApplyExponent(int eq, std::span<const PowerChange> powers);
    // ---- End of the changes to the model --------------------------------

    // Windows by kind.
    QPointer<QWidget>& WindowMember(WindowKind kind);
    bool CanCreateWindow(WindowKind kind) const;
    // Open and not closing.
    bool IsWindowOpen(WindowKind kind);
    // Raises the open window of the kind, or creates and shows one. False
    // when the window could not be made (traced; the member stays null).
    bool OpenWindow(WindowKind kind);

    // Commands. Registering an id again replaces its command.
    void RegisterCommand(std::unique_ptr<DocumentCommand> command);
    const DocumentServices& Services() const { return m_services; }
    DocumentServices& Services() { return m_services; }

    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;
    bool OnUpdateCommand(quint16 id, CmdUi& ui) override;

private:
    DocumentCommand* AvailableCommand(quint16 id) const;
    void ClearWindowMembers();
    // Asks an open window to close; true when it is gone or closing.
    bool CloseWindow(WindowKind kind);
    void CommitOpenEditor();
    // Saves a change already made to the record and tells the views that
    // the model changed; after a failed save the panes are refilled as a
    // save refills them.
    void SaveChange();

    DocumentServices m_services;
    // Changes handed to SaveChange so far: a dialog that may change the
    // model through the operations tells by it whether it did.
    unsigned m_changesSaved = 0;
    std::map<quint16, std::unique_ptr<DocumentCommand>> m_commands;
    QString m_title;
};
