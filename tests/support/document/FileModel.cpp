/*
 * Reads a model file into a new model and data pair and checks the result within the running test.
 */
#include "support/document/FileModel.h"

#include "modelfile/ModelFile.h"

#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>

std::unique_ptr<FileModel> FileModel::Read(const QString& path)
{
    auto f = std::make_unique<FileModel>();
    // Both objects live in one heap allocation, so this pointer stays valid when the unique_ptr is
    // returned.
    f->dados.m_pModelo = &f->modelo;
    ModelFileError error;
    const std::filesystem::path file(QFile::encodeName(path).toStdString());
    // EXPECT_EQ does not stop the test, so the caller gets a non-null object even after a failed
    // read.
    EXPECT_EQ(ReadModelFile(f->dados, file, error), 1) << error.message;
    return f;
}
