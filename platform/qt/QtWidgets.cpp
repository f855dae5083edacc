#include "QtWidgets.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "Controls.h"
#include "Layout.h"
#include "QtConversions.h"
#include "QtPictures.h"

namespace vantrel::qt {
namespace {

// Title-bar buttons from BorderIcons: without biSystemMenu there are none.
Qt::WindowFlags FlagsFor(const TForm& form) {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (form.BorderIcons.Contains(TBorderIcon::biSystemMenu)) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (form.BorderIcons.Contains(TBorderIcon::biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
    if (form.BorderIcons.Contains(TBorderIcon::biMaximize)) flags |= Qt::WindowMaximizeButtonHint;
  }
  return flags;
}

// The base of the kinds drawn by our own code (panel, shape, image, label):
// it hands the control's clicks and double-clicks to the core through
// TApplication::Dispatch, and lets them fall through to the parent when the
// control has no handler for them.
class DrawnWidget : public QWidget {
 public:
  DrawnWidget(TControl& control, TApplication& app, QWidget* parent)
      : QWidget(parent), control_(control), app_(app) {}

  const TControl& Control() const { return control_; }

  // What a double-click does: the control's OnDblClick, through the one
  // exception barrier.
  void DoubleClick() { app_.Dispatch(control_.OnDblClick, &control_); }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !(control_.OnClick || control_.OnDblClick)) {
      event->ignore();
      return;
    }
    pressed_ = true;
  }

  // A click is a press and a release of the left button over the control.
  void mouseReleaseEvent(QMouseEvent* event) override {
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (!click || !control_.OnClick) {
      event->ignore();
      return;
    }
    app_.Dispatch(control_.OnClick, &control_);
  }

  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !control_.OnDblClick) {
      event->ignore();
      return;
    }
    DoubleClick();
  }

 private:
  TControl& control_;
  TApplication& app_;
  bool pressed_ = false;
};

// A panel: a container that shows its parent's background while it draws the
// parent's background (visual styles are always on here), else its colour,
// inside its one-pixel bevel.
class PanelWidget final : public DrawnWidget {
 public:
  PanelWidget(TPanel& panel, TApplication& app, QWidget* parent) : DrawnWidget(panel, app, parent), panel_(panel) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (!panel_.ParentBackground) painter.fillRect(rect(), ToQColor(panel_.EffectiveColor(), palette()));
    if (panel_.BevelOuter == TBevelCut::bvRaised) PaintBevel(painter, clBtnHighlight, clBtnShadow);
    if (panel_.BevelOuter == TBevelCut::bvLowered) PaintBevel(painter, clBtnShadow, clBtnHighlight);
    if (!panel_.Caption.empty()) {
      painter.setPen(ToQColor(panel_.EffectiveFont().Color, palette()));
      painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, ToQString(panel_.Caption));
    }
  }

 private:
  // One pixel: `topLeft` over the top and left lines, `bottomRight` over the
  // bottom and right ones, which take the top-right and bottom-left corners.
  void PaintBevel(QPainter& painter, TColor topLeft, TColor bottomRight) {
    const int w = width(), h = height();
    if (w < 2 || h < 2) return;
    const QColor light = ToQColor(topLeft, palette()), dark = ToQColor(bottomRight, palette());
    painter.fillRect(0, 0, w - 1, 1, light);
    painter.fillRect(0, 0, 1, h - 1, light);
    painter.fillRect(0, h - 1, w, 1, dark);
    painter.fillRect(w - 1, 0, 1, h, dark);
  }

  TPanel& panel_;
};

// A shape: a rectangle outlined with its pen, pixel exact (a one-pixel shape
// is all pen), filled with its brush.
class ShapeWidget final : public DrawnWidget {
 public:
  ShapeWidget(TShape& shape, TApplication& app, QWidget* parent) : DrawnWidget(shape, app, parent), shape_(shape) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const int pen = std::max(0, shape_.Pen.Width);
    painter.fillRect(rect(), ToQColor(shape_.Pen.Color, palette()));
    const QRect inside = rect().adjusted(pen, pen, -pen, -pen);
    if (inside.isValid()) painter.fillRect(inside, ToQColor(shape_.Brush.Color, palette()));
  }

 private:
  TShape& shape_;
};

// An image: its picture as PlaceImagePicture makes it. Only the picture as
// drawn is kept: it is made again when the box changes size, which happens
// only when the window's density does.
class ImageWidget final : public DrawnWidget {
 public:
  ImageWidget(TImage& image, TApplication& app, QWidget* parent) : DrawnWidget(image, app, parent), image_(image) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (placedFor_ != size()) {
      placedFor_ = size();
      const PlacedPicture placed = PlaceImagePicture(image_, {width(), height()});
      origin_ = {placed.Rect.Left, placed.Rect.Top};
      picture_ = ToQImage(placed);
    }
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.drawImage(origin_, picture_);
  }

 private:
  TImage& image_;
  QSize placedFor_;
  QPoint origin_;
  QImage picture_;
};

// A label: one line of text at the top left of its box, in its font and
// colour, over its parent's background when transparent.
class LabelWidget final : public DrawnWidget {
 public:
  LabelWidget(TLabel& label, TApplication& app, QWidget* parent) : DrawnWidget(label, app, parent), label_(label) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (!label_.Transparent) painter.fillRect(rect(), ToQColor(label_.EffectiveColor(), palette()));
    painter.setFont(font());
    painter.setPen(ToQColor(label_.EffectiveFont().Color, palette()));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, ToQString(label_.Caption));
  }

 private:
  TLabel& label_;
};

// A push button drawn as the default while it has the focus, as in a dialog:
// Enter presses it. Like the classic library, it keeps that look while its
// window is inactive (another window, or a box of ours, has the activation),
// and so shows again where the focus comes back to.
class PushButton final : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    // One default look per window: a button that kept it while the window
    // was inactive gives it up to the one the focus came back to.
    for (QPushButton* other : window()->findChildren<QPushButton*>())
      if (other != this && other->window() == window() && other->isDefault()) other->setDefault(false);
    QPushButton::focusInEvent(event);
  }
  void focusOutEvent(QFocusEvent* event) override {
    QPushButton::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason) setDefault(true);
  }
  // The classic library's buttons press on Enter alone: with Shift, Ctrl or
  // Alt held it goes to the window like any other key.
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
      event->ignore();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

// A button: a native push button whose click goes to the control's OnClick.
QWidget* MakeButton(TButton& button, TApplication& app, QWidget* parent) {
  auto* push = new PushButton(ToQString(button.Caption), parent);
  // The focused button is the default one (PushButton); no button is the
  // window's own default (there is no cancel button either: Esc presses
  // nothing).
  push->setAutoDefault(true);
  push->setDefault(false);
  push->setFocusPolicy(button.TabStop ? Qt::StrongFocus : Qt::ClickFocus);
  QObject::connect(push, &QPushButton::clicked, push, [&button, &app] { app.Dispatch(button.OnClick, &button); });
  return push;
}

QWidget* MakeOfKind(TControl& control, TApplication& app, QWidget* parent) {
  if (auto* c = dynamic_cast<TPanel*>(&control)) return new PanelWidget(*c, app, parent);
  if (auto* c = dynamic_cast<TShape*>(&control)) return new ShapeWidget(*c, app, parent);
  if (auto* c = dynamic_cast<TButton*>(&control)) return MakeButton(*c, app, parent);
  if (auto* c = dynamic_cast<TImage*>(&control)) return new ImageWidget(*c, app, parent);
  if (auto* c = dynamic_cast<TLabel*>(&control)) return new LabelWidget(*c, app, parent);
  throw std::logic_error("no widget for a " + std::string(control.ClassName()));
}

}  // namespace

FormWidget::FormWidget(TForm& form, TApplication& app) : QWidget(nullptr, FlagsFor(form)), app_(app) {
  setObjectName(QString::fromStdString(form.Name));
  setWindowTitle(ToQString(form.Caption));
  QPalette ground = palette();
  ground.setColor(QPalette::Window, ToQColor(form.EffectiveColor(), palette()));
  setPalette(ground);
  setAutoFillBackground(true);
}

void FormWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (onResized) app_.Dispatch(onResized);
}

void FormWidget::closeEvent(QCloseEvent* event) {
  event->accept();
  if (onClosed) app_.Dispatch(onClosed);
}

const TControl* DrawnControl(const QObject* object) {
  const auto* drawn = dynamic_cast<const DrawnWidget*>(object);
  return drawn ? &drawn->Control() : nullptr;
}

bool DoubleClick(QObject* object) {
  auto* drawn = dynamic_cast<DrawnWidget*>(object);
  if (!drawn || !drawn->Control().OnDblClick) return false;
  drawn->DoubleClick();
  return true;
}

QWidget* MakeControlWidget(TControl& control, TApplication& app, QWidget* parent) {
  QWidget* widget = MakeOfKind(control, app, parent);
  widget->setObjectName(QString::fromStdString(control.Name));
  widget->setFont(ToQFont(FontAt(control, 96)));
  if (control.EffectiveShowHint() && !control.Hint.empty()) widget->setToolTip(ToQString(control.Hint));
  return widget;
}

}  // namespace vantrel::qt
