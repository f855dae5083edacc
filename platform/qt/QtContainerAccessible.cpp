/*
 * Takes Qt's accessible children of a widget and puts them in reading order by their boxes; count,
 * index and lookup each rebuild that list, so they follow moved widgets.
 */
#include "QtContainerAccessible.h"

#include <algorithm>
#include <cstddef>

#include "Graphics.h"
#include "ReadingOrder.h"

namespace vantrel::qt {

std::vector<QAccessibleInterface*> ContainerAccessible::Children() const {
  std::vector<QAccessibleInterface*> made;
  std::vector<TRect> boxes;
  // The qualified calls matter: the plain ones would reach the overrides below, which call
  // Children() again without end.
  for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
    QAccessibleInterface* child = QAccessibleWidget::child(i);
    // Skipped before either push, so made[i] and boxes[i] stay the same child.
    if (!child) continue;
    const QRect box = child->rect();
    made.push_back(child);
    boxes.push_back({box.x(), box.y(), box.width(), box.height()});
  }
  std::vector<QAccessibleInterface*> read;
  read.reserve(made.size());
  for (const std::size_t i : ReadingOrder(boxes)) read.push_back(made[i]);
  return read;
}

int ContainerAccessible::childCount() const { return static_cast<int>(Children().size()); }

QAccessibleInterface* ContainerAccessible::child(int index) const {
  const std::vector<QAccessibleInterface*> read = Children();
  return index >= 0 && static_cast<std::size_t>(index) < read.size() ? read[static_cast<std::size_t>(index)] : nullptr;
}

int ContainerAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const std::vector<QAccessibleInterface*> read = Children();
  // Compared by pointer; null is never in the list, so it gives -1.
  const auto found = std::find(read.begin(), read.end(), child);
  return found == read.end() ? -1 : static_cast<int>(found - read.begin());
}

}  // namespace vantrel::qt
