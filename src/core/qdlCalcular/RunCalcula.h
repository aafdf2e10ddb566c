#pragma once

struct dadoModelo;
class CDados_Ameldo;
class SearchUi;

// The message of every run that cannot be carried out.
extern const char* const kCalculoIndeterminado;

// One whole search on behalf of the Calcula export, in this order:
// 1. checks, before anything is written: both pointers set and the data set
//    working on that model; Metodo 1 or 2; NvConsid >= 2; NdConsid >=
//    NvConsid + 1; VarDep an enabled numeric variable at the last enabled
//    position; neModelos 1 to 10000; the raw data matrix built;
// 2. copies of the raw matrices and of the model's parts into a FitLR;
// 3. the search on a worker thread that touches only those copies, while
//    ui.run() shows its progress on the calling thread;
// 4. after the worker has been joined, the ranked equations written into the
//    model on the calling thread.
// The search's counts are left in data->m_ResumoBusca (cleared first). A
// search whose every combination was singular keeps nothing: it returns
// false with the reason in m_ResumoBusca.failure for the caller to show, and
// shows nothing itself.
// Returns true when the equations were written. A refused check or a failure
// of the search shows kCalculoIndeterminado through ui.failure and returns
// false; a cancelled run returns false without a message. In both cases the
// record and the data rows are as they were (the data set's work matrices
// are scratch). Never throws. threads below 1 count as 1.
bool RunCalcula(dadoModelo* model, CDados_Ameldo* data, SearchUi& ui, int threads) noexcept;
