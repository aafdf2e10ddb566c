#pragma once

#include "app/core/DocumentBase.h"
#include "modelfile/catalogue/itemLista.h"

#include <QPointer>
#include <QString>

#include <vector>

class CMainFrame;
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
    static constexpr const char* kOpenFailed = "some error has occured. Make sure to review your code";

    explicit CXLSDoc(QObject* parent = nullptr);
    ~CXLSDoc() override;

    // Opens the file in a new frame of the main window's MDI area (or a
    // free-standing frame without one): the document with its frame, shown
    // maximised, or null after the failure was reported, with nothing left.
    static CXLSDoc* Open(const QString& path, CMainFrame* main);

    // Reads the catalogue's lists and the workbook into the tabs. False
    // after the one open-failure message; the reason goes to the trace log.
    bool OnOpenDocument(const QString& path);
    // The step after reading: tabs "Plan1" … and their grids; a workbook
    // without sheets shows one empty "Plan1".
    bool LoadFromWorkbook(const sheetio::Workbook& workbook);

    // Turning the selection into a model is the next step of this window;
    // until then saving does nothing.
    void OnSaveDocument() {}

    bool SaveModified() override { return true; }

    CXLSTabView* TabView() const;

    int m_nQtdPlanilhas = 0;
    std::vector<itemLista> m_Areas;
    std::vector<itemLista> m_Tipologias;
    CXLSFrame* m_pFrame = nullptr;
};
