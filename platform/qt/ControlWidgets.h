#pragma once
// One widget per control of a definition, by kind (one file each). Widgets
// are in device-independent pixels: the core's layout at 96 dpi, Qt scales.

#include <QWidget>

#include "Application.h"
#include "ControlWidget.h"
#include "Controls.h"

namespace vantrel::qt {

QWidget* MakePanelWidget(TPanel& panel, TApplication& app, QWidget* parent);
QWidget* MakeShapeWidget(TShape& shape, TApplication& app, QWidget* parent);
QWidget* MakeButtonWidget(TButton& button, TApplication& app, QWidget* parent);
QWidget* MakeImageWidget(TImage& image, TApplication& app, QWidget* parent);
QWidget* MakeLabelWidget(TLabel& label, TApplication& app, QWidget* parent);

// The widget of `control`'s kind under `parent` (which owns it), with the
// settings every kind shares: name, font, hint. Throws for an unknown kind.
QWidget* MakeControlWidget(TControl& control, TApplication& app, QWidget* parent);

}  // namespace vantrel::qt
