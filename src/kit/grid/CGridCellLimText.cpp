/*
 * Caps what can be typed into a cell.
 */
#include "kit/grid/CGridCellLimText.h"

#include <QLineEdit>

#include <algorithm>

namespace {

constexpr int kLongestText = 50;

}  // namespace

QWidget* CGridCellLimText::CreateEditor(QWidget* parent)
{
    auto* editor = static_cast<QLineEdit*>(GridCell::CreateEditor(parent));
    m_nMaxLength = std::clamp(m_nMaxLength, 1, kLongestText);
    // GridCell has already set the text, so a longer one is cut here.
    editor->setMaxLength(m_nMaxLength);
    return editor;
}
