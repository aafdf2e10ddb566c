#pragma once

class CAmeldoDoc;

// Registers the commands that write the model out of the program: the model
// report (ID_RESULTADOS), the spreadsheet export (ID_EXPORTAR_EXCEL) and the
// Tessaryn and Velkor model exports. Each is available only while its writer
// is among the document's export services.
void RegisterReportExportCommands(CAmeldoDoc& document);
