// Start-up: the preferences with their defaults written back, and the window's
// first state.
#include <gtest/gtest.h>

#include <QDir>

#include "window_fixture.h"

namespace tamberlin::ui {
namespace {

std::string path(const QString& folder) { return folder.toStdString(); }

// Where the save dialog starts before any command has set it: the surplus of a
// scan over the cap is offered there.
QString firstSaveDialogFolder(WindowFixture& window) {
  window.store.set("Listmax", "100");
  window.runPreferences([](PreferencesDialog& dialog) { dialog.reject(); });
  window.add({window.file("over.txt", numberedAddresses(0, 150))});
  window.scan();
  const auto asked = window.dialogs.callsOf("saveFile");
  return asked.empty() ? QStringLiteral("<not asked>") : asked.front().setup.initialDir;
}

TEST(Startup, FirstStartWritesTheDefaults) {
  WindowFixture window;
  MainWindow& form = window.open();
  const std::string start = path(window.startDir.path());
  EXPECT_EQ(window.store.text("Listmax"), "30000");
  EXPECT_EQ(window.store.text("Columns"), "2");
  EXPECT_EQ(window.store.text("Delimiter"), "0");
  EXPECT_EQ(window.store.text("Textid"), "0");
  EXPECT_EQ(window.store.text("Default Open Dir"), start);
  EXPECT_EQ(window.store.text("Default Save Dir"), start);
  EXPECT_EQ(window.store.text("Autosave"), "");
  EXPECT_EQ(window.store.text("Maximise"), "");
  EXPECT_EQ(window.store.text("Numbers"), "");
  EXPECT_EQ(window.addressList().columns(), 2);
  EXPECT_EQ(window.addressList().count(), 0);
  EXPECT_EQ(window.fileScanModel().count(), 0);
  EXPECT_EQ(form.windowTitle(), "Tamberlin ");
  EXPECT_EQ(window.barText("statusLine"), "...");
  EXPECT_TRUE(window.dialogs.calls.empty());
  EXPECT_FALSE(window.progressWindow().isVisible());
  form.showAsDecided();
  EXPECT_EQ(form.size(), QSize(580, 400));
  EXPECT_FALSE(form.isMaximized());
  // Autosave is off: the surplus of a scan is offered in the start-up folder.
  EXPECT_EQ(firstSaveDialogFolder(window), window.startDir.path());
}

TEST(Startup, StoredValuesEdgeCases) {
  WindowFixture window;
  QTemporaryDir openDir;
  QTemporaryDir gone;
  const std::string deleted = path(gone.path());
  gone.remove();
  window.store.set("Default Open Dir", path(openDir.path()));
  window.store.set("Default Save Dir", deleted);
  window.store.set("Maximise", "No");
  window.store.set("Autosave", "No");
  window.store.set("Columns", "3");
  MainWindow& form = window.open();
  EXPECT_EQ(window.store.text("Default Open Dir"), path(openDir.path()));
  EXPECT_EQ(window.store.text("Default Save Dir"), path(window.startDir.path()));
  EXPECT_EQ(window.addressList().columns(), 3);
  form.showAsDecided();
  EXPECT_TRUE(form.isMaximized());
  // Autosave "No" counts as on: the surplus goes to a numbered file unasked.
  EXPECT_EQ(firstSaveDialogFolder(window), "<not asked>");
  EXPECT_TRUE(QFile::exists(window.startDir.filePath("File1.txt")));
  // The open dialog starts in the stored folder.
  window.add({});
  EXPECT_EQ(window.dialogs.callsOf("openFiles").back().setup.initialDir, openDir.path());
}

TEST(Startup, ASaveFolderGoneSinceLastTimeStartsTheSaveDialogInTheStartupFolder) {
  WindowFixture window;
  QTemporaryDir gone;
  const std::string deleted = path(gone.path());
  gone.remove();
  window.store.set("Default Save Dir", deleted);
  window.open();
  EXPECT_EQ(firstSaveDialogFolder(window), window.startDir.path());
}

TEST(Startup, ColumnsThatIsNoNumberOpensWithTwo) {
  WindowFixture window;
  window.store.set("Columns", "two");
  window.open();
  EXPECT_EQ(window.addressList().columns(), 2);
  EXPECT_TRUE(window.dialogs.calls.empty());
}

TEST(Startup, ValueOfTheWrongTypeIsReportedAndTheWindowStillOpens) {
  WindowFixture window;
  window.store.set("Autosave", "Yes");
  window.store.values["Maximise"] = {StoredValue::Kind::WrongType, {}};
  MainWindow& form = window.open();
  const auto reports = window.dialogs.callsOf("errorReport");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].text, "Invalid data type for 'Maximise'");
  EXPECT_EQ(window.store.text("Listmax"), "30000");
  EXPECT_EQ(form.windowTitle(), "Tamberlin ");
  form.showAsDecided();
  EXPECT_TRUE(form.isVisible());
  window.dialogs.calls.clear();
  // Autosave was read before the faulty value: numbered files, unasked.
  EXPECT_EQ(firstSaveDialogFolder(window), "<not asked>");
}

// The first save fails at its first value: the window still opens as the
// stored values say, and the failure is reported.
TEST(Startup, AStoreThatCannotBeWrittenKeepsWhatWasLoadedAndIsReported) {
  WindowFixture window;
  QTemporaryDir saveDir;
  window.store.set("Maximise", "Yes");
  window.store.set("Autosave", "Yes");
  window.store.set("Columns", "3");
  window.store.set("Listmax", "100");
  window.store.set("Default Save Dir", path(saveDir.path()));
  window.store.readOnly = true;
  MainWindow& form = window.open();
  EXPECT_EQ(window.dialogs.textsOf("errorReport"),
            std::vector<QString>{"Failed to set data for 'Autosave'"});
  EXPECT_EQ(window.addressList().columns(), 3);
  form.showAsDecided();
  EXPECT_TRUE(form.isMaximized());
  // Autosave is on: the surplus goes to a numbered file in the stored folder, unasked.
  window.add({window.file("over.txt", numberedAddresses(0, 150))});
  window.scan();
  EXPECT_TRUE(window.dialogs.callsOf("saveFile").empty());
  EXPECT_TRUE(QFile::exists(QDir(saveDir.path()).filePath("File1.txt")));
}

// A store that cannot be written holds none of the defaults start-up chose: the
// preferences shown, and kept when the dialog is cancelled, are the window's, so
// the surplus still goes to the start folder wherever the process has moved.
TEST(Startup, AStoreThatCannotBeWrittenLeavesThePreferencesDialogTheWindowsValues) {
  WindowFixture window;
  window.store.set("Autosave", "Yes");
  window.store.set("Listmax", "100");
  window.store.readOnly = true;
  window.open();
  QString shownSaveFolder;
  ASSERT_TRUE(window.runPreferences(
      [&](PreferencesDialog& dialog) { shownSaveFolder = dialog.choices().saveFolder; }));
  EXPECT_EQ(QDir(shownSaveFolder), QDir(window.startDir.path()));
  QTemporaryDir elsewhere;
  QDir::setCurrent(elsewhere.path());
  window.add({window.file("over.txt", numberedAddresses(0, 150))});
  window.scan();
  EXPECT_TRUE(window.dialogs.callsOf("saveFile").empty());
  EXPECT_TRUE(QFile::exists(QDir(window.startDir.path()).filePath("File1.txt")));
  EXPECT_FALSE(QFile::exists(QDir(elsewhere.path()).filePath("File1.txt")));
}

}  // namespace
}  // namespace tamberlin::ui
