// The report view's handlers of their own: the colour and table galleries,
// the font combos, the font and paragraph dialogs and picture insertion.
#include "report/view/CTerView.h"

#include "kit/ribbon/RibbonGallery.h"
#include "kit/ribbon/RibbonGalleryItem.h"
#include "kit/ribbon/RibbonGalleryItems.h"
#include "kit/ribbon/RibbonRegistry.h"
#include "core/model/NumberText.h"
#include "report/galleries/CGalleryItemTable.h"
#include "report/galleries/CGalleryItemTableLabel.h"
#include "core/rtf/Tokenizer.h"
#include "report/rtfdoc/FormatProperties.h"
#include "report/view/ParagraphDialog.h"
#include "report/view/ReportStrings.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "shell/StringTable.h"
#include "shell/UserPrompt.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QImageReader>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// A picture file may not ask for more than the RTF reader allows a picture.
constexpr int kMaxPictureSide = 16384;
// Counted in megabytes by QImageReader and applied to the decoded picture. At 4 bytes a pixel, 128
// MB is reached by 8192 by 4096 pixels, while 16384 by 16384 would take 1024 MB. A picture can
// therefore pass the side limit and still fail in read().
constexpr int kPictureAllocationLimitMb = 128;

// The table a gallery without its label inserts.
constexpr int kDefaultTableRows = 3;
constexpr int kDefaultTableColumns = 2;

// The first family named by the caret's format, or the document's default family when the format
// names none or an empty one. The font combo and the font dialog both take their starting name
// from here.
QString CaretFace(const CTerView& view)
{
    const QTextCharFormat format = view.currentCharFormat();
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.front().isEmpty())
        return families.front();
    return view.document()->defaultFont().family();
}

// fontPointSize() gives 0 when the format sets no size, hence the test before falling back to the
// document's default font.
double CaretPoints(const CTerView& view)
{
    const double points = view.currentCharFormat().fontPointSize();
    return points > 0 ? points : view.document()->defaultFont().pointSizeF();
}

// "%g" drops trailing zeros and the decimal mark is a comma, so 12.0 shows as "12" and 10.5 as
// "10,5". ApplyFontSize accepts text in this form.
QString PointText(double points)
{
    return QString::fromStdWString(FormatPrintf(points, "%g", L','));
}

// Twips of a paragraph measure kept in document pixels.
int TwipsOf(double pixels)
{
    // Rounding, not truncating, lets a measure that OnParagraphDialog stored as twips divided by
    // the same factor come back as the same whole number, even if the floating-point product falls
    // just below it.
    return static_cast<int>(std::lround(pixels * rtf::kTwipsPerPixel));
}

} // namespace

// Keep these ids in step with the cases of RunOwnCommand. UpdateOwnCommand covers a different set:
// it also answers for colour buttons, font galleries and the ribbon tabs, and returns false for
// the two dialogs and the clipboard options.
bool CTerView::HasOwnCommand(quint16 id) const
{
    switch (id) {
    case ID_GALERIA_COR_FONTE:
    case ID_GALERIA_COR_FUNDO:
    case ID_TABELA_INSERIR:
    case ID_FONTE_NOME:
    case ID_FONTE_TAMANHO:
    case ID_FONTE_OPCOES:
    case ID_PARAGRAFO_OPCOES:
    case ID_AREA_TRANSFERENCIA_OPCOES:
        return true;
    default:
        return false;
    }
}

// True means the id belongs here, not that something changed: a cancelled dialog or a gallery
// without a selected item still returns true.
bool CTerView::RunOwnCommand(quint16 id)
{
    switch (id) {
    case ID_GALERIA_COR_FONTE: OnTextColorGallery(); return true;
    case ID_GALERIA_COR_FUNDO: OnBackColorGallery(); return true;
    case ID_TABELA_INSERIR: OnInsertTableGallery(); return true;
    case ID_FONTE_NOME: OnFontFaceExecute(); return true;
    case ID_FONTE_TAMANHO: OnFontSizeExecute(); return true;
    case ID_FONTE_OPCOES: OnFontDialog(); return true;
    case ID_PARAGRAFO_OPCOES: OnParagraphDialog(); return true;
    case ID_AREA_TRANSFERENCIA_OPCOES:
        Prompt().Message(StringTable::Get(kIdsAreaTransferenciaDialogo), UserPrompt::Icon::Information,
                         UserPrompt::Buttons::Ok);
        return true;
    default:
        return false;
    }
}

bool CTerView::UpdateOwnCommand(quint16 id, CmdUi& ui)
{
    switch (id) {
    case ID_GALERIA_COR_FONTE:
        // Items in this gallery use their colour value as id, so the current colour picks the
        // checked item directly. The registry may have no items for the id, hence the test.
        if (RibbonGalleryItems* items = RibbonRegistry::Items(ID_GALERIA_COR_FONTE))
            items->SetCheckedId(static_cast<int>(m_crTextColor));
        ui.Enable(true);
        return true;
    case ID_GALERIA_COR_FUNDO:
        // Without a background an empty optional is passed, so the "no background" value is not
        // looked up as if it were an item's id.
        if (RibbonGalleryItems* items = RibbonRegistry::Items(ID_GALERIA_COR_FUNDO))
            items->SetCheckedId(m_crBackColor == kNoBackColor ? std::optional<int>()
                                                              : std::optional<int>(static_cast<int>(m_crBackColor)));
        ui.Enable(true);
        return true;
    case ID_FONTE_NOME:
        ui.Enable(true);
        ui.SetText(CaretFace(*this));
        return true;
    case ID_FONTE_TAMANHO:
        ui.Enable(true);
        ui.SetText(PointText(CaretPoints(*this)));
        return true;
    case ID_COR_FONTE:
        ui.SetColor(ToQColor(m_crTextColor));
        ui.Enable(true);
        return true;
    case ID_COR_FUNDO:
        // White stands in for "no background", which has no colour of its own to show on the
        // button.
        ui.SetColor(m_crBackColor == kNoBackColor ? QColor(Qt::white) : ToQColor(m_crBackColor));
        ui.Enable(true);
        return true;
    case ID_GALERIA_FONTE_TAMANHO:
    case ID_GALERIA_FONTE_NOME:
        ui.Enable(true);
        return true;
    case ID_TABELA_INSERIR:
        // Insertion is disabled while the caret is in a table cell, so this command does not start
        // a table inside another.
        ui.Enable(!InTableCell());
        return true;
    case ID_RIBBON_ABAS:
        // Only the ribbon's tab row answers to this id; any other element
        // is left to the usual rule.
        if (ui.Action() && ui.Action()->property("ribbonTabControl").toBool())
            ui.Enable(true);
        return true;
    default:
        return false;
    }
}

// --- Galleries -------------------------------------------------------------------

void CTerView::OnTextColorGallery()
{
    const RibbonGallery* gallery = RibbonGallery::Executing();
    const RibbonGalleryItem* item = gallery ? gallery->SelectedItem() : nullptr;
    if (!item)
        return;
    // Set before the call because ApplyTextColor takes no colour argument; UpdateOwnCommand later
    // reads the same member to mark the gallery and paint the button.
    m_crTextColor = static_cast<ColorRef>(item->Id());
    ApplyTextColor();
}

void CTerView::OnBackColorGallery()
{
    const RibbonGallery* gallery = RibbonGallery::Executing();
    const RibbonGalleryItem* item = gallery ? gallery->SelectedItem() : nullptr;
    if (!item)
        return;
    // An item id of -1 converts to kNoBackColor, the value UpdateOwnCommand tests for.
    m_crBackColor = static_cast<ColorRef>(item->Id());
    ApplyBackColor();
}

void CTerView::OnInsertTableGallery()
{
    const RibbonGallery* gallery = RibbonGallery::Executing();
    if (!gallery || !gallery->Items())
        return;
    int rows = kDefaultTableRows;
    int columns = kDefaultTableColumns;
    const RibbonGalleryItems& items = *gallery->Items();
    // The kind of the first item decides how the size is found. If it is not a label, or is null,
    // the cast gives null and the default 3 by 2 table is inserted.
    if (dynamic_cast<const CGalleryItemTableLabel*>(items.At(0))) {
        // The size the label shows for the chosen cell, worked out now rather
        // than at its last repaint.
        RibbonGalleryItemState state;
        state.selectedIndex = gallery->SelectedIndex();
        state.areaWidth = gallery->viewport()->width();
        state.itemSize = items.ItemSize();
        const TableSelection chosen = TableSelectionOf(state);
        // Each side is raised to at least 1, so a selection of row 0 and column 4 gives a 1 by 4
        // table.
        rows = std::max(1, chosen.row);
        columns = std::max(1, chosen.column);
    }
    InsertTable(rows, columns);
}

// --- Font combos -------------------------------------------------------------------

void CTerView::OnFontFaceExecute()
{
    const RibbonGallery* gallery = RibbonGallery::Executing();
    if (const RibbonGalleryItem* item = gallery ? gallery->SelectedItem() : nullptr)
        ApplyFontFace(item->Caption());
}

void CTerView::OnFontSizeExecute()
{
    const RibbonGallery* gallery = RibbonGallery::Executing();
    if (const RibbonGalleryItem* item = gallery ? gallery->SelectedItem() : nullptr)
        ApplyFontSize(item->Caption());
}

// --- Dialogs -------------------------------------------------------------------------

void CTerView::OnFontDialog()
{
    // The format's font need not carry a family or size of its own, so both are overwritten with
    // the values the combos show.
    QFont initial = currentCharFormat().font();
    initial.setFamily(CaretFace(*this));
    initial.setPointSizeF(CaretPoints(*this));
    QFontDialog dialog(initial, this);
    dialog.setWindowTitle(QStringLiteral("Fonte"));
    if (Prompt().RunDialog(dialog) != QDialog::Accepted)
        return;
    const QFont font = dialog.selectedFont();
    // Starts empty and receives just the properties chosen in the dialog, so merging leaves
    // others, such as text colour, as they were.
    QTextCharFormat format;
    format.setFontFamilies(QStringList{font.family()});
    // pointSizeF() is -1 for a font sized in pixels; the size is then left out and the text keeps
    // its own.
    if (font.pointSizeF() > 0)
        format.setFontPointSize(font.pointSizeF());
    format.setFontWeight(font.weight());
    format.setFontItalic(font.italic());
    format.setFontUnderline(font.underline());
    format.setFontStrikeOut(font.strikeOut());
    MergeCharFormat(format);
}

void CTerView::OnParagraphDialog()
{
    // The dialog starts from the caret's paragraph alone, but accepting it writes all six values
    // to every selected paragraph, evening out any differences between them.
    const QTextBlockFormat current = textCursor().blockFormat();
    ParagraphDialog::Settings settings;
    settings.alignment = current.alignment();
    settings.leftTwips = TwipsOf(current.leftMargin());
    settings.rightTwips = TwipsOf(current.rightMargin());
    settings.firstLineTwips = TwipsOf(current.textIndent());
    settings.beforeTwips = TwipsOf(current.topMargin());
    settings.afterTwips = TwipsOf(current.bottomMargin());
    ParagraphDialog dialog(settings, this);
    if (Prompt().RunDialog(dialog) != QDialog::Accepted)
        return;
    const ParagraphDialog::Settings chosen = dialog.Result();
    QTextBlockFormat format;
    format.setAlignment(chosen.alignment);
    format.setLeftMargin(chosen.leftTwips / rtf::kTwipsPerPixel);
    format.setRightMargin(chosen.rightTwips / rtf::kTwipsPerPixel);
    format.setTextIndent(chosen.firstLineTwips / rtf::kTwipsPerPixel);
    format.setTopMargin(chosen.beforeTwips / rtf::kTwipsPerPixel);
    format.setBottomMargin(chosen.afterTwips / rtf::kTwipsPerPixel);
    // textCursor() returns a copy, yet the copy edits the same document, so it need not be set
    // back on the view.
    textCursor().mergeBlockFormat(format);
}

// --- Pictures --------------------------------------------------------------------------

void CTerView::InsertPictureFile()
{
    UserPrompt::FileRequest request;
    request.title = QStringLiteral("Inserir imagem");
    request.nameFilters = QStringList{QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp)")};
    const UserPrompt::FileAnswer answer = Prompt().OpenFile(request);
    if (answer.Cancelled())
        return;
    const auto refuse = [&answer](const QString& reason) {
        Prompt().Message(StringTable::Get(kIdsImagemInserirFalhou).arg(QFileInfo(answer.path).fileName(), reason),
                         UserPrompt::Icon::Error, UserPrompt::Buttons::Ok);
    };
    // The same limits a picture read from a report has.
    const QFileInfo info(answer.path);
    // Also refuses a folder, since isFile() is true just for files and links to them.
    if (!info.isFile()) {
        refuse(QStringLiteral("o arquivo não existe"));
        return;
    }
    // Checked before the reader opens the picture, so an oversized file is not decoded. A file of
    // exactly the limit passes.
    if (static_cast<std::size_t>(info.size()) > rtf::Tokenizer::kMaxPictureBytes) {
        refuse(QStringLiteral("o arquivo é grande demais"));
        return;
    }
    QImageReader reader(answer.path);
    reader.setAllocationLimit(kPictureAllocationLimitMb);
    // The reader tests the file's data, so a GIF renamed to .png is refused here although it
    // passed the dialog's name filter.
    const QByteArray kind = reader.format();
    if (kind != "png" && kind != "jpeg" && kind != "bmp") {
        refuse(QStringLiteral("o formato não é PNG, JPEG ou BMP"));
        return;
    }
    // The size comes from the picture's header, which lets large dimensions be refused before
    // read() allocates the pixels. A side of 16384 passes and 16385 does not; an unreadable size
    // gets the same message.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide) {
        refuse(QStringLiteral("a imagem é grande demais"));
        return;
    }
    // A null image covers damaged data as well as a picture over the allocation limit; the
    // reader's own error text gives the reason.
    const QImage image = reader.read();
    if (image.isNull()) {
        refuse(reader.errorString());
        return;
    }
    // Handing the image over as mime data sends it through the same insertion path as a paste. The
    // object stays owned by this function.
    QMimeData picture;
    picture.setImageData(image);
    insertFromMimeData(&picture);
    // Reached after the last refusal, so a picture that was turned down does not mark the report
    // as modified.
    SetControlModified(true);
}
