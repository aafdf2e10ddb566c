#pragma once

#include "kit/MarkupElement.h"

#include <QString>

#include <atomic>
#include <memory>

// One entry of a CMarkupListCtrl: its markup text and the element parsed
// from it (none when the text does not parse).
class CMarkupListItem
{
public:
    CMarkupListItem();
    ~CMarkupListItem();
    CMarkupListItem(const CMarkupListItem&) = delete;
    CMarkupListItem& operator=(const CMarkupListItem&) = delete;

    void SetMarkup(const QString& text);
    QString GetMarkup() const { return m_text; }
    const MarkupElement* GetElement() const { return m_element.get(); }

    // Items alive now, to check that the list frees every one.
    static int InstanceCount() { return s_instances.load(); }

private:
    QString m_text;
    std::unique_ptr<MarkupElement> m_element;
    static std::atomic<int> s_instances;
};
