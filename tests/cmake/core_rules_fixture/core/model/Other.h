// A core header that keeps to its layer.
#pragma once
#include <string>
#include "../model/Record.h"
