#pragma once

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

#include <QString>

#include <memory>

// A model as a file holds it, read afresh.
struct FileModel {
    dadoModelo modelo;
    CDados_Ameldo dados;

    // Reads the model file at path; a failed read fails the running test.
    static std::unique_ptr<FileModel> Read(const QString& path);
};
