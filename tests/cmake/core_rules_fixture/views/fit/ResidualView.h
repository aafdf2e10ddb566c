// A view: may include anything.
#pragma once
#include <QWidget>
