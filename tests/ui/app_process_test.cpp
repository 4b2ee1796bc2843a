// The real program under a virtual X server: it opens its window, stores the
// first-start defaults, and ends through File > Exit and Yes.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Waits for the main window, then Alt+F, X and Return on the question box. The
// whole run is bounded by `timeout`, which ends the process group when it fires.
const char* const kDriver = R"(
"$APP" & app=$!
win=$(timeout 15 xdotool search --sync --onlyvisible --name '^Tamberlin $' | head -n 1)
[ -n "$win" ] || { echo "no main window"; kill $app; exit 3; }
xdotool windowfocus --sync "$win"
sleep 0.5
xdotool key alt+f
sleep 0.5
xdotool key x
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Confirm$' | head -n 1)
[ -n "$box" ] || { echo "no question"; kill $app; exit 4; }
xdotool windowfocus --sync "$box"
sleep 0.3
xdotool key Return
wait $app
)";

TEST(Application, OpensStoresDefaultsAndExitsThroughTheMenu) {
  if (QStandardPaths::findExecutable("xvfb-run").isEmpty()) GTEST_SKIP() << "xvfb-run missing";
  QTemporaryDir config;
  QTemporaryDir start;
  ASSERT_TRUE(config.isValid() && start.isValid());

  QProcess run;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_CONFIG_HOME", config.path());
  environment.insert("APP", TAMBERLIN_APP);
  environment.remove("QT_QPA_PLATFORM");
  run.setProcessEnvironment(environment);
  run.setWorkingDirectory(start.path());
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start("timeout", {"-k", "2", "28", "xvfb-run", "-a", "bash", "-c", kDriver});
  if (!run.waitForFinished(30000)) {
    run.kill();
    run.waitForFinished(2000);
    FAIL() << "the program did not end in time";
  }
  EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(run.exitCode(), 0) << run.readAll().toStdString();

  QSettings stored(config.path() + "/Vellmark Software/orvel.ini", QSettings::IniFormat);
  EXPECT_EQ(stored.value("Listmax").toString(), "30000");
  EXPECT_EQ(stored.value("Columns").toString(), "2");
  EXPECT_EQ(stored.value("Delimiter").toString(), "0");
  EXPECT_EQ(stored.value("Textid").toString(), "0");
  EXPECT_EQ(stored.value("Default Open Dir").toString(), start.path());
  EXPECT_EQ(stored.value("Default Save Dir").toString(), start.path());
  EXPECT_EQ(stored.value("Autosave").toString(), "");
  EXPECT_EQ(stored.value("Maximise").toString(), "");
}

}  // namespace
