// Start-up: the preferences with their defaults written back, and the window's
// first state.
#include <gtest/gtest.h>

#include <QDir>

#include "ui/Unit2/TForm2.h"
#include "ui/main/TStatusBar.h"
#include "window_fixture.h"

namespace {

std::string path(const QString& folder) { return folder.toStdString(); }

TEST(Startup, FirstStartWritesTheDefaults) {
  WindowFixture window;
  TForm1& form = window.open();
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
  EXPECT_FALSE(form.autosaveOverflow);
  EXPECT_FALSE(form.maximised);
  EXPECT_EQ(form.listbox1->columns(), 2);
  EXPECT_EQ(form.OpenDialog1.initialDir, window.startDir.path());
  EXPECT_EQ(form.SaveDialog1.initialDir, window.startDir.path());
  EXPECT_EQ(form.helpFile, "Tamberlin.hlp");
  EXPECT_EQ(form.listbox1->count(), 0);
  EXPECT_EQ(form.ListBox5->count(), 0);
  EXPECT_EQ(form.windowTitle(), "Tamberlin ");
  EXPECT_EQ(form.StatusBar->panelText(), "...");
  EXPECT_TRUE(window.dialogs.calls.empty());
  EXPECT_FALSE(form.Form2->isVisible());
  form.showAsDecided();
  EXPECT_EQ(form.size(), QSize(580, 400));
  EXPECT_FALSE(form.isMaximized());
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
  TForm1& form = window.open();
  EXPECT_EQ(form.OpenDialog1.initialDir, openDir.path());
  EXPECT_EQ(form.SaveDialog1.initialDir, window.startDir.path());
  EXPECT_EQ(window.store.text("Default Save Dir"), path(window.startDir.path()));
  EXPECT_TRUE(form.maximised);
  EXPECT_TRUE(form.autosaveOverflow);
  EXPECT_EQ(form.listbox1->columns(), 3);
  form.showAsDecided();
  EXPECT_TRUE(form.isMaximized());
}

TEST(Startup, ColumnsThatIsNoNumberOpensWithTwo) {
  WindowFixture window;
  window.store.set("Columns", "two");
  TForm1& form = window.open();
  EXPECT_EQ(form.listbox1->columns(), 2);
  EXPECT_TRUE(window.dialogs.calls.empty());
}

TEST(Startup, ValueOfTheWrongTypeIsReportedAndTheWindowStillOpens) {
  WindowFixture window;
  window.store.set("Autosave", "Yes");
  window.store.values["Maximise"] = {tamberlin::StoredValue::Kind::WrongType, {}};
  TForm1& form = window.open();
  const auto reports = window.dialogs.callsOf("errorReport");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].text, "Invalid data type for 'Maximise'");
  EXPECT_TRUE(form.autosaveOverflow);
  EXPECT_EQ(window.store.text("Listmax"), "30000");
  EXPECT_EQ(form.windowTitle(), "Tamberlin ");
  form.showAsDecided();
  EXPECT_TRUE(form.isVisible());
}

}  // namespace
