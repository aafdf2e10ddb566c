/*
 * Parses markup when it is set, replacing the previous element, and counts live items across
 * construction and destruction.
 */
#include "kit/CMarkupListItem.h"

std::atomic<int> CMarkupListItem::s_instances{0};

CMarkupListItem::CMarkupListItem()
{
    ++s_instances;
}

CMarkupListItem::~CMarkupListItem()
{
    --s_instances;
}

void CMarkupListItem::SetMarkup(const QString& text)
{
    m_text = text;
    m_element = MarkupElement::Parse(text);
}
