/*
 * Builds the window of one spreadsheet, an inner QMainWindow with the worksheet tabs in its centre
 * and a property pane docked at the right. OpenFrame creates the frame and puts it in the MDI
 * area, then OnInitialUpdate pulls the waiting sheets out of the document and fills the two
 * catalogue lists. ShowWorksheetInfo writes a worksheet's counts and range into the pane, and
 * OnValueChanged keeps the typologies in step with the chosen area. The pane is also the store
 * that CXLSDoc::OnSaveDocument reads when it makes a model.
 */
#include "spreadsheet/CXLSFrame.h"

#include "shell/MainWindowAccess.h"
#include "kit/PropertyGrid.h"
#include "kit/PropertyGridDateItem.h"
#include "kit/PropertyGridItem.h"
#include "kit/DocumentIcons.h"
#include "spreadsheet/CXLSDoc.h"
#include "spreadsheet/CXLSTabView.h"

#include <QDateTime>
#include <QDockWidget>
#include <QFileInfo>
#include <QMdiArea>
#include <QMainWindow>

#include <algorithm>

namespace {

QString Text(const std::wstring& w) { return QString::fromStdWString(w); }

} // namespace

CXLSFrame::CXLSFrame(CXLSDoc* document, MainWindowAccess* main, QWidget* parent)
    : MaximisedSubWindow(document, parent), m_document(document), m_inner(new QMainWindow(this)),
      m_tabView(nullptr), m_pane(nullptr)
{
    setWindowIcon(DocumentIcons::Spreadsheet());
    // A QMainWindow makes itself a top-level window even when given a parent. Qt::Widget turns it
    // back into a plain child that can fill this subwindow and still hold a dock.
    m_inner->setWindowFlags(Qt::Widget);
    m_tabView = new CXLSTabView(document, this, m_inner);
    m_inner->setCentralWidget(m_tabView);

    m_pane = new QDockWidget(QStringLiteral("Planilha do Excel"), m_inner);
    m_pane->setObjectName(QStringLiteral("pane%1").arg(kPaneId));
    // DockWidgetClosable is left out, so the pane can be moved or floated but has no close button.
    m_pane->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_pane->setWidget(BuildPropertyGrid());
    m_inner->addDockWidget(Qt::RightDockWidgetArea, m_pane);
    m_inner->resizeDocks({m_pane}, {kPaneWidth}, Qt::Horizontal);
    setWidget(m_inner);

    // From here on CXLSDoc::TabView finds the tabs through this pointer, so m_tabView has to be
    // built before it is set.
    if (document)
        document->m_pFrame = this;
    if (main)
        main->FoldPanesWhileActive(this);
    // Coming back to this window shows its current worksheet in the pane
    // and makes that grid the target of the edit commands again.
    connect(this, &QMdiSubWindow::aboutToActivate, this, [this] { m_tabView->OnActivate(); });
}

CXLSFrame::~CXLSFrame()
{
    // An edit left open in the pane commits as its editor goes, after this
    // part of the frame is gone.
    if (m_wndPropertyGrid)
        disconnect(m_wndPropertyGrid, nullptr, this, nullptr);
    CXLSDoc* document = m_document.data();
    // Cleared only if it still points here; a document that has since been given another frame
    // keeps that one.
    if (document && document->m_pFrame == this)
        document->m_pFrame = nullptr;
}

PropertyGrid* CXLSFrame::BuildPropertyGrid()
{
    // The grid is built once and handed out again on later calls, so its items are not doubled and
    // ValueChanged is connected a single time.
    if (m_wndPropertyGrid)
        return m_wndPropertyGrid;
    auto* grid = new PropertyGrid(this);
    m_wndPropertyGrid = grid;
    grid->ShowToolBar(false);
    // The item moves into the grid, which owns it from then on. The plain pointer returned serves
    // for further setup here; later code finds the item by its id.
    auto add = [grid](PropertyGridItem* category, const QString& caption, ItemId id, const QString& value = {},
                      const QString& description = {}) {
        auto item = std::make_unique<PropertyGridItem>(caption, value, description);
        item->SetID(id);
        return grid->AddChild(category, std::move(item));
    };

    PropertyGridItem* propriedades = grid->AddCategory(QStringLiteral("Propriedades"));
    add(propriedades, QStringLiteral("Autor do modelo"), kAutor);
    add(propriedades, QStringLiteral("Nome do modelo"), kNome);
    {
        auto data = std::make_unique<PropertyGridDateItem>(QStringLiteral("Data criação"),
                                                           QDateTime::currentDateTime());
        data->SetID(kData);
        grid->AddChild(propriedades, std::move(data));
    }
    // This list and the typologies start empty. FillAreas and FillTipologias supply the choices
    // from the document's catalogue lists.
    add(propriedades, QStringLiteral("Área de concentração"), kArea)->SetListOnly(true);
    add(propriedades, QStringLiteral("Tipologia"), kTipologia)->SetListOnly(true);
    add(propriedades, QStringLiteral("Descrição do modelo"), kDescricao);

    PropertyGridItem* planilhas = grid->AddCategory(QStringLiteral("Planilhas do Excel"));
    add(planilhas, QStringLiteral("Total de planilhas"), kTotalPlanilhas, QStringLiteral("0"));
    add(planilhas, QStringLiteral("Planilha selecionada"), kPlanilhaSel, QStringLiteral("0"));
    add(planilhas, QStringLiteral("Nome da planilha"), kNomePlanilha);
    add(planilhas, QStringLiteral("Número de colunas"), kColunas, QStringLiteral("0"));
    add(planilhas, QStringLiteral("Número de linhas"), kLinhas, QStringLiteral("0"));

    PropertyGridItem* selecao = grid->AddCategory(QStringLiteral("Seleção dos dados"));
    PropertyGridItem* primeira = add(selecao, QStringLiteral("Primeira linha"), kPrimeiraLinha, QStringLiteral("Sim"),
                                     QStringLiteral("Indica se a primeira linha contém o nome das variáveis."));
    // These texts are also values: ShowWorksheetInfo writes one of the two and
    // CXLSDoc::OnSaveDocument compares with "Sim", so a change of wording has to be made in all
    // three places.
    primeira->AddConstraint(QStringLiteral("Sim"), 1);
    primeira->AddConstraint(QStringLiteral("Não"), 0);
    primeira->SetListOnly(true);
    // The zeros stand only until ShowWorksheetInfo gives the four items the limits and values of a
    // real worksheet.
    for (auto [caption, id] : {std::pair{"Coluna inicial", kColunaInicial}, std::pair{"Coluna final", kColunaFinal},
                               std::pair{"Linha inicial", kLinhaInicial}, std::pair{"Linha final", kLinhaFinal}})
        add(selecao, QString::fromUtf8(caption), id, QStringLiteral("0"))->AddSpinButton(0, 0);

    for (PropertyGridItem* category : {propriedades, planilhas, selecao})
        grid->Expand(category);
    // Connected last, so that setting up the items above does not reach OnValueChanged.
    connect(grid, &PropertyGrid::ValueChanged, this, &CXLSFrame::OnValueChanged);
    return grid;
}

CXLSFrame* CXLSFrame::OpenFrame(CXLSDoc& document, MainWindowAccess* main)
{
    // Created without a parent: addSubWindow reparents the frame, and the MDI area then owns it.
    auto* frame = new CXLSFrame(&document, main);
    frame->setWindowTitle(QFileInfo(document.GetPathName()).fileName());
    if (main && main->MdiArea())
        main->MdiArea()->addSubWindow(frame);
    // Runs before the frame is shown, so the window comes up with its tabs and lists already
    // filled.
    frame->OnInitialUpdate();
    frame->showMaximized();
    return frame;
}

void CXLSFrame::OnInitialUpdate()
{
    if (CXLSDoc* document = m_document.data()) {
        document->ShowSheets();
        FillAreas(*document, 0);
        // FillAreas has just selected the first area, so the typologies must be those of that
        // area's code. Without areas the code is 0.
        FillTipologias(*document, document->m_Areas.empty() ? 0 : document->m_Areas.front().m_Codigo);
    }
    // Comes after ShowSheets, so that there is a current worksheet to describe in the pane.
    m_tabView->OnActivate();
}

// Needs the grid that BuildPropertyGrid makes, which the constructor has done before it returns.
PropertyGridItem* CXLSFrame::Item(ItemId id) const { return m_wndPropertyGrid->FindItem(id); }

void CXLSFrame::ShowWorksheetInfo(const infoPlanilha& r)
{
    m_Info = r;
    auto number = [](int n) { return QString::number(n); };
    Item(kTotalPlanilhas)->SetValue(number(r.m_nPlanilhas));
    Item(kNomePlanilha)->SetValue(Text(r.m_NomePlanilha));
    Item(kPlanilhaSel)->SetValue(number(r.m_nPlanilhaSel));
    Item(kColunas)->SetValue(number(r.m_nColunas));
    Item(kLinhas)->SetValue(number(r.m_nLinhas));

    // Limits are replaced before the values below, so each value meets its own worksheet's range
    // and not the previous one's. With m_nColunaFinal at 8, the first column gets 1 to 8 and the
    // last column 2 to 8.
    Item(kColunaInicial)->SetRange(1, r.m_nColunaFinal);
    Item(kColunaFinal)->SetRange(2, r.m_nColunaFinal);
    Item(kLinhaInicial)->SetRange(1, r.m_nLinhaFinal);
    Item(kLinhaFinal)->SetRange(1, r.m_nLinhaFinal);

    Item(kColunaInicial)->SetValue(number(r.m_nColunaInicial));
    Item(kColunaFinal)->SetValue(number(r.m_nColunaFinal));
    Item(kLinhaInicial)->SetValue(number(r.m_nLinhaInicial));
    Item(kLinhaFinal)->SetValue(number(r.m_nLinhaFinal));
    Item(kPrimeiraLinha)->SetValue(r.m_bPrimeiraLinha ? QStringLiteral("Sim") : QStringLiteral("Não"));
    // Done once the values are in, since a long worksheet name can raise the width the grid needs.
    FitPane();
}

void CXLSFrame::FitPane()
{
    // The pane's given width cut the captions, the sheet's name, the date
    // and the range's spin box: it grows to what the grid shows.
    const int need = m_wndPropertyGrid->WidthNeed();
    // The pane only grows. At 400 wide with a need of 300 it is left alone, which keeps a width
    // the user has dragged; when it does grow, kPaneWidth is the least it asks for.
    if (m_pane->width() < need)
        m_inner->resizeDocks({m_pane}, {std::max(kPaneWidth, need)}, Qt::Horizontal);
}

// index is a position in the list, not a catalogue code. A position outside the list, as with an
// empty catalogue, clears the text and sets the data to 0, which CXLSDoc::OnSaveDocument turns
// into code 1.
void CXLSFrame::FillAreas(const CXLSDoc& document, int index)
{
    PropertyGridItem* area = Item(kArea);
    // Emptied first, so that filling again replaces the choices instead of adding to them.
    area->ClearConstraints();
    for (const itemLista& a : document.m_Areas)
        area->AddConstraint(Text(a.m_Texto), a.m_Codigo);
    const auto& choices = area->Constraints();
    if (index >= 0 && index < static_cast<int>(choices.size())) {
        // Text and data are set as a pair: the text is what the pane shows, the data is the code a
        // save takes.
        area->SetValue(choices[static_cast<std::size_t>(index)].text);
        area->SetData(choices[static_cast<std::size_t>(index)].data);
    } else {
        area->SetValue({});
        area->SetData(0);
    }
}

// Offers the typologies whose m_Area equals areaCode and selects the first. If 1 and 2 belong to
// area 5 and 3 to area 6, code 5 lists 1 and 2 and selects 1. An area without typologies leaves an
// empty text and data 0.
void CXLSFrame::FillTipologias(const CXLSDoc& document, int areaCode)
{
    PropertyGridItem* tipologia = Item(kTipologia);
    tipologia->ClearConstraints();
    for (const itemLista& t : document.m_Tipologias)
        if (t.m_Area == areaCode)
            tipologia->AddConstraint(Text(t.m_Texto), t.m_Codigo);
    const auto& choices = tipologia->Constraints();
    tipologia->SetValue(choices.empty() ? QString() : choices.front().text);
    tipologia->SetData(choices.empty() ? 0 : choices.front().data);
    FitPane();
}

// Only the two catalogue lists need follow-up after an edit; the other items are read from the
// pane when a model is made.
void CXLSFrame::OnValueChanged(PropertyGridItem* item)
{
    if (!item || !m_document)
        return;
    if (item->GetID() == kArea || item->GetID() == kTipologia) {
        // A negative index means that no choice is current and stores 0; otherwise the code of the
        // chosen entry is stored for a later save.
        const int at = item->GetCurrentIndex();
        item->SetData(at < 0 ? 0 : item->Constraints()[static_cast<std::size_t>(at)].data);
    }
    // Has to follow the update above, because the typologies are filtered by the area's new code.
    // A change of typology does not come this way, or the choice just made would fall back to the
    // first entry.
    if (item->GetID() == kArea)
        FillTipologias(*m_document, static_cast<int>(item->GetData()));
}
