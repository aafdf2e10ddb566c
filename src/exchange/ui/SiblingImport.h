#pragma once

#include <QString>

#include <functional>

class CDados_Ameldo;
struct dadoModelo;

// Bringing a sibling product's model file (Velkor, Quidel) into the program:
// recognise it, ask, show what it says about itself, convert it and save it
// as a new model file. Every message, question and dialog goes through
// Prompt(); the source file is only ever read.

// An importer: non-zero with newPath set to the written model file. The
// cancel flag is 0 before its settings dialog and 1 only when the user
// cancelled that dialog.
using SiblingModelImporter = std::function<int(dadoModelo&, CDados_Ameldo&, QString, QString&, int&)>;

// Whether a model is open from the file at a path: the import never writes
// over it (only that model's own save does).
using OpenModelCheck = std::function<bool(const QString& path)>;

struct SiblingImporters {
    SiblingModelImporter velkor;
    SiblingModelImporter quidel5;
};

// The program's importers: ImportVelkorModel and ImportQuidel5Model.
SiblingImporters DefaultSiblingImporters(OpenModelCheck isOpenModel = {});

// Recognises the file by its first bytes, asks, runs the importer of its
// kind and shows every refusal itself. Non-zero: newPath names the new model
// file, which the caller opens.
int ImportSiblingModel(dadoModelo& record, CDados_Ameldo& data, QString sourcePath, QString& newPath,
    const OpenModelCheck& isOpenModel = {});
int ImportSiblingModel(dadoModelo& record, CDados_Ameldo& data, QString sourcePath, QString& newPath,
    const SiblingImporters& importers);

// Velkor files and Quidel files of version 5.5 and later; Quidel 5.0 to 5.4.
// The whole file is read and checked before the settings dialog opens; a
// refusal returns 0 without a message (the dispatcher shows it). A save
// dialog cancelled, or a target refused (the source itself, the file of an
// open model; told here, once), sets the cancel flag so that nothing more is
// said.
int ImportVelkorModel(dadoModelo& record, CDados_Ameldo& data, QString sourcePath, QString& newPath, int& cancel,
    const OpenModelCheck& isOpenModel = {});
int ImportQuidel5Model(dadoModelo& record, CDados_Ameldo& data, QString sourcePath, QString& newPath, int& cancel,
    const OpenModelCheck& isOpenModel = {});
