#pragma once

#include "modelfile/ModelFileError.h"
#include "modelfile/sheetio/sheetio.h"

#include <filesystem>

class CDados_Ameldo;

// Writing and reading the model workbook (.ald). Free functions of the files
// layer: the data core stays free of file I/O and of the spreadsheet layer.
// All of them use the record that `dados.m_pModelo` points to.

// The skeleton of a new model file, in memory: the thirteen sheets in order,
// each with default row height 15, and the key texts and headings.
sheetio::Workbook CreateModelWorkbook();

// Writes the model into `wb` (which must hold the thirteen sheets). The
// sheets whose size follows the model's counts are first brought back to the
// skeleton, so nothing of an earlier, larger save stays; the fixed sheets are
// updated in place. Changes the record in two places, as a save always has:
// NvConsid becomes the number of enabled numeric variables and VarDW becomes
// -1 when the Durbin-Watson test was not run.
// Throws sheetio::Error when a value does not fit the file format (a text
// over 32,767 bytes, a cell beyond the grid) and std::length_error when the
// record's arrays are shorter than its counts say.
void WriteModelWorkbook(CDados_Ameldo& dados, sheetio::Workbook& wb);

// Reads a model workbook into the record and the data set. Every count is
// checked before anything is allocated, and the model is read into copies
// that replace the caller's only once the whole workbook was read: on 0 the
// caller's record, rows and matrices are exactly as they were. 1 on success,
// 0 with `error` filled; never throws.
int ReadModelWorkbook(const sheetio::Workbook& wb, CDados_Ameldo& dados, ModelFileError& error);

// Saves the model. With bNew set, or when no file exists, the file starts
// from the skeleton; otherwise the existing file is read and updated (see
// WriteModelWorkbook for what an update keeps). The new file replaces the old one only once it is
// complete: on 0 the previous file is byte-for-byte intact. Never throws.
// `options` reaches the spreadsheet layer's writer (its stage hook lets tests
// make a write fail at a chosen moment).
int WriteModelFile(CDados_Ameldo& dados, const std::filesystem::path& path, bool bNew, ModelFileError& error,
                   const sheetio::WriteOptions& options = {});

// Opens a model file, xlsx or legacy xls recognised by content. Never throws.
int ReadModelFile(CDados_Ameldo& dados, const std::filesystem::path& path, ModelFileError& error);
