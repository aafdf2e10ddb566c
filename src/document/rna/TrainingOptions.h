#pragma once

#include "core/model/NumberText.h"

#include <QString>

#include <string>

struct dadoRNA;

// The training dialog's numbers apart from its widgets: the opening values
// it shows and writes, and the checks of "Iniciar" on the edit texts.

// What the dialog shows when it opens. Opening also writes into the record
// (NEUROh brought into 2..100, Aleatoria from the trained state, the data
// source off) without marking the document modified.
struct TrainingOptionsOpening {
    std::wstring rate, tolerance, epochs, momentum, hidden;
    bool randomChecked = true;   // 1104
    bool randomEnabled = false;  // 1104
    bool hiddenEnabled = true;   // 1056 and its up-down
    int funcao = 1;              // 1 Linear, 2 Sigmoide, 3 Tangente Hiperbólico
    int metodo = 1;              // the radio checked at opening, 1..6
    bool linearOutput = false;
};
TrainingOptionsOpening OpenTrainingOptions(dadoRNA& rna, const NumberFormat& format);

struct TrainingOptionTexts {
    std::wstring rate, tolerance, epochs, momentum, hidden;
};

enum class TrainingOptionField { None, Rate, Tolerance, Epochs, Momentum, Hidden };

struct TrainingOptionCheck {
    TrainingOptionField refused = TrainingOptionField::None;
    QString message;  // shown with the warning icon; empty when accepted
    double rate = 0.0, tolerance = 0.0, momentum = 0.0;
    int epochs = 0, hidden = 0;
};

// The checks in the dialog's order. The learning rate, once accepted, is
// written into rna.FatorConv at once, also when a later check refuses.
TrainingOptionCheck CheckTrainingOptions(const TrainingOptionTexts& texts, dadoRNA& rna);

// The number at the start of an edit text with the current separators (the
// thousands separator ignored); the signed integer of a text, 0 when none.
double ReadEditNumber(const std::wstring& text);
int ReadEditInteger(const std::wstring& text);
