/*
 * Pins the numbers of the command identifiers and the texts the string table gives for them. A
 * typed table pairs each constant with a literal number and a caption; one test walks it,
 * comparing the constant with the number and then looking up the caption by the constant. The
 * other tests go to StringTable directly: one walks its entries for order and encoding, and two
 * compare chosen ids with fixed texts, first split into caption and description, then whole. The
 * tests share only constant data, so they can run in any order.
 */
#include "shell/CommandIds.h"
#include "shell/StringTable.h"

#include <gtest/gtest.h>

#include <QString>

#include <string>

namespace {

// One row per named identifier of the program's command table, typed from
// that table: the constant, the number it must have, its caption (null when
// it has none).
struct Row
{
    // Sixteen unsigned bits are needed: the ids in the 57600 range and above, up to 61209 here,
    // would not fit a signed 16-bit value. An identifier too large for the type does not compile
    // inside these braces, since that would be a narrowing conversion.
    quint16 constant;
    // Kept as a plain literal, never written in terms of the constant: a row that repeated the
    // constant would compare it with itself and could not fail. Being an int, it is also not cut
    // to 16 bits, so a mistyped number above 65535 would show as a mismatch.
    int number;
    // UTF-8 text of the caption alone, without the description the entry may also carry. A menu's
    // ampersand is part of it, as in "&Ir para". Null states that the string table has no entry
    // for the id, which is a stronger claim than an empty caption.
    const char* caption;
};

// Rows are grouped by area, not sorted by number, and the test does not depend on their order.
// Captions are no key: "Calcular" belongs to 421, 423 and 32813, and "Imprimir" to 57607 and
// 57608. A new identifier needs a row here as well as its place in kNamedCommandIds, and a changed
// caption in the string table has to be changed here too.
const Row kRows[] = {
    // Framework and application commands
    {ID_FILE_NEW, 57600, "Novo"},
    {ID_FILE_OPEN, 57601, "Abrir"},
    {ID_FILE_CLOSE, 57602, "Fechar"},
    {ID_FILE_SAVE, 57603, "Salvar"},
    {ID_FILE_SAVE_AS, 57604, "Salvar como"},
    {ID_FILE_PAGE_SETUP, 57605, "Configurar Página"},
    {ID_FILE_PRINT_SETUP, 57606, "Configuração da Impressora"},
    {ID_FILE_PRINT, 57607, "Imprimir"},
    {ID_FILE_PRINT_DIRECT, 57608, "Imprimir"},
    {ID_FILE_PRINT_PREVIEW, 57609, "Visualização de Impressão"},
    {ID_FILE_SEND_MAIL, 57612, "Enviar"},
    {ID_EDIT_CLEAR, 57632, "Apagar"},
    {ID_EDIT_COPY, 57634, "Copiar"},
    {ID_EDIT_CUT, 57635, "Recortar"},
    {ID_EDIT_FIND, 57636, "Procurar"},
    {ID_EDIT_PASTE, 57637, "Colar"},
    {ID_EDIT_PASTE_SPECIAL, 57639, "Colar Especial"},
    {ID_EDIT_REPEAT, 57640, "Encontrar"},
    {ID_EDIT_REPLACE, 57641, "Trocar"},
    {ID_EDIT_SELECT_ALL, 57642, "Reconsiderar Dados"},
    {ID_EDIT_UNDO, 57643, "Desfazer"},
    {ID_WINDOW_NEW, 57648, "Nova Janela"},
    {ID_WINDOW_ARRANGE, 57649, "Organizar Ícones"},
    {ID_APP_ABOUT, 57664, "Sobre"},
    {ID_APP_EXIT, 57665, "Finalizar"},
    {ID_HELP_INDEX, 57666, "Indice da Ajuda"},
    {ID_HELP_FINDER, 57667, nullptr},
    {ID_HELP, 57670, "Ajuda"},
    {ID_DEFAULT_HELP, 57671, nullptr},
    {ID_CONTEXT_HELP, 57669, "Ajuda"},
    {ID_NEXT_PANE, 57680, "Próxima"},
    {ID_PREV_PANE, 57681, "Janela Anterior"},
    {ID_OLE_EDIT_PROPERTIES, 57860, "Propriedades"},
    {ID_VIEW_STATUS_BAR, 59393, "Alterna a Barra de Status"},
    {ID_VIEW_ABAS_TRABALHO, 59394, "Abas de trabalho"},
    {ID_VIEW_LISTA_COLUNAS, 59395, "Lista de Colunas"},
    {ID_ESCAPE, 32767, nullptr},
    // Model commands
    {ID_RNA_TREINAMENTO, 404, "Treinamento RNA"},
    {ID_DISTRIBUICAO_FREQUENCIA, 408, "Distribuição Frequência"},
    {ID_VALIDAR_MODELO, 414, "Validação"},
    {ID_ADERENCIA, 417, "Aderência"},
    {ID_DEA_CALCULAR, 421, "Calcular"},
    {ID_RNL_CALCULAR, 423, "Calcular"},
    {ID_RNA_PODA, 428, "Poda"},
    {ID_RNA_BAGGING, 431, "Bagging"},
    {ID_ANALISE_VARIANCIA, 32766, nullptr},
    {ID_MODELO_PROPRIEDADES, 32799, "Propriedades"},
    {ID_RL_CALCULAR, 32813, "Calcular"},
    {ID_RESIDUOS, 32815, "Resíduos"},
    {ID_PROJETAR, 32816, "Projetar"},
    {ID_OUTLIERS, 32821, "Outliers"},
    {ID_EQUACAO, 32822, "Equação"},
    {ID_CORRELACOES, 32823, "Correlações"},
    {ID_RESULTADOS, 32824, "Resultados"},
    {ID_GRAFICO_VARIAVEIS, 32826, "Variáveis"},
    {ID_MICRONUMEROSIDADE, 32842, "Micronumerosidade"},
    {ID_MODELOS, 32849, "Modelos"},
    {ID_MODELO_DESPROTEGER, 32869, "Desproteger o Modelo"},
    {ID_EXPORTAR_EXCEL, 32936, "Planilhas do MS Excel"},
    {ID_EXPORTAR_VELKOR, 32938, "Modelos Velkor"},
    {ID_PCA, 32949, "PCA - Componentes principais"},
    {ID_DURBIN_WATSON, 32950, "Durbin Watson"},
    {ID_EXPORTAR_TESSARYN, 32959, "Modelos Tessaryn"},
    // Data and variable commands
    {ID_DADOS_EXIBIR, 32801, "Exibir Dados"},
    {ID_DADOS_EDITAR, 32802, "Editar Dados"},
    {ID_DADOS_OPERAR, 32803, "Operar Dados"},
    {ID_DADOS_CLASSIFICAR, 32804, "Classificar"},
    {ID_DADOS_RECONSIDERAR, 32806, "Reconsiderar dados"},
    {ID_VARIAVEIS_EXCLUIR, 32808, "Excluir Variáveis"},
    {ID_VARIAVEIS_INCLUIR, 32809, "Incluir Variáveis"},
    {ID_VARIAVEIS_OPERAR, 32810, "Operar Variáveis"},
    {ID_VARIAVEIS_RENOMEAR, 32817, "Renomear"},
    {ID_VARIAVEIS_HABILITAR, 32818, "Habilitar"},
    {ID_VARIAVEL_DEPENDENTE, 32819, "Variável Dependente"},
    {ID_VARIAVEIS_EXIBIR, 32820, "Exibir Variáveis"},
    {ID_DADOS_EXCLUIR, 32932, "Excluir dados"},
    {ID_DADOS_INCLUIR, 32933, "Incluir dados"},
    {ID_DADOS_ADICIONAR, 32934, "Adicionar dados"},
    {ID_IMPORTAR_EXCEL, 32935, "Planilhas do MS Excel"},
    {ID_IMPORTAR_VELKOR, 32937, "Modelos Velkor"},
    {ID_DADOS_DESABILITAR, 32948, "Desabilitar dados"},
    {ID_NOTAS_ADICIONAR, 32952, "Adicionar"},
    {ID_NOTAS_EXCLUIR, 32953, "Excluir"},
    {ID_NOTAS_DESABILITAR, 32954, "Desabilitar"},
    {ID_NOTAS_HABILITAR, 32955, "Habilitar"},
    {ID_NOTAS_EXIBIR, 32956, "Bloco de Notas"},
    {ID_NOTAS_ATUALIZAR, 32957, "Atualizar"},
    // Rich-text editing
    {ID_PINCEL, 435, "Pincel"},
    {ID_IR_PARA, 437, "&Ir para"},
    {ID_GALERIA_COR_FONTE, 499, nullptr},
    {ID_GALERIA_COR_FUNDO, 500, nullptr},
    {ID_PARAGRAFO_BORDAS, 691, nullptr},
    {ID_GALERIA_FONTE_TAMANHO, 2016, nullptr},
    {ID_GALERIA_FONTE_NOME, 2020, nullptr},
    {ID_TABELA_INSERIR, 2022, "Inserir Tabela"},
    {ID_AREA_TRANSFERENCIA_OPCOES, 2039, nullptr},
    {ID_FONTE_AUMENTAR, 2042, nullptr},
    {ID_FONTE_DIMINUIR, 2044, nullptr},
    {ID_FONTE_LIMPAR, 2046, nullptr},
    {ID_FONTE_MAIUSCULAS, 2048, nullptr},
    {ID_PARAGRAFO_NUMERACAO, 2049, nullptr},
    {ID_PARAGRAFO_NIVEIS, 2050, nullptr},
    {ID_PARAGRAFO_RECUO_MENOS, 2051, nullptr},
    {ID_PARAGRAFO_RECUO_MAIS, 2052, nullptr},
    {ID_PARAGRAFO_ESPACAMENTO, 2053, nullptr},
    {ID_COR_FUNDO, 2055, nullptr},
    {ID_FONTE_OPCOES, 6029, nullptr},
    {ID_PARAGRAFO_OPCOES, 6031, nullptr},
    {ID_FONTE_NOME, 6035, nullptr},
    {ID_FONTE_TAMANHO, 6036, nullptr},
    {ID_COR_FONTE, 6037, nullptr},
    {ID_COR_BOTAO_1, 9948, "Aplicar a última cor"},
    {ID_COR_BOTAO_2, 9949, nullptr},
    {ID_RIBBON_ABAS, 9604, nullptr},
    {ID_PARAGRAFO_MARCADORES, 32775, "Marcadores"},
    {ID_FONTE_NEGRITO, 32828, "Negrito"},
    {ID_FONTE_ITALICO, 32829, "Itálico"},
    {ID_FONTE_SUBLINHADO, 32830, "Sublinhado"},
    {ID_PARAGRAFO_ESQUERDA, 32833, "Alinhar à esquerda"},
    {ID_PARAGRAFO_CENTRO, 32834, "Centralizar"},
    {ID_PARAGRAFO_DIREITA, 32835, "Alinhar à direita"},
    {ID_FONTE_TACHADO, 32853, nullptr},
    {ID_FONTE_SUBSCRITO, 32854, nullptr},
    {ID_FONTE_SOBRESCRITO, 32855, nullptr},
    {ID_PARAGRAFO_JUSTIFICAR, 32856, nullptr},
    {ID_PARAGRAFO_MARCAS, 32857, nullptr},
    {ID_SELECIONAR, 32892, nullptr},
    {ID_TABELA_INSERIR_DIALOGO, 53694, "Inserir Tabela ..."},
    {ID_EDITOR_SELECIONAR_TUDO, 53625, "Highlight the entire document"},
    {ID_PARAGRAFO_CENTRALIZAR, 53657, "Centralizar o parágrafo"},
    {ID_TABELA_NOVA, 694, nullptr},
    {ID_PARAGRAFO_DIALOGO, 32777, "&Parágrafo..."},
    {ID_FONTE_DIALOGO, 32838, "&Fonte..."},
    {ID_SEM_COR, 32844, "Sem cor"},
    // Editor commands of the report view's own table
    {ID_EDITOR_INICIO_LINHA, 53610, "Position at the beginning of line"},
    {ID_EDITOR_FIM_LINHA, 53611, "Position at the end of the line"},
    {ID_EDITOR_INICIO_DOCUMENTO, 53612, "Position at the beginning of the document"},
    {ID_EDITOR_FIM_DOCUMENTO, 53613, "Position at the end of the document"},
    {ID_EDITOR_LINHA_DEPOIS, 53615, "Insert a line after the current line"},
    {ID_EDITOR_LINHA_ANTES, 53616, "Insert a line before the current line"},
    {ID_EDITOR_LINHA_EXCLUIR, 53617, "Exclui a linha selecionada"},
    {ID_EDITOR_LINHA_DIVIDIR, 53618, "Split the current line at the cursor position"},
    {ID_EDITOR_LINHA_JUNTAR, 53619, "Join the next line to the current line"},
    {ID_EDITOR_PALAVRA_PROXIMA, 53620, "Position at the next word"},
    {ID_EDITOR_PALAVRA_ANTERIOR, 53621, "Position at the previous word"},
    {ID_EDITOR_BLOCO_COPIAR, 53623, "Copy a block of text (Non-wordwrap mode only)"},
    {ID_EDITOR_BLOCO_MOVER, 53624, "Move the line block (Non-wordwrap mode only)"},
    {ID_EDITOR_IMAGEM_INSERIR, 53632, "Insert a bitmap from file"},
    {ID_EDITOR_PROCURAR_PROXIMO, 53634, "Search the previous string in the forward direction"},
    {ID_EDITOR_PROCURAR_ANTERIOR, 53635, "Search the previous string in the backward direction"},
    {ID_EDITOR_AJUDA, 53637, "Help on using the editor commands"},
    {ID_EDITOR_COR_TEXTO, 53654, "Cor do texto"},
    {ID_EDITOR_FONTES, 53655, "Show font selection menu"},
    {ID_PARAGRAFO_REDEFINIR, 53656, "Reset paragraph attributes"},
    {ID_PARAGRAFO_ESPACO_DUPLO, 53661, "Espaço de parágrafo duplo"},
    {ID_PARAGRAFO_RECUO_DESLOCADO, 53662, "Create hanging indents"},
    {ID_PARAGRAFO_TAB_LIMPAR, 53666, "Clear one tab position"},
    {ID_PARAGRAFO_TABS_LIMPAR, 53667, "Clear all tab positions for the paragraph"},
    {ID_EDITOR_QUEBRA_PAGINA, 53670, "Insert a page break line"},
    {ID_EDITOR_REPAGINAR, 53671, "Repaginate the text now"},
    {ID_EDITOR_QUEBRA_SECAO, 53672, "Insert a section break line"},
    {ID_EDITOR_SECAO_EDITAR, 53673, "Edit current section parameters"},
    {ID_EDITOR_MODO_PAGINA, 53674, nullptr},
    {ID_EDITOR_QUEBRA_COLUNA, 53675, "Insert a column break line"},
    {ID_EDITOR_53676, 53676, nullptr},
    {ID_EDITOR_REGUA, 53680, nullptr},
    {ID_EDITOR_IMAGEM_TAMANHO, 53685, "Edit picture size"},
    {ID_EDITOR_TEXTO_OCULTO_EXIBIR, 53686, nullptr},
    {ID_FONTE_OCULTO, 53687, "Toggle hidden attribute"},
    {ID_FONTE_SUBLINHADO_DUPLO, 53688, "Toggle double underline style"},
    {ID_EDITOR_PROTEGER, 53689, "Protect or unprotect text"},
    {ID_EDITOR_PROTECAO_TRAVA, 53690, "Set or reset the protection lock"},
    {ID_EDITOR_OBJETO_OLE, 53693, "Insert OLE objects"},
    {ID_TABELA_LINHA_INSERIR, 53695, "Insert a table row before the current row"},
    {ID_TABELA_53696, 53696, nullptr},
    {ID_TABELA_CELULAS_MESCLAR, 53697, "Merge selected table cells"},
    {ID_TABELA_LINHAS_EXCLUIR, 53698, "Exclui células da tabela"},
    {ID_TABELA_GRADE_EXIBIR, 53699, "Show Table Grid Lines"},
    {ID_TABELA_LINHAS_POSICAO, 53700, "Postion table rows"},
    {ID_TABELA_BORDAS, 53701, "Editar bordas das células"},
    {ID_TABELA_SOMBREAMENTO, 53702, nullptr},
    {ID_EDITOR_CURSOR_LINK, 53710, "Enable or Disable Hyperlink Cursor"},
    {ID_EDITOR_COR_FUNDO_PAGINA, 53711, nullptr},
    {ID_EDITOR_QUADRO_PARAGRAFO, 53718, "Insert Paragraph Frame"},
    {ID_EDITOR_53723, 53723, nullptr},
    {ID_EDITOR_53724, 53724, nullptr},
    {ID_EDITOR_DESENHO, 53726, "Insert Drawing Object"},
    {ID_EDITOR_BORDA_PAGINA, 53744, nullptr},
    {ID_EDITOR_SALTAR, 646, nullptr},
    {ID_EDITOR_SALTAR_MARCA, 677, nullptr},
    // Frame, view and appearance
    {ID_GRAFICO_PERSONALIZAR, 385, "Personalizar"},
    {ID_EXIBIR_NORMAL, 439, "&Normal"},
    {ID_EXIBIR_TELA_CHEIA, 440, "&Tela Cheia"},
    {ID_JANELAS_TROCAR, 442, "&Trocar as janelas"},
    {ID_JANELAS_LISTA, 35000, nullptr},
    {ID_OPCOES_RELATORIO, 32774, "Opções"},
    {ID_GRAFICO_NUMERAR, 32825, "Numerar"},
    {ID_TEMA_AZUL_2007, 4000, "Azul - Office 2007"},
    {ID_TEMA_PRATEADO_2007, 4001, "Prateado - Office 2007"},
    {ID_TEMA_PRETO_2007, 4002, "Preto - Office 2007"},
    {ID_TEMA_AGUA_2007, 4003, "Água - Office 2007"},
    {ID_TEMA_WINDOWS7, 4004, "Windows 7 - Cênico"},
    {ID_TEMA_AZUL_2010, 4005, "Azul - Office 2010"},
    {ID_TEMA_PRATEADO_2010, 4006, "Prateado - Office 2010"},
    {ID_TEMA_PRETO_2010, 4007, "Preto - Office 2010"},
    {ID_TEMA_CORES_SISTEMA, 4008, "Cores do Sistema Operacional"},
    {ID_FONTE_RIBBON_SISTEMA, 32900, "Padrão do Sistema"},
    {ID_FONTE_RIBBON_NORMAL, 32901, "Normal"},
    {ID_FONTE_RIBBON_GRANDE, 32902, "Grande"},
    {ID_FONTE_RIBBON_EXTRA_GRANDE, 32903, "Extra Grande"},
    {ID_AUTO_ORGANIZA, 32905, "Auto Organiza"},
    {ID_ANIMACAO, 32926, "Animação"},
    {ID_LAYOUT_DIREITA_ESQUERDA, 32927, nullptr},
    {ID_OPCOES, 32940, "Opções"},
    {ID_PERSONALIZAR, 35001, nullptr},
    {ID_GALERIA_CORES_TEMA, 497, nullptr},
    {ID_GALERIA_FONTES_TEMA, 498, nullptr},
    {ID_IMPRIMIR_TITULO, 2027, "Visualizar e imprimir o documento"},
    {ID_ARQUIVOS_RECENTES, 32881, "Recent File"},
    {ID_BOTAO_SISTEMA, 4027, "&Início"},
    // Internal requests
    {ID_PAINEL_RESULTADOS_ATUALIZAR, 32921, nullptr},
    {ID_PAINEL_DADOS_ATUALIZAR, 32922, nullptr},
    {ID_PAINEL_PLANILHA_ATUALIZAR, 32923, nullptr},
    {ID_REGRESSAO_ESTIMATIVA, 40001, "Regressão / Estimativa"},
    {ID_SENHA_ACEITA, 61209, nullptr},
    // View-local commands
    {ID_GRADE_ALTERNAR_CORES, 32874, "Alternar Cores"},
    {ID_GRADE_EXIBIR_SELECAO, 32875, "Exibir seleção"},
    {ID_GRADE_LINHAS, 32878, "Linhas Grade"},
    {ID_GRADE_LINHAS_VERTICAIS, 32898, "Linhas Grade Verticais"},
    {ID_GRADE_SALVAR, 32899, "&Salvar Configurações"},
    {ID_PROJETAR_VALORES, 32911, "Projetar Valores"},
    {ID_REGISTRO_VOLTAR, 32912, "Voltar"},
    {ID_REGISTRO_AVANCAR, 32913, "Avançar"},
    {ID_REGISTRO_EXCLUIR, 32914, "Excluir registro"},
    {ID_REGISTRO_ADICIONAR, 32915, "Adicionar"},
    {ID_PROJECAO_RELATORIO, 32920, "Relatório"},
    {ID_PROJECAO_EXPORTAR_XLS, 32964, "Exportar XLS"},
    {ID_EXTRAPOLACAO, 32965, "Extrapolação"},
    {ID_DIRECAO_ENTER, 1108, "Enter"},
    {ID_DIRECAO_ENTER_ATRIBUIR, 32896, "Atribui direção da tecla ENTER"},
    {ID_GRAFICO_ADERENCIA, 32811, nullptr},
    // Identifiers of the frame that are not commands
    {IDR_MAINFRAME, 143, nullptr},
    {IDR_PANE_DADOS, 444, nullptr},
    {IDR_PANE_RESULTADOS_RL, 445, nullptr},
    {IDR_PANE_RESULTADOS_RNA, 446, nullptr},
    {IDR_PANE_PLANILHA_DADOS, 447, nullptr},
    {IDR_PANE_RESULTADOS_RNL, 640, nullptr},
    {ID_INDICATOR_CAPS, 59137, "CAP"},
    {ID_INDICATOR_NUM, 59138, "NUM"},
};

// Each row is checked in two steps, the number first and then the caption. The lookup goes by the
// constant and not by the typed number, so a constant with a wrong value may fail both steps; the
// number mismatch is then the one to look at first.
TEST(CommandIds, EveryNamedIdentifierHasItsNumberAndCaption)
{
    // The checks inside are EXPECT and not ASSERT, so a bad row does not stop the loop and one run
    // reports every row that is wrong.
    for (const Row& row : kRows) {
        // Failure messages from the shared lines below would otherwise not say which row they come
        // from. The trace lasts for one turn of the loop and shows the typed number, which stays
        // right even when the constant is the value at fault.
        SCOPED_TRACE(row.number);
        // The 16-bit constant is promoted to int before the comparison, so 57600 stays 57600 and
        // does not turn negative.
        EXPECT_EQ(row.constant, row.number);
        // The branch also keeps a null pointer away from the string comparison, which would read
        // through it. ID_HELP_FINDER, 57667, is a row that takes the other path.
        if (row.caption) {
            // toStdString gives UTF-8, so accented captions such as "Configurar Página" match byte
            // for byte only while this source is saved and compiled as UTF-8.
            EXPECT_EQ(StringTable::Caption(row.constant).toStdString(), row.caption);
        } else {
            // An empty caption alone could also come from an entry with nothing in its caption
            // part. Asking Has as well settles that the id has no entry.
            EXPECT_TRUE(StringTable::Caption(row.constant).isEmpty());
            EXPECT_FALSE(StringTable::Has(row.constant));
        }
    }
    // The table above and the header list the same identifiers.
    EXPECT_EQ(std::size(kRows), kNamedCommandIds.size());
}

// One pass compares each entry with the one before it. Strictly rising ids prove both the order
// and that no id occurs twice, so no separate search for duplicates is needed.
TEST(StringTable, EntriesAreSortedOncePerIdAndValidUtf8)
{
    const auto entries = StringTable::Entries();
    // This one has to stop the test: with no entries the loop below would run zero times and the
    // test would pass without having checked anything.
    ASSERT_FALSE(entries.empty());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The first entry has no predecessor, and since i is unsigned, i - 1 would wrap round to
        // the largest index at 0.
        if (i > 0) {
            // Less-than and not less-or-equal: 57600 followed by 57601 passes, while 57601
            // followed by another 57601 fails just as a descending pair does.
            EXPECT_LT(entries[i - 1].id, entries[i].id) << "at " << entries[i].id;
        }
        // The checks work on the raw bytes. Converting to QString first would put replacement
        // characters in place of malformed sequences, and the result would then look valid.
        const QByteArray bytes(entries[i].text);
        // An entry without text would give an empty caption, the same answer Caption gives for an
        // id that has no entry.
        EXPECT_FALSE(bytes.isEmpty()) << entries[i].id;
        EXPECT_TRUE(QUtf8StringView(bytes).isValidUtf8()) << entries[i].id;
    }
}

// One id with the two parts its text is expected to split into. Unlike in Row, the strings here
// are never null, because both are compared without a check; an absent part is written as "".
struct SplitCase
{
    quint16 id;
    const char* caption;
    // Empty in two different situations: the entry has no line feed, as with 326, or the id has no
    // entry, as with 12345.
    const char* description;
};

// Caption and Description are asked separately for the same id, so the split is checked from both
// sides. The line feed that parts them belongs to neither result.
TEST(StringTable, EntrySplitsIntoCaptionAndDescription)
{
    // The ids are bare numbers because some, such as 59396 and 326, have entries but no row in
    // kRows. The texts of 57642 and 32806 differ in the capital D of the caption and in the
    // description, so an answer given for the wrong one of the two would fail.
    const SplitCase cases[] = {
        {57600, "Novo", "Cria um novo modelo"},
        {32849, "Modelos", "Escolha do melhor modelo"},
        {59395, "Lista de Colunas", "Escolha as colunas para exibição"},
        {59396, "Filtro", "Insira o texto para filtrar"},
        // No line feed: the whole text is the caption.
        {326, "Exibe a Dica do Dia.", ""},
        {40001, "Regressão / Estimativa", ""},
        // The menu says "Selecionar Tudo", the entry keeps its own text.
        {57642, "Reconsiderar Dados", "Deseja reconsiderar todos os dados ?"},
        {32806, "Reconsiderar dados", "Reconsiderar todos os dados"},
        {32948, "Desabilitar dados", "Desabilitar os dados selecionados"},
        // No entry at all.
        {12345, "", ""},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(StringTable::Caption(c.id).toStdString(), c.caption);
        EXPECT_EQ(StringTable::Description(c.id).toStdString(), c.description);
    }
    // The row for 12345 above shows only two empty parts. Get and Has add that the whole text is
    // empty and the id unknown, which sets it apart from 326, whose description is empty although
    // its entry exists.
    EXPECT_TRUE(StringTable::Get(12345).isEmpty());
    EXPECT_FALSE(StringTable::Has(12345));
}

// Get returns an entry's text whole, without splitting it. The match is exact down to spacing: 147
// has a space before its exclamation mark, while 361 and 510 have none.
TEST(StringTable, TitleAndMessages)
{
    const std::pair<quint16, const char*> cases[] = {
        {57344, "Ameldo - Modelagem de Dados"},
        {147, "Modelo protegido por senha !"},
        {238, "Variável numérica"},
        {239, "Variável texto"},
        {254, "Senha inválida !"},
        {260, "Senha redigitada não confere !"},
        {361, "Acesso ao arquivo negado! Verifique se o arquivo está protegido contra gravação."},
        {510, "Total de dados ou variáveis habilitadas insuficiente para esta operação!"},
    };
    // With a single check per turn, streaming the id into the message is enough to tell the
    // entries apart, and no trace is needed. The left side is a std::string, so the texts are
    // compared by content and not by pointer.
    for (const auto& [id, text] : cases) {
        EXPECT_EQ(StringTable::Get(id).toStdString(), text) << id;
    }
}

} // namespace
