/*
 * Expands a single list macro twice: once into a constant for each row, and once into a constexpr
 * array that pairs each name with its number. Because both come from the same rows, a constant and
 * its entry in the array cannot drift apart. A compile-time pass then compares the numbers pair by
 * pair, and a static_assert stops the build when two rows clash, so the check costs nothing at run
 * time. The numbers have to be distinct because CommandRouter keys its actions, its queued posts
 * and its handler lookups by number, not by name.
 */
#pragma once

// The program's one table of command identifiers. Ribbon controls, menus,
// shortcuts and posted requests all carry one of these numbers; the caption,
// tool tip and status prompt of a control come from the string-table entry
// with the same number. Numbers below 57344 are ours; 57344 and up keep the
// numbers of the classic framework identifiers the program was built around.
//
// A command that needs a new identifier adds it here, and nowhere else.

#include <QtGlobal>

#include <array>
#include <cstddef>
#include <string_view>

// Each row calls X(name, number), where X is whatever macro the expansion site passes in, so a new
// row reaches the constants and the name array without further edits. Every row but the last ends
// in a backslash; a row added at the end needs one put on the row before it. Headings inside the
// list have to be block comments: lines are joined before comments are removed, so a // heading
// would swallow the rows after it. Rows are grouped by topic, not sorted: 404 follows 32767, so
// the neighbours do not show whether a number is free.
#define AMELDO_COMMAND_IDS(X)                                                   \
    /* Framework and application commands */                                   \
    X(ID_FILE_NEW, 57600)                                                      \
    X(ID_FILE_OPEN, 57601)                                                     \
    X(ID_FILE_CLOSE, 57602)                                                    \
    X(ID_FILE_SAVE, 57603)                                                     \
    X(ID_FILE_SAVE_AS, 57604)                                                  \
    X(ID_FILE_PAGE_SETUP, 57605)                                               \
    X(ID_FILE_PRINT_SETUP, 57606)                                              \
    X(ID_FILE_PRINT, 57607)                                                    \
    X(ID_FILE_PRINT_DIRECT, 57608)                                             \
    X(ID_FILE_PRINT_PREVIEW, 57609)                                            \
    X(ID_FILE_SEND_MAIL, 57612)                                                \
    X(ID_EDIT_CLEAR, 57632)                                                    \
    X(ID_EDIT_COPY, 57634)                                                     \
    X(ID_EDIT_CUT, 57635)                                                      \
    X(ID_EDIT_FIND, 57636)                                                     \
    X(ID_EDIT_PASTE, 57637)                                                    \
    X(ID_EDIT_PASTE_SPECIAL, 57639)                                            \
    X(ID_EDIT_REPEAT, 57640)                                                   \
    X(ID_EDIT_REPLACE, 57641)                                                  \
    X(ID_EDIT_SELECT_ALL, 57642)                                               \
    X(ID_EDIT_UNDO, 57643)                                                     \
    X(ID_WINDOW_NEW, 57648)                                                    \
    X(ID_WINDOW_ARRANGE, 57649)                                                \
    X(ID_APP_ABOUT, 57664)                                                     \
    X(ID_APP_EXIT, 57665)                                                      \
    X(ID_HELP_INDEX, 57666)                                                    \
    X(ID_HELP_FINDER, 57667)                                                   \
    X(ID_CONTEXT_HELP, 57669)                                                  \
    X(ID_HELP, 57670)                                                          \
    X(ID_DEFAULT_HELP, 57671)                                                  \
    X(ID_NEXT_PANE, 57680)                                                     \
    X(ID_PREV_PANE, 57681)                                                     \
    X(ID_OLE_EDIT_PROPERTIES, 57860)                                           \
    X(ID_VIEW_STATUS_BAR, 59393)                                               \
    X(ID_VIEW_ABAS_TRABALHO, 59394)                                            \
    X(ID_VIEW_LISTA_COLUNAS, 59395)                                            \
    X(ID_ESCAPE, 32767)                                                        \
    /* Model commands */                                                       \
    X(ID_RNA_TREINAMENTO, 404)                                                 \
    X(ID_DISTRIBUICAO_FREQUENCIA, 408)                                         \
    X(ID_VALIDAR_MODELO, 414)                                                  \
    X(ID_ADERENCIA, 417)                                                       \
    X(ID_DEA_CALCULAR, 421)                                                    \
    X(ID_RNL_CALCULAR, 423)                                                    \
    X(ID_RNA_PODA, 428)                                                        \
    X(ID_RNA_BAGGING, 431)                                                     \
    X(ID_ANALISE_VARIANCIA, 32766)                                             \
    X(ID_MODELO_PROPRIEDADES, 32799)                                           \
    X(ID_RL_CALCULAR, 32813)                                                   \
    X(ID_RESIDUOS, 32815)                                                      \
    X(ID_PROJETAR, 32816)                                                      \
    X(ID_OUTLIERS, 32821)                                                      \
    X(ID_EQUACAO, 32822)                                                       \
    X(ID_CORRELACOES, 32823)                                                   \
    X(ID_RESULTADOS, 32824)                                                    \
    X(ID_GRAFICO_VARIAVEIS, 32826)                                             \
    X(ID_MICRONUMEROSIDADE, 32842)                                             \
    X(ID_MODELOS, 32849)                                                       \
    X(ID_MODELO_DESPROTEGER, 32869)                                            \
    X(ID_EXPORTAR_EXCEL, 32936)                                                \
    X(ID_EXPORTAR_VELKOR, 32938)                                               \
    X(ID_PCA, 32949)                                                           \
    X(ID_DURBIN_WATSON, 32950)                                                 \
    X(ID_EXPORTAR_TESSARYN, 32959)                                             \
    /* Data and variable commands */                                           \
    X(ID_DADOS_EXIBIR, 32801)                                                  \
    X(ID_DADOS_EDITAR, 32802)                                                  \
    X(ID_DADOS_OPERAR, 32803)                                                  \
    X(ID_DADOS_CLASSIFICAR, 32804)                                             \
    X(ID_DADOS_RECONSIDERAR, 32806)                                            \
    X(ID_VARIAVEIS_EXCLUIR, 32808)                                             \
    X(ID_VARIAVEIS_INCLUIR, 32809)                                             \
    X(ID_VARIAVEIS_OPERAR, 32810)                                              \
    X(ID_VARIAVEIS_RENOMEAR, 32817)                                            \
    X(ID_VARIAVEIS_HABILITAR, 32818)                                           \
    X(ID_VARIAVEL_DEPENDENTE, 32819)                                           \
    X(ID_VARIAVEIS_EXIBIR, 32820)                                              \
    X(ID_DADOS_EXCLUIR, 32932)                                                 \
    X(ID_DADOS_INCLUIR, 32933)                                                 \
    X(ID_DADOS_ADICIONAR, 32934)                                               \
    X(ID_IMPORTAR_EXCEL, 32935)                                                \
    X(ID_IMPORTAR_VELKOR, 32937)                                               \
    X(ID_DADOS_DESABILITAR, 32948)                                             \
    X(ID_NOTAS_ADICIONAR, 32952)                                               \
    X(ID_NOTAS_EXCLUIR, 32953)                                                 \
    X(ID_NOTAS_DESABILITAR, 32954)                                             \
    X(ID_NOTAS_HABILITAR, 32955)                                               \
    X(ID_NOTAS_EXIBIR, 32956)                                                  \
    X(ID_NOTAS_ATUALIZAR, 32957)                                               \
    /* Rich-text editing */                                                    \
    X(ID_PINCEL, 435)                                                          \
    X(ID_IR_PARA, 437)                                                         \
    X(ID_GALERIA_COR_FONTE, 499)                                               \
    X(ID_GALERIA_COR_FUNDO, 500)                                               \
    X(ID_PARAGRAFO_BORDAS, 691)                                                \
    X(ID_GALERIA_FONTE_TAMANHO, 2016)                                          \
    X(ID_GALERIA_FONTE_NOME, 2020)                                             \
    X(ID_TABELA_INSERIR, 2022)                                                 \
    X(ID_AREA_TRANSFERENCIA_OPCOES, 2039)                                      \
    X(ID_FONTE_AUMENTAR, 2042)                                                 \
    X(ID_FONTE_DIMINUIR, 2044)                                                 \
    X(ID_FONTE_LIMPAR, 2046)                                                   \
    X(ID_FONTE_MAIUSCULAS, 2048)                                               \
    X(ID_PARAGRAFO_NUMERACAO, 2049)                                            \
    X(ID_PARAGRAFO_NIVEIS, 2050)                                               \
    X(ID_PARAGRAFO_RECUO_MENOS, 2051)                                          \
    X(ID_PARAGRAFO_RECUO_MAIS, 2052)                                           \
    X(ID_PARAGRAFO_ESPACAMENTO, 2053)                                          \
    X(ID_COR_FUNDO, 2055)                                                      \
    X(ID_FONTE_OPCOES, 6029)                                                   \
    X(ID_PARAGRAFO_OPCOES, 6031)                                               \
    X(ID_FONTE_NOME, 6035)                                                     \
    X(ID_FONTE_TAMANHO, 6036)                                                  \
    X(ID_COR_FONTE, 6037)                                                      \
    X(ID_COR_BOTAO_1, 9948)                                                    \
    X(ID_COR_BOTAO_2, 9949)                                                    \
    X(ID_RIBBON_ABAS, 9604)                                                    \
    X(ID_PARAGRAFO_MARCADORES, 32775)                                          \
    X(ID_FONTE_NEGRITO, 32828)                                                 \
    X(ID_FONTE_ITALICO, 32829)                                                 \
    X(ID_FONTE_SUBLINHADO, 32830)                                              \
    X(ID_PARAGRAFO_ESQUERDA, 32833)                                            \
    X(ID_PARAGRAFO_CENTRO, 32834)                                              \
    X(ID_PARAGRAFO_DIREITA, 32835)                                             \
    X(ID_FONTE_TACHADO, 32853)                                                 \
    X(ID_FONTE_SUBSCRITO, 32854)                                               \
    X(ID_FONTE_SOBRESCRITO, 32855)                                             \
    X(ID_PARAGRAFO_JUSTIFICAR, 32856)                                          \
    X(ID_PARAGRAFO_MARCAS, 32857)                                              \
    X(ID_SELECIONAR, 32892)                                                    \
    X(ID_TABELA_INSERIR_DIALOGO, 53694)                                        \
    X(ID_EDITOR_SELECIONAR_TUDO, 53625)                                        \
    X(ID_PARAGRAFO_CENTRALIZAR, 53657)                                         \
    X(ID_TABELA_NOVA, 694)                                                     \
    X(ID_PARAGRAFO_DIALOGO, 32777)                                             \
    X(ID_FONTE_DIALOGO, 32838)                                                 \
    X(ID_SEM_COR, 32844)                                                       \
    /* Editor commands of the report view's own table */                       \
    X(ID_EDITOR_INICIO_LINHA, 53610)                                           \
    X(ID_EDITOR_FIM_LINHA, 53611)                                              \
    X(ID_EDITOR_INICIO_DOCUMENTO, 53612)                                       \
    X(ID_EDITOR_FIM_DOCUMENTO, 53613)                                          \
    X(ID_EDITOR_LINHA_DEPOIS, 53615)                                           \
    X(ID_EDITOR_LINHA_ANTES, 53616)                                            \
    X(ID_EDITOR_LINHA_EXCLUIR, 53617)                                          \
    X(ID_EDITOR_LINHA_DIVIDIR, 53618)                                          \
    X(ID_EDITOR_LINHA_JUNTAR, 53619)                                           \
    X(ID_EDITOR_PALAVRA_PROXIMA, 53620)                                        \
    X(ID_EDITOR_PALAVRA_ANTERIOR, 53621)                                       \
    X(ID_EDITOR_BLOCO_COPIAR, 53623)                                           \
    X(ID_EDITOR_BLOCO_MOVER, 53624)                                            \
    X(ID_EDITOR_IMAGEM_INSERIR, 53632)                                         \
    X(ID_EDITOR_PROCURAR_PROXIMO, 53634)                                       \
    X(ID_EDITOR_PROCURAR_ANTERIOR, 53635)                                      \
    X(ID_EDITOR_AJUDA, 53637)                                                  \
    X(ID_EDITOR_COR_TEXTO, 53654)                                              \
    X(ID_EDITOR_FONTES, 53655)                                                 \
    X(ID_PARAGRAFO_REDEFINIR, 53656)                                           \
    X(ID_PARAGRAFO_ESPACO_DUPLO, 53661)                                        \
    X(ID_PARAGRAFO_RECUO_DESLOCADO, 53662)                                     \
    X(ID_PARAGRAFO_TAB_LIMPAR, 53666)                                          \
    X(ID_PARAGRAFO_TABS_LIMPAR, 53667)                                         \
    X(ID_EDITOR_QUEBRA_PAGINA, 53670)                                          \
    X(ID_EDITOR_REPAGINAR, 53671)                                              \
    X(ID_EDITOR_QUEBRA_SECAO, 53672)                                           \
    X(ID_EDITOR_SECAO_EDITAR, 53673)                                           \
    X(ID_EDITOR_MODO_PAGINA, 53674)                                            \
    X(ID_EDITOR_QUEBRA_COLUNA, 53675)                                          \
    X(ID_EDITOR_53676, 53676)                                                  \
    X(ID_EDITOR_REGUA, 53680)                                                  \
    X(ID_EDITOR_IMAGEM_TAMANHO, 53685)                                         \
    X(ID_EDITOR_TEXTO_OCULTO_EXIBIR, 53686)                                    \
    X(ID_FONTE_OCULTO, 53687)                                                  \
    X(ID_FONTE_SUBLINHADO_DUPLO, 53688)                                        \
    X(ID_EDITOR_PROTEGER, 53689)                                               \
    X(ID_EDITOR_PROTECAO_TRAVA, 53690)                                         \
    X(ID_EDITOR_OBJETO_OLE, 53693)                                             \
    X(ID_TABELA_LINHA_INSERIR, 53695)                                          \
    X(ID_TABELA_53696, 53696)                                                  \
    X(ID_TABELA_CELULAS_MESCLAR, 53697)                                        \
    X(ID_TABELA_LINHAS_EXCLUIR, 53698)                                         \
    X(ID_TABELA_GRADE_EXIBIR, 53699)                                           \
    X(ID_TABELA_LINHAS_POSICAO, 53700)                                         \
    X(ID_TABELA_BORDAS, 53701)                                                 \
    X(ID_TABELA_SOMBREAMENTO, 53702)                                           \
    X(ID_EDITOR_CURSOR_LINK, 53710)                                            \
    X(ID_EDITOR_COR_FUNDO_PAGINA, 53711)                                       \
    X(ID_EDITOR_QUADRO_PARAGRAFO, 53718)                                       \
    X(ID_EDITOR_53723, 53723)                                                  \
    X(ID_EDITOR_53724, 53724)                                                  \
    X(ID_EDITOR_DESENHO, 53726)                                                \
    X(ID_EDITOR_BORDA_PAGINA, 53744)                                           \
    X(ID_EDITOR_SALTAR, 646)                                                   \
    X(ID_EDITOR_SALTAR_MARCA, 677)                                             \
    /* Frame, view and appearance */                                           \
    X(ID_GRAFICO_PERSONALIZAR, 385)                                            \
    X(ID_EXIBIR_NORMAL, 439)                                                   \
    X(ID_EXIBIR_TELA_CHEIA, 440)                                               \
    X(ID_JANELAS_TROCAR, 442)                                                  \
    X(ID_JANELAS_LISTA, 35000)                                                 \
    X(ID_OPCOES_RELATORIO, 32774)                                              \
    X(ID_GRAFICO_NUMERAR, 32825)                                               \
    X(ID_TEMA_AZUL_2007, 4000)                                                 \
    X(ID_TEMA_PRATEADO_2007, 4001)                                             \
    X(ID_TEMA_PRETO_2007, 4002)                                                \
    X(ID_TEMA_AGUA_2007, 4003)                                                 \
    X(ID_TEMA_WINDOWS7, 4004)                                                  \
    X(ID_TEMA_AZUL_2010, 4005)                                                 \
    X(ID_TEMA_PRATEADO_2010, 4006)                                             \
    X(ID_TEMA_PRETO_2010, 4007)                                                \
    X(ID_TEMA_CORES_SISTEMA, 4008)                                             \
    X(ID_FONTE_RIBBON_SISTEMA, 32900)                                          \
    X(ID_FONTE_RIBBON_NORMAL, 32901)                                           \
    X(ID_FONTE_RIBBON_GRANDE, 32902)                                           \
    X(ID_FONTE_RIBBON_EXTRA_GRANDE, 32903)                                     \
    X(ID_AUTO_ORGANIZA, 32905)                                                 \
    X(ID_ANIMACAO, 32926)                                                      \
    X(ID_LAYOUT_DIREITA_ESQUERDA, 32927)                                       \
    X(ID_OPCOES, 32940)                                                        \
    X(ID_PERSONALIZAR, 35001)                                                  \
    X(ID_GALERIA_CORES_TEMA, 497)                                              \
    X(ID_GALERIA_FONTES_TEMA, 498)                                             \
    X(ID_IMPRIMIR_TITULO, 2027)                                                \
    X(ID_ARQUIVOS_RECENTES, 32881)                                             \
    X(ID_BOTAO_SISTEMA, 4027)                                                  \
    /* Internal requests, posted and never shown */                            \
    X(ID_PAINEL_RESULTADOS_ATUALIZAR, 32921)                                   \
    X(ID_PAINEL_DADOS_ATUALIZAR, 32922)                                        \
    X(ID_PAINEL_PLANILHA_ATUALIZAR, 32923)                                     \
    X(ID_REGRESSAO_ESTIMATIVA, 40001)                                          \
    X(ID_SENHA_ACEITA, 61209)                                                  \
    /* View-local commands */                                                  \
    X(ID_GRADE_ALTERNAR_CORES, 32874)                                          \
    X(ID_GRADE_EXIBIR_SELECAO, 32875)                                          \
    X(ID_GRADE_LINHAS, 32878)                                                  \
    X(ID_GRADE_LINHAS_VERTICAIS, 32898)                                        \
    X(ID_GRADE_SALVAR, 32899)                                                  \
    X(ID_PROJETAR_VALORES, 32911)                                              \
    X(ID_REGISTRO_VOLTAR, 32912)                                               \
    X(ID_REGISTRO_AVANCAR, 32913)                                              \
    X(ID_REGISTRO_EXCLUIR, 32914)                                              \
    X(ID_REGISTRO_ADICIONAR, 32915)                                            \
    X(ID_PROJECAO_RELATORIO, 32920)                                            \
    X(ID_PROJECAO_EXPORTAR_XLS, 32964)                                         \
    X(ID_EXTRAPOLACAO, 32965)                                                  \
    X(ID_DIRECAO_ENTER, 1108)                                                  \
    X(ID_DIRECAO_ENTER_ATRIBUIR, 32896)                                        \
    X(ID_GRAFICO_ADERENCIA, 32811)                                             \
    /* Identifiers of the frame that are not commands */                       \
    X(IDR_MAINFRAME, 143)                                                      \
    X(IDR_PANE_DADOS, 444)                                                     \
    X(IDR_PANE_RESULTADOS_RL, 445)                                             \
    X(IDR_PANE_RESULTADOS_RNA, 446)                                            \
    X(IDR_PANE_PLANILHA_DADOS, 447)                                            \
    X(IDR_PANE_RESULTADOS_RNL, 640)                                            \
    X(ID_INDICATOR_CAPS, 59137)                                                \
    X(ID_INDICATOR_NUM, 59138)

// Turns a row into a typed constant: X(ID_FILE_NEW, 57600) becomes inline constexpr quint16
// ID_FILE_NEW = 57600. The inline keyword lets the source files that include the header share one
// definition, and constexpr keeps the names usable as case labels. The semicolon belongs to this
// macro because the rows have none between them. The name is macro-expanded before it is put into
// the declaration, so an earlier header that defines one of these names as a macro for its number
// would turn the line into quint16 57600 = 57600, which does not compile.
#define AMELDO_DECLARE_COMMAND_ID(name, number) inline constexpr quint16 name = number;
// Declares the constants at global scope, so handlers can write ID_EDIT_COPY without a qualifier.
// Two rows with the same name stop the build here as a redefinition, even when their numbers
// agree; two names with the same number pass here and are caught by the static_assert at the end.
// The assignment form does not itself refuse a number that is too large: 65537 would be converted
// to 1, usually with no more than a warning, and it is the braced expansion further down that
// rejects it.
AMELDO_COMMAND_IDS(AMELDO_DECLARE_COMMAND_ID)
#undef AMELDO_DECLARE_COMMAND_ID

// Every named identifier with its name, so that the table can be checked as a
// whole (no number carries two names) and listed in diagnostics.
struct NamedCommandId
{
    // Points at the string literal that the # operator makes from the row. Literals last as long
    // as the program, so the view does not dangle and copying an entry copies no text. The name
    // keeps its prefix exactly as the row spells it; for the first row it is ID_FILE_NEW, 11
    // characters. It is meant for diagnostics and is not the caption of a control, which
    // CommandRouter::Action fetches from StringTable by number. Code that builds an entry by hand
    // has to give it text that outlives the entry.
    std::string_view name;
    // Stands second because the entries are built by position, name first and number second;
    // swapping the two members would break the expansion below. The type matches the router, whose
    // Action, Execute and Post take a quint16, so values run from 0 to 65535. The highest number
    // in the list is 61209 (ID_SENHA_ACEITA). Brace initialisation refuses a constant that does
    // not fit its member, so 65536 in a row is a compile error and does not quietly become 0.
    quint16 id;
};

// Turns a row into one array element: the first row becomes an entry with the text ID_FILE_NEW and
// the number 57600. The # operator quotes the name as written, without expanding it first. The
// number comes straight from the row and not from the constant declared above, so the two
// expansions do not depend on each other. The comma separates the elements, and the one left over
// after the last row is allowed in a braced list. The type is spelled out for each element because
// std::array deduces its element type from them.
#define AMELDO_NAMED_COMMAND_ID(name, number) NamedCommandId{#name, number},
// Both the element type and the length are deduced from the list, so adding a row leaves no count
// to update. The deduction needs at least one element; an empty list would not compile. Entries
// keep the order of the rows, which is not ascending: 53694 stands right before 53625. Finding the
// name for a number therefore takes a linear scan, and a binary search would miss entries. The
// array also holds rows that are not commands, such as IDR_MAINFRAME with 143, so a listing made
// from it shows those as well.
inline constexpr auto kNamedCommandIds = std::array{AMELDO_COMMAND_IDS(AMELDO_NAMED_COMMAND_ID)};
#undef AMELDO_NAMED_COMMAND_ID

namespace commandids_detail {
// Compares each entry with those after it and stops at the first equal pair. A full pairwise
// search is needed because the list has no numeric order, so equal numbers may stand far apart and
// checking neighbours would miss them. The function has to stay constexpr and call nothing that
// needs run time, or the static_assert could not use it. About 250 rows give 250 * 249 / 2,
// roughly 31,000 comparisons, while the program is compiled; twice the rows would give about four
// times as many, and compilers limit the steps of a constant evaluation.
constexpr bool AllNumbersDistinct()
{
    // The inner index starts at i + 1 so that an entry is not compared with itself, which would
    // always look like a clash, and so that each pair is tested once. With three entries numbered
    // 404, 408 and 404, i = 0 meets 408 at j = 1 and 404 at j = 2, and the function returns false.
    // For the last i the inner loop makes no turns. Names are not compared, because a repeated
    // name has already been refused where the constants are declared.
    for (std::size_t i = 0; i < kNamedCommandIds.size(); ++i)
        for (std::size_t j = i + 1; j < kNamedCommandIds.size(); ++j)
            if (kNamedCommandIds[i].id == kNamedCommandIds[j].id)
                return false;
    // Reached when no pair matched, so the answer covers the whole array, including the framework
    // numbers and the identifiers that are not commands. A new command numbered 143 would be
    // refused because IDR_MAINFRAME holds that number, and 59137 is taken by ID_INDICATOR_CAPS in
    // the same way. An array with a single entry would also end here, there being no pair to
    // compare. The result tells that a clash exists but not where; to find it, search the list for
    // the number that was added or changed last.
    return true;
}
} // namespace commandids_detail

// Evaluated in each source file that includes this header, so a clash stops the build. Without it,
// two names with one number would compile and the router would treat them as one command:
// m_actions holds one QAction for each number, so both names would share its caption, its enabled
// state and the handler that runs. A switch with both names as case labels would fail by itself,
// but handlers in separate classes would not reveal the clash. Numbers written directly in other
// code, with no row in the list, are not covered.
static_assert(commandids_detail::AllNumbersDistinct(),
              "two command identifier names share one number");
