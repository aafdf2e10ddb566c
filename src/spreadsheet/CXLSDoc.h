#pragma once

#include "shell/DocumentBase.h"
#include "modelfile/catalogue/itemLista.h"
#include "modelfile/import/LoadWorksheet.h"
#include "spreadsheet/NewModelFromSelection.h"

#include <QPointer>
#include <QString>

#include <string>
#include <vector>

class MainWindowAccess;
class CXLSFrame;
class CXLSTabView;
namespace sheetio {
class Workbook;
}

// An opened spreadsheet whose cells may become a new model. The file is
// only ever read: editing the grids changes nothing on disk, nothing marks
// the document modified and closing it asks nothing.
class CXLSDoc : public DocumentBase
{
    Q_OBJECT

public:
    explicit CXLSDoc(QObject* parent = nullptr);
    ~CXLSDoc() override;

    // Opens the file and shows it in a new frame of the main window's MDI
    // area (a free-standing frame without one): the document, or null after
    // the failure was reported, with nothing left behind.
    static CXLSDoc* Open(const QString& path, MainWindowAccess* main);

    // Reads the catalogue's lists and the workbook, and turns every
    // worksheet into grid cells. False after a message that says why in the
    // model reader's words; the library's reason goes to the trace log. The
    // frame may come before or after.
    bool OnOpenDocument(const QString& path);
    // The step after reading: one set of cells per worksheet, a workbook
    // without sheets giving one empty "Plan1"; shown at once when the frame
    // exists, else when it is made. Throws what LoadWorksheet throws.
    void LoadFromWorkbook(const sheetio::Workbook& workbook);
    // Fills the tab view with the worksheets read (tabs named as the
    // worksheets) and selects the first tab; the cells then live in the
    // grids only.
    void ShowSheets();

    // Saving never writes the spreadsheet: the pane's range of the active
    // worksheet becomes a new model file, which then opens. path only seeds
    // the proposed model name. True when the model was written and opened.
    bool OnSaveDocument(const QString& path);

    bool SaveModified() override { return true; }

    CXLSTabView* TabView() const;

    int m_nQtdPlanilhas = 0;
    std::vector<itemLista> m_Areas;
    std::vector<itemLista> m_Tipologias;
    CXLSFrame* m_pFrame = nullptr;
    // What making a model needs from the program; set by the template.
    NewModelServices m_newModel;

private:
    // Shows `message`, traces `reason`; false, with nothing kept.
    bool OpenFailed(const std::string& reason, const std::string& message);

    std::vector<LoadedSheet> m_pending;
};
