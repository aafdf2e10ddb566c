/*
 * Stores the grid's rows and translates between typed text, stored values and what the view
 * paints. A row holds one cell per column; number, integer and text cells own a grid item, while a
 * check-mark cell has a null item and only a flag, and the code tells the two apart by that null.
 * An edit by the user enters through setData, which checks that the column is editable, goes
 * through SetCellText to parse the text and ends in SetValor, which stores and repaints. Code that
 * calls SetCellText or SetValor directly skips the editable check and the edit signals.
 */
#include "kit/datagrid/DataTableModel.h"

#include "kit/GridItemDelegate.h"
#include "core/model/NumberText.h"

namespace {

// The same two words are shown and parsed, so a mark copied as text can be read back by
// SetCellText.
const QString kSim = QStringLiteral("Sim");
const QString kNao = QStringLiteral("Não");

// The first character of the thousands separator, or a null character when the format has none.
wchar_t CaractereMilhar()
{
    const std::wstring milhar = CurrentNumberFormat().thousands;
    return milhar.empty() ? L'\0' : milhar[0];
}

// Gives the item's alignment code: 0 left, 1 right, 2 centred. An explicit column alignment wins;
// without one, texts go left and everything else right.
int AlinhamentoDoItem(const ColunaGrade& coluna)
{
    if (coluna.alinhamento & Qt::AlignHCenter)
        return 2;
    if (coluna.alinhamento & Qt::AlignRight)
        return 1;
    if (coluna.alinhamento & Qt::AlignLeft)
        return 0;
    return coluna.tipo == ColunaGrade::Tipo::Texto ? 0 : 1;
}

// Bit 2 is tested before bit 1, so centred wins over right. The result is always centred
// vertically.
Qt::Alignment AlinhamentoQt(int alinhamento)
{
    const Qt::Alignment horizontal =
        alinhamento & 2 ? Qt::AlignHCenter : (alinhamento & 1 ? Qt::AlignRight : Qt::AlignLeft);
    return horizontal | Qt::AlignVCenter;
}

// Accepts both floating-point forms an item may hold; a value of another kind reads as 0.
double Real(const CBCGPGridItemEx::Value& valor)
{
    if (const auto* d = std::get_if<double>(&valor))
        return *d;
    if (const auto* f = std::get_if<float>(&valor))
        return *f;
    return 0.0;
}

} // namespace

DataTableModel::DataTableModel(QObject* parent) : QAbstractTableModel(parent) {}

DataTableModel::~DataTableModel() = default;

// Replacing the columns discards every row, because each row's cells were built for the old column
// count and types. The reset makes attached views drop their indexes as well.
void DataTableModel::SetColunas(std::vector<ColunaGrade> colunas)
{
    beginResetModel();
    m_colunas = std::move(colunas);
    m_linhas.clear();
    endResetModel();
}

// The cells keep their values and the model still counts the column; only the flag changes. The
// signal goes out on a real change only, so repeating a call has no effect.
void DataTableModel::SetColunaOculta(int coluna, bool oculta)
{
    if (coluna < 0 || coluna >= ColunaCount())
        return;
    ColunaGrade& c = m_colunas[static_cast<std::size_t>(coluna)];
    if (c.oculta == oculta)
        return;
    c.oculta = oculta;
    emit colunaOcultaAlterada(coluna, oculta);
}

void DataTableModel::SetTituloColuna(int coluna, const QString& titulo)
{
    if (coluna < 0 || coluna >= ColunaCount())
        return;
    m_colunas[static_cast<std::size_t>(coluna)].titulo = titulo;
    emit headerDataChanged(Qt::Horizontal, coluna, coluna);
}

bool DataTableModel::ColunaEditavel(int coluna) const
{
    return !m_readOnly && coluna >= 0 && coluna < ColunaCount() && Coluna(coluna).editavel;
}

// Builds a detached row with a default in each cell: 0, an empty text or an unset mark. The caller
// must place it in m_linhas between the begin and end notifications.
DataTableModel::Linha DataTableModel::NovaLinha() const
{
    Linha linha;
    linha.celulas.resize(m_colunas.size());
    for (std::size_t c = 0; c < m_colunas.size(); ++c) {
        const ColunaGrade& coluna = m_colunas[c];
        std::unique_ptr<CBCGPGridItemEx> item;
        switch (coluna.tipo) {
        case ColunaGrade::Tipo::Marca:
            // The cell keeps its null item, which is what marks it as a check-mark cell everywhere
            // else.
            continue;
        case ColunaGrade::Tipo::Numero:
            item = std::make_unique<CBCGPGridItemEx>(coluna.decimais);
            item->SetValue(0.0);
            break;
        case ColunaGrade::Tipo::Inteiro:
            item = std::make_unique<CBCGPGridItemEx>();
            item->SetValue(qint32(0));
            break;
        case ColunaGrade::Tipo::Texto:
            item = std::make_unique<CBCGPGridItemEx>();
            item->SetValue(QString());
            break;
        }
        item->m_nAlinhamento = AlinhamentoDoItem(coluna);
        item->AddFlags(CBCGPGridItemEx::kFlagVCenter);
        item->SetOwner(this);
        linha.celulas[c].item = std::move(item);
    }
    return linha;
}

int DataTableModel::AdicionarLinha()
{
    const int nova = LinhaCount();
    InserirLinha(nova);
    return nova;
}

// Appends n rows under one notification and returns the index of the first. With 5 rows and n = 3,
// rows 5 to 7 are announced and 5 is returned. For n of zero or less nothing is added, and the
// result is the current row count.
int DataTableModel::AdicionarLinhas(int n)
{
    const int primeira = LinhaCount();
    if (n <= 0)
        return primeira;
    beginInsertRows({}, primeira, primeira + n - 1);
    m_linhas.reserve(m_linhas.size() + static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        m_linhas.push_back(NovaLinha());
    endInsertRows();
    return primeira;
}

// A position equal to the row count is valid and appends; anything beyond it is refused before any
// notification starts.
bool DataTableModel::InserirLinha(int posicao)
{
    if (posicao < 0 || posicao > LinhaCount())
        return false;
    beginInsertRows({}, posicao, posicao);
    m_linhas.insert(m_linhas.begin() + posicao, NovaLinha());
    endInsertRows();
    return true;
}

bool DataTableModel::RemoverLinha(int linha)
{
    if (linha < 0 || linha >= LinhaCount())
        return false;
    beginRemoveRows({}, linha, linha);
    m_linhas.erase(m_linhas.begin() + linha);
    endRemoveRows();
    return true;
}

void DataTableModel::RemoverTodas()
{
    // With no rows the range below would be 0 to -1, which is not a valid removal.
    if (m_linhas.empty())
        return;
    beginRemoveRows({}, 0, LinhaCount() - 1);
    m_linhas.clear();
    endRemoveRows();
}

// The number belongs to the row itself, so it moves with it when rows are inserted or removed
// above. An index out of range is ignored here and reads back as 0.
void DataTableModel::SetDadoLinha(int linha, qint32 dado)
{
    if (linha >= 0 && linha < LinhaCount())
        m_linhas[static_cast<std::size_t>(linha)].dado = dado;
}

qint32 DataTableModel::DadoLinha(int linha) const
{
    return linha >= 0 && linha < LinhaCount() ? m_linhas[static_cast<std::size_t>(linha)].dado : 0;
}

bool DataTableModel::CelulaExiste(int linha, int coluna) const
{
    return linha >= 0 && linha < LinhaCount() && coluna >= 0 && coluna < ColunaCount();
}

// The pointer leads into the row's own storage: don't keep it across an insertion or removal of
// rows. Null for a position outside the grid.
const DataTableModel::Celula* DataTableModel::CelulaEm(int linha, int coluna) const
{
    if (!CelulaExiste(linha, coluna))
        return nullptr;
    return &m_linhas[static_cast<std::size_t>(linha)].celulas[static_cast<std::size_t>(coluna)];
}

DataTableModel::Celula* DataTableModel::CelulaEm(int linha, int coluna)
{
    // The const overload does the bounds check; dropping const is sound because this object is not
    // const here.
    return const_cast<Celula*>(std::as_const(*this).CelulaEm(linha, coluna));
}

// Null both for a missing cell and for a check-mark cell. The row keeps ownership, so the item
// dies with its row.
CBCGPGridItemEx* DataTableModel::Item(int linha, int coluna) const
{
    const Celula* celula = CelulaEm(linha, coluna);
    return celula ? celula->item.get() : nullptr;
}

// The result's type follows the column: bool for a mark, double, int, or the label for a text. A
// missing cell gives an invalid QVariant, which differs from a stored 0.
QVariant DataTableModel::Valor(int linha, int coluna) const
{
    const Celula* celula = CelulaEm(linha, coluna);
    if (!celula)
        return {};
    if (!celula->item)
        return celula->marcada;
    const CBCGPGridItemEx::Value& valor = celula->item->GetValue();
    switch (Coluna(coluna).tipo) {
    case ColunaGrade::Tipo::Numero:
        return Real(valor);
    case ColunaGrade::Tipo::Inteiro:
        if (const auto* i = std::get_if<qint32>(&valor))
            return static_cast<int>(*i);
        return 0;
    default:
        return celula->item->GetLabel();
    }
}

void DataTableModel::Repintar(int linha, int coluna)
{
    const QModelIndex i = index(linha, coluna);
    emit dataChanged(i, i);
}

// Stores a value converted to the column's type and tells whether the cell really changed. It
// repaints even when the value is the same.
bool DataTableModel::SetValor(int linha, int coluna, const QVariant& valor)
{
    Celula* celula = CelulaEm(linha, coluna);
    if (!celula)
        return false;
    bool mudou = false;
    if (!celula->item) {
        mudou = celula->marcada != valor.toBool();
        celula->marcada = valor.toBool();
    } else {
        // Kept as a copy, since the item is about to be overwritten. Comparing it with what the
        // item holds afterwards judges the stored result, not the argument passed in.
        const CBCGPGridItemEx::Value antes = celula->item->GetValue();
        switch (Coluna(coluna).tipo) {
        case ColunaGrade::Tipo::Numero:
            celula->item->SetValue(valor.toDouble());
            break;
        case ColunaGrade::Tipo::Inteiro:
            celula->item->SetValue(static_cast<qint32>(valor.toInt()));
            break;
        default:
            celula->item->SetValue(valor.toString());
            break;
        }
        mudou = antes != celula->item->GetValue();
    }
    Repintar(linha, coluna);
    return mudou;
}

// Returns the UTF-8 size when it exceeds the limit and 0 when the text fits; a text of exactly the
// limit fits. For example "aé€" counts 1 + 2 + 3 = 6 bytes.
qsizetype DataTableModel::BytesTextoLongo(const QString& texto)
{
    // Three bytes at most for each UTF-16 unit: most texts need no count.
    if (texto.size() * 3 <= kMaxBytesTextoCelula)
        return 0;
    qsizetype bytes = 0;
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        // A surrogate pair is one character of four bytes, two for each half.
        bytes += u < 0x80 ? 1 : u < 0x800 ? 2 : c.isSurrogate() ? 2 : 3;
    }
    return bytes > kMaxBytesTextoCelula ? bytes : 0;
}

// Parses a text by the column's type, with the cell left untouched on Recusada and Longa. The
// length is checked first, so an overlong text is reported as such even in a number column.
DataTableModel::Escrita DataTableModel::SetCellText(int linha, int coluna, const QString& texto)
{
    Celula* celula = CelulaEm(linha, coluna);
    if (!celula)
        return Escrita::Recusada;
    if (BytesTextoLongo(texto) > 0)
        return Escrita::Longa;
    QVariant novo;
    switch (Coluna(coluna).tipo) {
    case ColunaGrade::Tipo::Texto:
        novo = texto;
        break;
    case ColunaGrade::Tipo::Numero: {
        // A blank text in a number cell keeps the old value and counts as no change, rather than
        // as zero or an error. The integer case does the same.
        if (texto.trimmed().isEmpty())
            return Escrita::Igual;
        double numero = 0.0;
        if (!TryParseNumber(texto.toStdWString(), CaractereMilhar(), numero))
            return Escrita::Recusada;
        novo = numero;
        break;
    }
    case ColunaGrade::Tipo::Inteiro: {
        if (texto.trimmed().isEmpty())
            return Escrita::Igual;
        bool ok = false;
        // Takes plain digits with an optional sign: " 12 " gives 12, while "1.5", a grouped number
        // or one beyond the int range is refused.
        const int numero = texto.trimmed().toInt(&ok);
        if (!ok)
            return Escrita::Recusada;
        novo = numero;
        break;
    }
    case ColunaGrade::Tipo::Marca: {
        // Either word is accepted in any letter case, so "SIM" sets the mark. Unlike in the number
        // cells, a blank text is refused.
        const QString t = texto.trimmed();
        if (t.compare(kSim, Qt::CaseInsensitive) == 0)
            novo = true;
        else if (t.compare(kNao, Qt::CaseInsensitive) == 0)
            novo = false;
        else
            return Escrita::Recusada;
        break;
    }
    }
    return SetValor(linha, coluna, novo) ? Escrita::Alterada : Escrita::Igual;
}

QString DataTableModel::Texto(int linha, int coluna) const
{
    const Celula* celula = CelulaEm(linha, coluna);
    if (!celula)
        return {};
    if (!celula->item)
        return celula->marcada ? kSim : kNao;
    return celula->item->GetLabel();
}

// An invalid colour removes the cell's own one, since data() hands out valid colours only.
void DataTableModel::SetCorTexto(int linha, int coluna, const QColor& cor)
{
    if (Celula* celula = CelulaEm(linha, coluna)) {
        celula->texto = cor;
        Repintar(linha, coluna);
    }
}

void DataTableModel::SetCorFundo(int linha, int coluna, const QColor& cor)
{
    if (Celula* celula = CelulaEm(linha, coluna)) {
        celula->fundo = cor;
        Repintar(linha, coluna);
    }
}

QColor DataTableModel::CorTexto(int linha, int coluna) const
{
    const Celula* celula = CelulaEm(linha, coluna);
    return celula ? celula->texto : QColor();
}

QColor DataTableModel::CorFundo(int linha, int coluna) const
{
    const Celula* celula = CelulaEm(linha, coluna);
    return celula ? celula->fundo : QColor();
}

int DataTableModel::rowCount(const QModelIndex& parent) const
{
    // The model is a flat table: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : LinhaCount();
}

int DataTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColunaCount();
}

QVariant DataTableModel::data(const QModelIndex& index, int role) const
{
    const Celula* celula = index.isValid() ? CelulaEm(index.row(), index.column()) : nullptr;
    if (!celula)
        return {};
    switch (role) {
    // Editing starts from the same label that is displayed. Check-mark cells give no text here;
    // their state goes out through the check state and the tooltip.
    case Qt::DisplayRole:
    case Qt::EditRole:
        return celula->item ? QVariant(celula->item->GetLabel()) : QVariant();
    // Hands over a bare pointer still owned by the row; it must not be used after the row is
    // removed.
    case GridItemDelegate::kItemRole:
        return celula->item ? QVariant::fromValue(celula->item.get()) : QVariant();
    case Qt::CheckStateRole:
        if (celula->item)
            return {};
        return celula->marcada ? Qt::Checked : Qt::Unchecked;
    case Qt::ToolTipRole:
        return celula->item ? QVariant() : QVariant(celula->marcada ? kSim : kNao);
    case Qt::TextAlignmentRole:
        return static_cast<int>(AlinhamentoQt(celula->item ? celula->item->m_nAlinhamento : 2));
    case Qt::ForegroundRole:
        return celula->texto.isValid() ? QVariant(celula->texto) : QVariant();
    // The cell's own background comes first, then the column's; with neither valid, the view uses
    // its default.
    case Qt::BackgroundRole:
        if (celula->fundo.isValid())
            return celula->fundo;
        return Coluna(index.column()).fundo.isValid() ? QVariant(Coluna(index.column()).fundo)
                                                      : QVariant();
    default:
        return {};
    }
}

// The entry point for user edits. True means the value was accepted, even if it equals the old
// one; celulaEditada is emitted only when the cell changed.
bool DataTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !ColunaEditavel(index.column()) || !CelulaExiste(index.row(), index.column()))
        return false;
    const int r = index.row();
    const int c = index.column();
    bool mudou = false;
    if (role == Qt::EditRole && Coluna(c).tipo != ColunaGrade::Tipo::Marca) {
        const QString texto = value.toString();
        const Escrita escrita = SetCellText(r, c, texto);
        // Only an overlong text gets a signal of its own, with its size in bytes; other refused
        // texts just return false.
        if (escrita == Escrita::Longa)
            emit textoLongoRecusado(r, c, BytesTextoLongo(texto));
        if (escrita == Escrita::Recusada || escrita == Escrita::Longa)
            return false;
        mudou = escrita == Escrita::Alterada;
    } else if (role == Qt::CheckStateRole && Coluna(c).tipo == ColunaGrade::Tipo::Marca) {
        // Only a full check sets the mark; any other state clears it.
        mudou = SetValor(r, c, value.toInt() == Qt::Checked);
    } else {
        return false;
    }
    if (mudou)
        emit celulaEditada(r, c);
    return true;
}

Qt::ItemFlags DataTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    // A mark is toggled through its check box and never offered a text editor, matching the roles
    // setData accepts. In a read-only model neither flag is given.
    if (ColunaEditavel(index.column()))
        f |= Coluna(index.column()).tipo == ColunaGrade::Tipo::Marca ? Qt::ItemIsUserCheckable
                                                                      : Qt::ItemIsEditable;
    return f;
}

QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // Rows are numbered from 1 for the user, while the code counts them from 0.
        if (role == Qt::DisplayRole && section >= 0 && section < LinhaCount())
            return section + 1;
        return {};
    }
    if (section < 0 || section >= ColunaCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return Coluna(section).titulo;
    case Qt::DecorationRole:
        return Coluna(section).icone.isNull() ? QVariant() : QVariant(Coluna(section).icone);
    case Qt::TextAlignmentRole:
        return static_cast<int>(Qt::AlignCenter);
    default:
        return {};
    }
}
