// A core header that reaches up into a view and into Qt.
#pragma once
#include <vector>
#include "core/model/Other.h"
#include "views/fit/ResidualView.h"
#include <QString>
#include "../../views/fit/ResidualView.h"
