// One QApplication for all tests, on the platform the test's environment
// names (offscreen); the backends under test use it instead of making one.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  int qtArgc = 1;
  char name[] = "qt_widget_tests";
  char* qtArgv[] = {name, nullptr};
  QApplication app(qtArgc, qtArgv);
  return RUN_ALL_TESTS();
}
