#pragma once

#include "report/galleries/GalleryColors.h"
#include "report/rtfdoc/ReadResult.h"
#include "report/rtfdoc/Reader.h"
#include "shell/ViewBase.h"

#include <QByteArray>
#include <QTextEdit>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CAmeldoDoc;
class CDados_Ameldo;
class CTerDoc;
class PropertyGridItem;
class QContextMenuEvent;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QPrinter;
class QTextCursor;
class QThread;
class QTimer;
class ReportLayoutPacer;
class ReportPageCounter;
struct ReportItem;
struct dadoModelo;

// Colour value meaning "no background".
inline constexpr ColorRef kNoBackColor = static_cast<ColorRef>(-1);

// The report's editor: the rich-text control itself, over its document's
// text. Commands reach it through the router and ReportCommandTable.
class CTerView : public QTextEdit, public ViewBase
{
    Q_OBJECT

public:
    explicit CTerView(CTerDoc* document, QWidget* parent = nullptr);
    ~CTerView() override;

    CTerDoc* GetDocument() const;

    // The whole text from RTF, the whole text as RTF, RTF at the caret.
    void LoadRtf(const QByteArray& rtf);
    QByteArray FetchRtf() const;
    rtf::ReadResult InsertRtfAtCaret(const QByteArray& rtf);
    void SetControlModified(bool modified);
    void MoveCaretToStart();

    // The model report of doc at the caret, with the model's page set-up;
    // the report is then modified and the caret at its start. A model whose
    // results do not fit its variables is refused with a message and
    // nothing changes.
    void WriteModelReport(CAmeldoDoc* doc);
    // The same report, made now but read on another thread and inserted
    // (where the caret was) once read, the window answering meanwhile: the
    // report command's way. LayoutInProgress() until it is in and laid out.
    void StartModelReport(CAmeldoDoc* doc);

    // The projection report of doc at the caret: the regressor and text
    // items of the projection form and the 19 items of its result grid, as
    // the grids show them; the fourth list is not written. Regressor items
    // that do not match the model's enabled variables are refused with a
    // message and nothing changes.
    void WriteProjectionReport(CAmeldoDoc* doc, const std::vector<ReportItem>& regressors,
                               const std::vector<ReportItem>& texts, const std::vector<ReportItem>& ignored,
                               const std::array<ReportItem, 19>& results);
    // The same from the grids' own items; a result list shorter than 19
    // writes nothing.
    void WriteProjectionReport(CAmeldoDoc* doc, const std::vector<PropertyGridItem*>& regressors,
                               const std::vector<PropertyGridItem*>& texts,
                               const std::vector<PropertyGridItem*>& ignored,
                               const std::vector<PropertyGridItem*>& results);

    // The command table's view of the control.
    bool IsControlCommandEnabled(quint16 id);
    bool IsControlCommandChecked(quint16 id);
    // Does nothing for a disabled id or one without an action.
    void SendControlCommand(quint16 id);

    // The selection's font (or the word's at the caret).
    void ApplyFontFace(const QString& face);
    // Points, "," or "." as decimal; nothing changes outside 0 < size <= 1638.
    void ApplyFontSize(const QString& size);
    void ApplyTextColor();
    void ApplyBackColor();
    void SetBullets(bool on);
    void InsertTable(int rows, int columns);

    // Printing with the report's margins, header and footer.
    int PageCount();
    int PageCount(QPrinter& printer);
    bool PrintDocument(QPrinter& printer, int fromPage = 1, int toPage = -1);
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePageSetup();
    QPrinter& Printer();

    // Find and replace through their dialog.
    void OnFind(bool replace);

    // A long report is laid out a slice at a time while the window answers
    // input; its printed page count is counted the same way and shown under
    // the text when the layout ends.
    bool LayoutInProgress() const;
    // The printed pages counted at the end of the last layout; -1 while
    // they are being counted.
    int LaidOutPageCount() const { return m_pageCount; }

    // Steps of the editing commands.
    bool InTableCell() const;
    int LeftIndentTwips() const;
    // Moves the selected paragraphs' left indent, never below 0.
    void ChangeIndent(int twips);
    // Into the selection, or the word at the caret, and the typing format.
    void MergeCharFormat(const QTextCharFormat& format);
    void PastePlainText();

    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;
    bool OnUpdateCommand(quint16 id, CmdUi& ui) override;
    QObject* TargetObject() override { return this; }

signals:
    // The layout reached the end and the pages were counted.
    void LayoutFinished(int pages);

public:

    // --- Galleries, font combos, dialogs and the mini toolbar ----------------
    // (CTerViewGalleries.cpp, CTerViewMiniBar.cpp.) The gallery and combo
    // handlers read the choice from RibbonGallery::Executing() and change
    // nothing when the command came from elsewhere.
    void OnTextColorGallery();
    void OnBackColorGallery();
    void OnInsertTableGallery();
    void OnFontFaceExecute();
    void OnFontSizeExecute();
    void OnFontDialog();
    void OnParagraphDialog();
    // A PNG, JPEG or BMP file chosen by the user, at the caret.
    void InsertPictureFile();
    // Outlines of the cells of tables drawn without borders; a view setting.
    bool ShowsTableGrid() const { return m_bShowTableGrid; }
    void SetShowTableGrid(bool show);
    // --- end of galleries, combos, dialogs and mini toolbar ------------------

    ColorRef m_crTextColor = Rgb(0, 0, 0);
    ColorRef m_crBackColor = kNoBackColor;
    int m_nSelStart = 0;
    int m_nSelEnd = 0;

    // The model the last report writer read, and its counts.
    CAmeldoDoc* m_pDoc = nullptr;
    dadoModelo* m_pModelo = nullptr;
    CDados_Ameldo* m_pDados = nullptr;
    int m_Nv = 0;
    int m_NvNum = 0;
    int m_NvTexto = 0;
    int m_NvConsid = 0;
    int m_Ne = 0;
    int m_NeSelec = 0;
    int m_Nd = 0;
    int m_NdConsid = 0;
    int m_VarDep = 0;
    int m_PosVarDep = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    // The mini toolbar over a fresh selection and on a right click.
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The handlers of their own (galleries, combos, dialogs), asked before
    // the command table; false for any other id.
    bool HasOwnCommand(quint16 id) const;
    bool RunOwnCommand(quint16 id);
    bool UpdateOwnCommand(quint16 id, CmdUi& ui);
    void ShowMiniBars(const QPoint& globalPos);
    bool m_bShowTableGrid = false;

    void CheckPoint(const char* point) const;
    void RememberSelection();
    // The caret never rests in the empty block between two pieces of one
    // long table: it goes on into the piece it was moving towards.
    void StepOverTableJoint();
    void RequestCommandUpdate();

    // The model report's RTF with the model's page set-up applied, or
    // nothing (after a message) when the model cannot be reported.
    std::optional<std::string> BuildModelReport(CAmeldoDoc* doc);
    void InsertModelReport(QTextCursor at, const rtf::Reader::Prepared& report);
    // Lays the text out from its start again, then counts its pages.
    void StartLayout();
    // The layout from the text's start, a slice at a time.
    void StartPacer();
    void WatchText();
    void StartPageCount();
    void OnPagesCounted(int pages);
    void PlacePageLabel();

    std::unique_ptr<QPrinter> m_printer;
    bool m_shown = false;
    ReportLayoutPacer* m_layoutPacer = nullptr;
    ReportPageCounter* m_pageCounter = nullptr;
    // The model report being read on its own thread.
    QThread* m_reading = nullptr;
    QTimer* m_recount = nullptr;
    QLabel* m_pagesLabel = nullptr;
    int m_pageCount = -1;
    int m_laidOutWidth = -1;
    // Read-only while a very long text is laid out (StartPacer).
    static constexpr int kEditableWhileLayingOutBlocks = 100'000;
    bool m_editsHeld = false;
    // Where the caret was, to tell which way it moved.
    int m_lastCaret = 0;
};
