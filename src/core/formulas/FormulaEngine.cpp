#include "core/formulas/FormulaEngine.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/WideText.h"

#include <muParser.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <stdexcept>

const wchar_t* const FormulaEngine::kNenhumaVariavel
    = L"É necessário definir pelo menos uma variável para esta operação!";
const wchar_t* const FormulaEngine::kVariavelNaoExiste = L"Variável %s não existe!";

namespace {

bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The parser reads a literal through a stream, which fails on one beyond the
// range of a double (1e400, or four hundred digits) and leaves it to be taken
// for an unknown name. Such a literal is a number: an infinity when too
// large, 0 when too small. Every other literal is left to the parser's own
// reading.
int OutOfRangeLiteral(const char* expr, int* pos, double* value)
{
    const char* p = expr;
    while (Digit(*p))
        ++p;
    if (*p == '.') {
        ++p;
        while (Digit(*p))
            ++p;
    }
    if (p == expr || (p - expr == 1 && *expr == '.'))
        return 0;
    // Without an exponent a literal is too small when its whole part is
    // zero (0.000…1); with one, when the exponent is negative.
    bool tooSmall = std::all_of(expr, std::find(expr, p, '.'), [](char c) { return c == '0'; });
    if (*p == 'e' || *p == 'E') {
        ++p;
        tooSmall = *p == '-';
        if (*p == '+' || *p == '-')
            ++p;
        const char* const exponentDigits = p;
        while (Digit(*p))
            ++p;
        if (p == exponentDigits)
            return 0;
    }
    double parsed = 0.0;
    const auto [end, ec] = std::from_chars(expr, p, parsed);
    if (ec != std::errc::result_out_of_range || end != p)
        return 0;
    *value = tooSmall ? 0.0 : std::numeric_limits<double>::infinity();
    *pos += static_cast<int>(p - expr);
    return 1;
}

}  // namespace

FormulaEngine::FormulaEngine() : m_parser(std::make_unique<mu::Parser>())
{
    m_parser->SetArgSep(';');
    m_parser->AddValIdent(OutOfRangeLiteral);
}

FormulaEngine::~FormulaEngine() = default;

FormulaCheck FormulaEngine::Check(const std::wstring& expression, const std::vector<VarAliasEntry>& aliases)
{
    FormulaCheck check;
    check.expression = expression;
    m_parser->ClearVar();

    // The parser lists the names it meets in ascending byte order; the
    // checks run over them from the last.
    try {
        m_parser->SetExpr(WideText::ToUtf8(expression));
        for (const auto& used : m_parser->GetUsedVar())
            check.usedNames.insert(check.usedNames.begin(), WideText::FromUtf8(used.first));
    } catch (const mu::Parser::exception_type& e) {
        check.status = FormulaCheck::Status::ParserError;
        check.messages.push_back(WideText::FromUtf8(e.GetMsg()));
        check.usedNames.clear();
    }
    // GetUsedVar left its stand-in variables behind.
    m_parser->ClearVar();

    if (check.usedNames.empty()) {
        if (check.status != FormulaCheck::Status::ParserError)
            check.status = FormulaCheck::Status::NoVariable;
        check.messages.emplace_back(kNenhumaVariavel);
        return check;
    }
    for (const std::wstring& name : check.usedNames) {
        const auto found = std::find_if(aliases.begin(), aliases.end(),
                                        [&name](const VarAliasEntry& e) { return e.alias == name; });
        if (found == aliases.end()) {
            std::wstring message = kVariavelNaoExiste;
            message.replace(message.find(L"%s"), 2, name);
            check.status = FormulaCheck::Status::UnknownName;
            check.messages.push_back(std::move(message));
            check.usedAliases.clear();
            return check;
        }
        check.usedAliases.push_back(*found);
    }
    check.status = FormulaCheck::Status::Accepted;
    return check;
}

Eigen::VectorXd FormulaEngine::Evaluate(const CDados_Ameldo& dados, const FormulaCheck& check)
{
    const auto nd = static_cast<Eigen::Index>(dados.m_Linhas.size());
    const auto n = static_cast<Eigen::Index>(check.usedAliases.size());

    // Every value the expression needs, gathered in one pass.
    Eigen::MatrixXd valores = Eigen::MatrixXd::Zero(nd, n);
    for (Eigen::Index r = 0; r < nd; ++r) {
        const dadoLinha* linha = dados.m_Linhas[static_cast<std::size_t>(r)].get();
        if (linha == nullptr)
            throw std::out_of_range("formula: missing data row");
        for (Eigen::Index k = 0; k < n; ++k) {
            const int pos = check.usedAliases[static_cast<std::size_t>(k)].position;
            if (pos < 0 || pos >= linha->m_Valores.size())
                throw std::out_of_range("formula: row shorter than its variables");
            valores(r, k) = linha->m_Valores(pos);
        }
    }

    std::vector<double> buffer(static_cast<std::size_t>(n), 0.0);
    Eigen::VectorXd resultado = Eigen::VectorXd::Zero(nd);
    m_parser->ClearVar();
    try {
        for (Eigen::Index k = 0; k < n; ++k)
            m_parser->DefineVar(WideText::ToUtf8(check.usedAliases[static_cast<std::size_t>(k)].alias),
                                &buffer[static_cast<std::size_t>(k)]);
        m_parser->SetExpr(WideText::ToUtf8(check.expression));
        for (Eigen::Index r = 0; r < nd; ++r) {
            for (Eigen::Index k = 0; k < n; ++k)
                buffer[static_cast<std::size_t>(k)] = valores(r, k);
            resultado(r) = m_parser->Eval();
        }
    } catch (...) {
        m_parser->ClearVar();
        throw;
    }
    // The bindings point into this call's buffer.
    m_parser->ClearVar();
    return resultado;
}
