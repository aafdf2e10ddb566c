#pragma once

// Why a routine of the sibling model files returned false. The routines show
// no message: the import or export that calls them decides what the user sees.
enum class SiblingFileError {
    None,
    // A directory, a FIFO, a device: refused before it is opened.
    NotARegularFile,
    CannotOpen,
    // Shorter than the main record.
    TooShort,
    // A row count below 0 or above the sibling products' limit of 64,000.
    CountOutOfRange,
    // The main record claims more rows than the file holds.
    RowsMissing,
    // A writer was given row arrays that do not match the main record's counts.
    InconsistentInput,
    WriteFailed,
    // The file exists and is read-only.
    AccessDenied,
    // Why a write failed, so that the user reads the cause.
    DiskFull,
    FolderNotWritable,
    FolderMissing,
    NameTooLong,
    TargetIsFolder,
};
