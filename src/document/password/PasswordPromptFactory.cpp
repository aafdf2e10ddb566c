/*
 * Creates the CInputSenha prompt for a document, without a parent; the caller owns it.
 */
#include "document/password/PasswordPromptFactory.h"

#include "document/CAmeldoDoc.h"
#include "document/password/CInputSenha.h"

std::unique_ptr<QDialog> PasswordPromptFactory::Create(CAmeldoDoc& document)
{
    return std::make_unique<CInputSenha>(document);
}
