#pragma once

#include "exchange/Quidel5File.h"
#include "exchange/VelkorFile.h"

class CDados_Ameldo;
struct dadoModelo;

// Fills a model record and its data set from a sibling model file, field by
// field: five text variables first (the address fields), then the file's
// variables; the regressors at their regressor rows and the intercept in the
// last enabled row, whatever slot the file gave the dependent variable.
// Precondition: the file passed CheckVelkorImport / CheckQuidel5Import; the
// record and the data set may hold anything, they are rebuilt whole and the
// data set is bound to the record.
void ConvertVelkorModel(const VelkorFileContent& file, dadoModelo& record, CDados_Ameldo& data);
void ConvertQuidel5Model(const Quidel5FileContent& file, dadoModelo& record, CDados_Ameldo& data);
