#pragma once

#include <QDialog>

#include <memory>

class CAmeldoDoc;

// Makes the password prompt of the model document's dialog services: the
// program's DocumentDialogs answers createPasswordPrompt with it.
class PasswordPromptFactory {
public:
    static std::unique_ptr<QDialog> Create(CAmeldoDoc& document);
};
