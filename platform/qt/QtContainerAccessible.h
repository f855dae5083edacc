#pragma once
// A container (the window, a panel) whose children a screen reader takes in
// the order they are seen, whatever order they were made in. Only what is
// read changes: the focus order is the widgets' own.

#include <QAccessibleWidget>
#include <vector>

namespace vantrel::qt {

class ContainerAccessible final : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;

 private:
  // Qt's children of the widget, in reading order.
  std::vector<QAccessibleInterface*> Children() const;
};

}  // namespace vantrel::qt
