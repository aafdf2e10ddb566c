#pragma once

#include "core/stats/NbrGrading.h"

#include <QString>

// "Grau III", "Grau II", "Grau I", "Não se enquadra": the panes' text of a
// grade of NBR 14653-2 (the grading itself lives with the statistics).
QString GrauText(Grau grau);
