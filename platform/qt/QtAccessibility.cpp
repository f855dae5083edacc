// What a screen reader finds in a form's window (AT-SPI through Qt): the
// window as a frame named by its title, a label as static text with its
// caption as text, an image as a graphic, each named and described as
// Spoken.h says; where a double-click does something, it offers that as its
// Press action, for those who cannot double-click. The window and panels give their children in the
// order they are seen (ContainerAccessible). Panels and shapes are unnamed
// fillers that take no focus, which readers pass over. Buttons are Qt's own
// push buttons.
#include "QtAccessibility.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <algorithm>

#include "Controls.h"
#include "QtContainerAccessible.h"
#include "QtConversions.h"
#include "QtWidgets.h"
#include "Spoken.h"

namespace vantrel::qt {
namespace {

// What every drawn control says (Spoken.h) and offers.
class DrawnAccessible : public QAccessibleWidget {
 public:
  DrawnAccessible(QWidget* widget, QAccessible::Role role, const TControl& control)
      : QAccessibleWidget(widget, role), control_(control) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return ToQString(SpokenName(control_));
    if (t == QAccessible::Description) return ToQString(SpokenDescription(control_));
    return QAccessibleWidget::text(t);
  }

  // The double-click first: a reader's default action is the first.
  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (control_.OnDblClick) names.prepend(pressAction());
    return names;
  }
  void doAction(const QString& name) override {
    if (name == pressAction() && DoubleClick(widget())) return;
    QAccessibleWidget::doAction(name);
  }

 private:
  const TControl& control_;
};

// A label: read-only text, with no caret and no selection.
class LabelAccessible final : public DrawnAccessible, public QAccessibleTextInterface {
 public:
  LabelAccessible(QWidget* widget, const TLabel& label)
      : DrawnAccessible(widget, QAccessible::StaticText, label), label_(label) {}

  using DrawnAccessible::text;

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return DrawnAccessible::interface_cast(type);
  }

  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override {
    const QString caption = Caption();
    start = std::clamp(start, 0, static_cast<int>(caption.size()));
    end = end < 0 ? static_cast<int>(caption.size()) : std::clamp(end, start, static_cast<int>(caption.size()));
    return caption.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(Caption().size()); }
  // On the screen, as the label draws its one line from its top-left corner.
  QRect characterRect(int offset) const override {
    const QString caption = Caption();
    if (offset < 0 || offset >= caption.size()) return {};
    const QFontMetrics metrics(widget()->font());
    const int left = metrics.horizontalAdvance(caption.left(offset));
    const int width = metrics.horizontalAdvance(caption.mid(offset, 1));
    return {widget()->mapToGlobal(QPoint(left, 0)), QSize(width, metrics.height())};
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = widget()->mapFromGlobal(point);
    const QString caption = Caption();
    const QFontMetrics metrics(widget()->font());
    if (local.y() < 0 || local.y() >= metrics.height() || local.x() < 0) return -1;
    for (int i = 0; i < caption.size(); ++i)
      if (local.x() < metrics.horizontalAdvance(caption.left(i + 1))) return i;
    return -1;
  }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }

 private:
  QString Caption() const { return ToQString(label_.Caption); }

  const TLabel& label_;
};

QAccessibleInterface* AccessibleFor(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (dynamic_cast<FormWidget*>(widget)) return new ContainerAccessible(widget, QAccessible::Window);
  const TControl* control = DrawnControl(widget);
  if (dynamic_cast<const TPanel*>(control)) return new ContainerAccessible(widget, QAccessible::Client);
  if (const auto* label = dynamic_cast<const TLabel*>(control)) return new LabelAccessible(widget, *label);
  if (const auto* image = dynamic_cast<const TImage*>(control))
    return new DrawnAccessible(widget, QAccessible::Graphic, *image);
  return nullptr;
}

}  // namespace

void InstallAccessibility() { QAccessible::installFactory(&AccessibleFor); }

}  // namespace vantrel::qt
