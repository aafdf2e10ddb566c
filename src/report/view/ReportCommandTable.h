#pragma once

#include <QtGlobal>

#include <span>

class CTerView;

// The report editor's commands: for each program id what it does to the
// view, when it is enabled and when it shows checked. The view answers the
// router from this table alone; a command added to the editor is a row here.
class ReportCommandTable
{
public:
    struct Row
    {
        quint16 id;
        void (*run)(CTerView& view);
        bool (*enabled)(CTerView& view);  // null: always enabled
        bool (*checked)(CTerView& view);  // null: never checked
    };

    // Null for an id without an action.
    static const Row* Find(quint16 id);
    // Every row, by ascending id.
    static std::span<const Row> Rows();
};
