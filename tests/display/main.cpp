// Window tests on a real X display (Xvfb): what only a display shows, such as
// the pixels that reach the screen while a command does not return to the event
// loop. They run in-process on the xcb platform, with their own configuration
// folder so nothing touches the user's real settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
