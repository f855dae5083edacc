#pragma once
// A form's native window under Qt: a FormWidget with a widget per control,
// laid out by the core at 96 dpi (Qt's device-independent pixels carry the
// density), relaid on every resize.

#include <map>
#include <memory>

#include "Forms.h"
#include "Layout.h"
#include "Platform.h"
#include "QtWidgets.h"

namespace vantrel::qt {

class QtBackend;

class QtFormWindow final : public NativeWindow, public TextMeasure {
 public:
  // `backend` keeps a list of its windows, to close them when its loop ends;
  // it outlives them (TApplication destroys its forms before its backend).
  QtFormWindow(TForm& form, TApplication& app, QtBackend& backend);
  ~QtFormWindow() override;

  void Show() override;
  void* Handle() const override { return widget_.get(); }
  // In device-independent pixels, as QFontMetrics gives them for the font
  // the widgets draw in.
  std::optional<TSize> TextExtent(std::u16string_view text, const TFont& font) override;

  FormWidget& Widget() const { return *widget_; }
  // Destroys the widgets, as closing destroys a window on Windows; the
  // window shows nothing after.
  void DestroyWidgets();
  // The widget showing `control`; null for a control not of this form.
  QWidget* WidgetOf(const TControl& control) const;

 private:
  void MakeWidgets(TWinControl& parent, QWidget* parentWidget);
  void SetTabOrder();
  void Relayout();
  void PlaceFirstTime();

  TForm& form_;
  TApplication& app_;
  QtBackend& backend_;
  std::unique_ptr<FormWidget> widget_;
  std::map<const TControl*, QWidget*> widgets_;  // owned by widget_
  bool shown_ = false;
};

}  // namespace vantrel::qt
