#pragma once

#include "document/ModelGridEditor.h"
#include "support/FakeShell.h"

#include <QWidget>

#include <string>

// An editing view that logs "commit(<name>)" when asked to copy its grid
// into the model.
class TestGridEditor : public QWidget, public ModelGridEditor
{
public:
    TestGridEditor(std::string name, CallLog* log) : m_name(std::move(name)), m_log(log) {}

    void commitToModel() override { m_log->push_back("commit(" + m_name + ")"); }

private:
    std::string m_name;
    CallLog* m_log;
};
