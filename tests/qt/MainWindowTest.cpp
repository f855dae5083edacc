// The real main window over the Qt widgets: what it shows, where, and which
// of the user's actions reach the core.
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include "Layout.h"
#include "MainWindowFixture.h"
#include "Presets.h"
#include "QtConversions.h"
#include "QtPictures.h"
#include "WindowTitle.h"

namespace vantrel::test {

void MainWindowTest::ShowActive() {
  form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&TopLevel()));
  TopLevel().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&TopLevel()));
}

namespace {

// What `window.childAt` answers for a point on `widget`. Qt 6.8 hands a point
// on a child one pixel thin to that child's parent (childAt skips it, and
// answers null where the parent is the window itself); what the tests assert
// of the click or hint is the same either way.
QWidget* ReachedAt(QWidget& widget, const QWidget& window) {
  const bool thin = widget.width() == 1 || widget.height() == 1;
  if (QT_VERSION < QT_VERSION_CHECK(6, 8, 0) || !thin) return &widget;
  QWidget* parent = widget.parentWidget();
  return parent == &window ? nullptr : parent;
}

QPoint CentreOf(const QWidget& widget, const QWidget& topLevel) {
  return widget.mapTo(&topLevel, widget.rect().center());
}

TEST_F(MainWindowTest, HasTheCaptionAndOnlyTheCloseBox) {
  const Qt::WindowFlags flags = TopLevel().windowFlags();
  EXPECT_EQ(TopLevel().windowTitle(), QString::fromUtf8(kWindowTitle));
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  // Sizeable: nothing fixes its size.
  EXPECT_EQ(TopLevel().minimumSize(), QSize(0, 0));
  EXPECT_FALSE(TopLevel().windowIcon().isNull());
}

TEST_F(MainWindowTest, OpensCentredOnTheScreen) {
  ShowActive();
  const QRect screen = TopLevel().screen()->geometry();
  EXPECT_EQ(TopLevel().size(), QSize(476, 270));
  EXPECT_EQ(TopLevel().pos(), QPoint(screen.x() + (screen.width() - 476) / 2,
                                     screen.y() + (screen.height() - 270) / 2));
}

TEST_F(MainWindowTest, TabVisitsThePresetsLeftThenRightRowByRow) {
  ShowActive();
  // Round the six, back to the first.
  QStringList expected;
  for (const Preset& p : kPresets) expected.push_back(p.caption);
  expected.push_back(kPresets[0].caption);
  QStringList visited;
  for (int i = 0; i < expected.size(); ++i) {
    auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
    ASSERT_NE(button, nullptr) << "the focus left the buttons after " << visited.join(", ").toStdString();
    visited.push_back(button->text());
    QTest::keyClick(button, Qt::Key_Tab);
  }
  EXPECT_EQ(visited, expected);
}

// Every control's widget has the rectangle the core's layout gives, at the
// design size and after the user enlarges the window; the buttons stay.
TEST_F(MainWindowTest, WidgetsStandWhereTheCoreLaysThemOut) {
  ShowActive();
  const QRect button6Before = WidgetNamed("Button6").geometry();
  for (const QSize client : {QSize(476, 270), QSize(700, 500), QSize(300, 200)}) {
    TopLevel().resize(client);
    const auto placements = LayOut(*form, {client.width(), client.height()}, 96);
    ASSERT_EQ(placements.size(), 16u);
    for (const Placement& p : placements) {
      const QRect actual = WidgetNamed(p.Control->Name).geometry();
      EXPECT_EQ(actual, QRect(p.Rect.Left, p.Rect.Top, p.Rect.Width, p.Rect.Height))
          << p.Control->Name << " at client " << client.width() << "x" << client.height();
    }
    EXPECT_EQ(WidgetNamed("Button6").geometry(), button6Before);
  }
  // The strip follows the lower edge.
  TopLevel().resize(700, 500);
  EXPECT_EQ(WidgetNamed("Panel1").geometry(), QRect(1, 500 - 2 - 1 - 76, 700 - 4, 76));
}

// The hint on the logo, and on nothing else: a tooltip request where the
// mouse rests, as Qt makes it, to the widget under that point.
TEST_F(MainWindowTest, OnlyTheLogoShowsAHint) {
  ShowActive();
  struct HintCase {
    const char* control;
    QString hint;
  };
  const HintCase cases[] = {
      {"imgLogo", QString::fromUtf8("Double Click 進入Zorvik")},
      {"txtWebAddr", {}}, {"txtGPU", {}}, {"Button1", {}}, {"Button6", {}},
      {"Panel2", {}},     {"Panel3", {}}, {"Shape1", {}},
  };
  for (const HintCase& c : cases) {
    SCOPED_TRACE(c.control);
    QWidget& widget = WidgetNamed(c.control);
    // Panels: a point of their own, clear of their children.
    const QPoint local = std::string(c.control) == "Panel2"   ? QPoint(200, 4)
                         : std::string(c.control) == "Panel3" ? QPoint(236, 180)
                                                              : widget.rect().center();
    const QPoint inWindow = widget.mapTo(&TopLevel(), local);
    QWidget* target = TopLevel().childAt(inWindow);
    ASSERT_EQ(target, ReachedAt(widget, TopLevel()));
    if (target == nullptr) target = &TopLevel();
    QHelpEvent help(QEvent::ToolTip, target->mapFrom(&TopLevel(), inWindow), TopLevel().mapToGlobal(inWindow));
    QApplication::sendEvent(target, &help);
    EXPECT_EQ(QToolTip::isVisible(), !c.hint.isEmpty());
    if (!c.hint.isEmpty()) {
      EXPECT_EQ(QToolTip::text(), c.hint);
    }
    QToolTip::hideText();  // fades out: wait until it has gone
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 10000));
  }
}

// Double-clicks and single clicks through the window system, to whichever
// widget is under the point.
struct ClickCase {
  const char* name;
  const char* control;
  QPoint offset;  // from the control's top-left corner
  bool doubleClick;
  int opens;
};

class MouseRoutingTest : public MainWindowTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MouseRoutingTest, OpensTheSiteOnlyFromTheLogoAndTheAddress) {
  const ClickCase& c = GetParam();
  ShowActive();
  QWidget& widget = WidgetNamed(c.control);
  const QPoint point = widget.mapTo(&TopLevel(), c.offset);
  ASSERT_EQ(TopLevel().childAt(point), ReachedAt(widget, TopLevel()));
  if (c.doubleClick)
    QTest::mouseDClick(TopLevel().windowHandle(), Qt::LeftButton, {}, point);
  else
    QTest::mouseClick(TopLevel().windowHandle(), Qt::LeftButton, {}, point);
  std::vector<UrlCall> expected(static_cast<std::size_t>(c.opens), UrlCall{form, u"http://www.zorvik.example/"});
  EXPECT_EQ(urlCalls, expected);
  EXPECT_TRUE(display.modeCalls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MouseRoutingTest,
    ::testing::Values(ClickCase{"LogoDoubleClick", "imgLogo", {20, 40}, true, 1},
                      ClickCase{"AddressDoubleClick", "txtWebAddr", {60, 16}, true, 1},
                      ClickCase{"TextLineDoubleClick", "txtGPU", {60, 16}, true, 0},
                      ClickCase{"StripPanelDoubleClick", "Panel2", {200, 4}, true, 0},
                      ClickCase{"MainPanelDoubleClick", "Panel3", {236, 180}, true, 0},
                      ClickCase{"FrameDoubleClick", "Shape3", {0, 100}, true, 0},
                      ClickCase{"LogoClick", "imgLogo", {20, 40}, false, 0},
                      ClickCase{"AddressClick", "txtWebAddr", {60, 16}, false, 0}),
    [](const ::testing::TestParamInfo<ClickCase>& p) { return std::string(p.param.name); });

TEST_F(MainWindowTest, SeveralDoubleClicksOpenTheSiteAsOftenAndButtonsSwitchTheMode) {
  ShowActive();
  const QPoint logo = CentreOf(WidgetNamed("imgLogo"), TopLevel());
  const QPoint address = CentreOf(WidgetNamed("txtWebAddr"), TopLevel());
  QTest::mouseDClick(TopLevel().windowHandle(), Qt::LeftButton, {}, logo);
  QTest::mouseDClick(TopLevel().windowHandle(), Qt::LeftButton, {}, address);
  QTest::mouseDClick(TopLevel().windowHandle(), Qt::LeftButton, {}, logo);
  EXPECT_EQ(urlCalls.size(), 3u);

  constexpr const Preset& preset = PresetCaptioned("1920 x 1080");
  QTest::mouseClick(TopLevel().windowHandle(), Qt::LeftButton, {}, CentreOf(WidgetNamed(preset.button), TopLevel()));
  ASSERT_EQ(display.modeCalls.size(), 2u);  // the test, then the change
  EXPECT_EQ(display.modeCalls[1].mode.dmPelsWidth, preset.width);
  EXPECT_EQ(display.modeCalls[1].mode.dmPelsHeight, preset.height);
}

// What each control draws in: the buttons' font (Arial Narrow, or its metric
// twin where it is not installed, 24 pixels), the labels' fonts and colours; every character of every
// text has a glyph in the font that draws it.
TEST_F(MainWindowTest, TextsHaveTheirFontsAndGlyphs) {
  for (const Preset& p : kPresets) {
    const char* name = p.button;
    SCOPED_TRACE(name);
    const QFont font = WidgetNamed(name).font();
    EXPECT_EQ(font.family(), qt::InstalledFamily("Arial Narrow"));
    EXPECT_EQ(font.pixelSize(), 24);
    // The face the toolkit really draws with, not a fallback.
    const QString shown = QFontInfo(font).family();
    EXPECT_TRUE(shown == "Arial Narrow" || shown == "Liberation Sans Narrow") << shown.toStdString();
    EXPECT_EQ(shown.toStdString(), font.family().toStdString());
    // Its widths are Arial Narrow's (in 2048ths of the em: figures 933, the
    // space 467, "x" 840), which a face of ordinary width exceeds by a fifth.
    const QString caption = qt::ToQString(ControlNamed(name).Caption);
    int units = 0;
    for (const QChar ch : caption) units += ch == u' ' ? 467 : ch == u'x' ? 840 : 933;
    EXPECT_NEAR(QFontMetricsF(font).horizontalAdvance(caption), units * 24.0 / 2048.0, 1.0)
        << caption.toStdString() << " in " << shown.toStdString();
  }
  EXPECT_EQ(WidgetNamed("txtWebAddr").font().pixelSize(), 24);
  EXPECT_EQ(WidgetNamed("txtGPU").font().pixelSize(), 32);
  for (const char* name : {"Button2", "txtWebAddr", "txtGPU"}) {
    const QFontMetrics metrics(WidgetNamed(name).font());
    for (const QChar ch : qt::ToQString(ControlNamed(name).Caption))
      EXPECT_TRUE(metrics.inFont(ch)) << name << ": no glyph for U+" << std::hex << static_cast<unsigned>(ch.unicode());
  }
}

// Screen pixels: the blue frame, the white ground, the labels' colours.
TEST_F(MainWindowTest, DrawsTheFrameOnAWhiteGround) {
  ShowActive();
  const QImage shot = TopLevel().grab().toImage();
  ASSERT_EQ(shot.size(), QSize(476, 270));
  const QColor blue(0, 0, 255), white(255, 255, 255);
  for (const QPoint p : {QPoint(0, 0), QPoint(200, 0), QPoint(475, 100), QPoint(200, 269), QPoint(0, 100),
                         QPoint(475, 269)})
    EXPECT_EQ(shot.pixelColor(p), blue) << p.x() << "," << p.y();
  for (const QPoint p : {QPoint(1, 1), QPoint(8, 8), QPoint(236, 40), QPoint(240, 185), QPoint(470, 265),
                         QPoint(300, 200)})
    EXPECT_EQ(shot.pixelColor(p), white) << p.x() << "," << p.y();
  // Some pixel of each label in its colour.
  auto has = [&](const char* name, QColor colour) {
    const QRect r(WidgetNamed(name).mapTo(&TopLevel(), QPoint(0, 0)), WidgetNamed(name).size());
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (shot.pixelColor(x, y) == colour) return true;
    return false;
  };
  EXPECT_TRUE(has("txtWebAddr", QColor(0, 255, 0)));
  EXPECT_TRUE(has("txtGPU", QColor(0, 255, 255)));
}

// Panel3's raised bevel (474 by 268 from (1,1)): button highlight over the
// top and left, button shadow under the bottom and right and in the
// top-right and bottom-left corners.
TEST_F(MainWindowTest, DrawsPanel3sRaisedBevel) {
  ShowActive();
  QWidget& panel = WidgetNamed("Panel3");
  ASSERT_EQ(panel.geometry(), QRect(1, 1, 474, 268));
  const QImage shot = panel.grab().toImage();
  // As 8-bit pixels: the palette's colours may carry 16 bits a channel.
  const QRgb highlight = qt::ToQColor(clBtnHighlight, panel.palette()).rgb();
  const QRgb shadow = qt::ToQColor(clBtnShadow, panel.palette()).rgb();
  ASSERT_NE(highlight, shadow);
  for (const QPoint p : {QPoint(0, 0), QPoint(235, 0), QPoint(472, 0), QPoint(0, 100), QPoint(0, 266)})
    EXPECT_EQ(shot.pixel(p), highlight) << p.x() << "," << p.y();
  for (const QPoint p : {QPoint(473, 0), QPoint(473, 100), QPoint(473, 267), QPoint(235, 267), QPoint(0, 267)})
    EXPECT_EQ(shot.pixel(p), shadow) << p.x() << "," << p.y();
  // The same in the window's own picture.
  const QImage window = TopLevel().grab().toImage();
  EXPECT_EQ(window.pixel(236, 268), shadow);
  EXPECT_EQ(window.pixel(474, 100), shadow);
  EXPECT_EQ(window.pixel(236, 1), highlight);
}

// The logo: scaled to the box's height from its top-left corner (63 of the
// 67 pixels wide), its background colour left unpainted, so whatever lies
// under it shows.
TEST_F(MainWindowTest, PaintsTheLogoTopLeftWithoutItsBackground) {
  ShowActive();
  QWidget& logo = WidgetNamed("imgLogo");
  ASSERT_EQ(logo.size(), QSize(67, 76));
  QImage under(logo.size(), QImage::Format_ARGB32);
  const QColor red(255, 0, 0);
  under.fill(red);
  logo.render(&under, QPoint(), QRegion(), QWidget::DrawChildren);

  const PlacedPicture placed = qt::PlaceImagePicture(*form->imgLogo, {logo.width(), logo.height()});
  EXPECT_EQ(placed.Rect, (TRect{0, 0, 63, 76}));
  const QImage picture = qt::ToQImage(placed);
  ASSERT_EQ(picture.size(), QSize(63, 76));

  int painted = 0, paintedLeft = 67, paintedRight = -1, paintedTop = 76, paintedBottom = -1;
  for (int y = 0; y < 76; ++y)
    for (int x = 0; x < 67; ++x)
      if (under.pixelColor(x, y) != red) {
        ++painted;
        paintedLeft = std::min(paintedLeft, x);
        paintedRight = std::max(paintedRight, x);
        paintedTop = std::min(paintedTop, y);
        paintedBottom = std::max(paintedBottom, y);
      }
  EXPECT_GT(painted, 500);
  EXPECT_LT(painted, 63 * 76) << "the background was painted";
  EXPECT_LT(paintedRight, 63) << "not drawn from the top-left corner";
  EXPECT_EQ(under.pixelColor(0, 75), red) << "the bottom-left (background) pixel was painted";

  // Exactly the placed picture, over red.
  QImage expected(logo.size(), QImage::Format_ARGB32);
  expected.fill(red);
  {
    QPainter painter(&expected);
    painter.drawImage(QPoint(placed.Rect.Left, placed.Rect.Top), picture);
  }
  EXPECT_EQ(under, expected);
}

// Closing ends the loop and, as on Windows, destroys the window.
TEST_F(MainWindowTest, ClosingTheMainWindowEndsTheLoop) {
  QTimer::singleShot(0, &TopLevel(), [this] { TopLevel().close(); });
  app.Run();
  EXPECT_EQ(form->Handle(), nullptr);
  for (const QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), "Form70");
  EXPECT_TRUE(display.modeCalls.empty());
}

}  // namespace
}  // namespace vantrel::test
