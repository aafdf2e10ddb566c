#pragma once

#include "core/formulas/VarAliasTable.h"

#include <Eigen/Core>

#include <memory>
#include <string>
#include <vector>

class CDados_Ameldo;

namespace mu {
class Parser;
}

// What checking an expression found, with the messages in the order they
// are shown.
struct FormulaCheck {
    enum class Status {
        Accepted,
        ParserError,  // messages: the parser's own text, then kNenhumaVariavel
        NoVariable,   // messages: kNenhumaVariavel
        UnknownName,  // messages: "Variável <name> não existe!"
    };
    Status status = Status::NoVariable;
    std::vector<std::wstring> messages;
    std::wstring expression;
    // The names the expression uses, in descending character-code order.
    std::vector<std::wstring> usedNames;
    // For an accepted expression: the alias entry of each used name, in the
    // order of usedNames.
    std::vector<VarAliasEntry> usedAliases;

    bool Accepted() const { return status == Status::Accepted; }
};

// The expression parser of the formula dialog (muParser, a char build: texts
// cross it as UTF-8). ";" separates a function's arguments, "." is the
// decimal point whatever the user's locale, names are case-sensitive and
// log is the natural logarithm.
class FormulaEngine {
public:
    static const wchar_t* const kNenhumaVariavel;
    static const wchar_t* const kVariavelNaoExiste; // %s: the name

    FormulaEngine();
    ~FormulaEngine();
    FormulaEngine(const FormulaEngine&) = delete;
    FormulaEngine& operator=(const FormulaEngine&) = delete;

    // Parses the expression and checks that every name it uses is one of
    // the aliases; of several unknown names the one that sorts last is
    // reported. Never throws but for lack of memory.
    FormulaCheck Check(const std::wstring& expression, const std::vector<VarAliasEntry>& aliases);

    // The expression of an accepted check for every data row in order,
    // rows left out or marked included. Values are stored as they come:
    // a division by zero gives an infinity or NaN. Each row's values are
    // copies, so an assignment in the expression changes no row.
    // Throws std::out_of_range when a row lacks a used position.
    Eigen::VectorXd Evaluate(const CDados_Ameldo& dados, const FormulaCheck& check);

private:
    std::unique_ptr<mu::Parser> m_parser;
};
