/*
 * Gives the spreadsheet tests surroundings of their own: a temporary folder, numbers with a
 * decimal comma and a small catalogue workbook, plus helpers to write workbooks, read grid values,
 * flush Qt's event queue and read back the trace log. The constructor redirects program-wide
 * settings and the destructor resets the two folders, so one test's folder is not left set for the
 * next.
 */
#include "SpreadsheetFixture.h"

#include "shell/TraceLog.h"
#include "kit/PropertyGrid.h"
#include "kit/PropertyGridItem.h"
#include "core/model/NumberText.h"
#include "modelfile/catalogue/CataloguePath.h"
#include "spreadsheet/CXLSFrame.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>

SpreadsheetTest::SpreadsheetTest()
{
    SetTraceFolderForTesting(m_env.TempPath().toStdString());
    NumberFormat format;
    format.decimal = L",";
    format.thousands = L".";
    SetNumberFormat(format);
    WriteCatalogue(Dir());
    SetCatalogueFolder(Dir());
}

SpreadsheetTest::~SpreadsheetTest()
{
    // Objects waiting for deletion go first, while the redirected folders are still set; clearing
    // those earlier would let late clean-up run without them.
    Drain();
    SetCatalogueFolder({});
    SetTraceFolderForTesting({});
}

QString SpreadsheetTest::Write(const sheetio::Workbook& book, const QString& name)
{
    const std::filesystem::path path = Dir() / name.toStdWString();
    sheetio::WriteXlsx(book, path);
    return QString::fromStdWString(path.wstring());
}

void SpreadsheetTest::WriteCatalogue(const std::filesystem::path& folder)
{
    sheetio::Workbook book;
    sheetio::Sheet& areas = book.addSheet("Areas");
    areas.setText(1, 1, "Código");
    areas.setInt(3, 1, 3);
    areas.setText(3, 2, "Urbana");
    areas.setInt(4, 1, 7);
    areas.setText(4, 2, "Industrial");
    areas.setInt(5, 1, 9);
    areas.setText(5, 2, "Rural");
    for (const char* name : {"Lista2", "Lista3", "Lista4"}) {
        sheetio::Sheet& list = book.addSheet(name);
        list.setText(1, 1, "Código");
        list.setInt(3, 1, 1);
        list.setText(3, 2, "x");
    }
    // The third column is the code of the area a typology belongs to: Galpão and Apartamento point
    // to 7 (Industrial), Casa to 3 (Urbana).
    sheetio::Sheet& tipos = book.addSheet("Tipologias");
    tipos.setText(1, 1, "Código");
    tipos.setInt(3, 1, 5);
    tipos.setText(3, 2, "Galpão");
    tipos.setInt(3, 3, 7);
    tipos.setInt(4, 1, 1);
    tipos.setText(4, 2, "Casa");
    tipos.setInt(4, 3, 3);
    tipos.setInt(5, 1, 2);
    tipos.setText(5, 2, "Apartamento");
    tipos.setInt(5, 3, 7);
    sheetio::WriteXlsx(book, folder / "ListaVar.dat");
}

QString SpreadsheetTest::Value(CXLSFrame& frame, int id)
{
    return frame.Item(static_cast<CXLSFrame::ItemId>(id))->GetValue();
}

void SpreadsheetTest::Drain()
{
    // Handling an event can post further events or deletes, hence several rounds. Deferred deletes
    // are sent explicitly because processEvents() alone does not deliver them outside a running
    // event loop.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

QString SpreadsheetTest::TraceText() const
{
    QString text;
    const QDir dir(m_env.TempPath());
    for (const QString& name : dir.entryList({QStringLiteral("ameldo_*.txt")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}
