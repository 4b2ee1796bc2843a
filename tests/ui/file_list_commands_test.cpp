// Add Files, Remove Files and Clear File List, and files dropped onto the window.
#include <gtest/gtest.h>

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "scan_fixture.h"
#include "ui/main/TStatusBar.h"
#include "ui/main/file_drop.h"

namespace {

struct PickCase {
  const char* name;
  TForm1::Handler handler;
  QString title;
  QString mark;
  bool waitStateWhileOpen;
};

const PickCase kPickCases[] = {
    {"AddFiles", &TForm1::SelectFiles1Click, "Select Files to Add Addresses From", " + Plus ",
     true},
    {"RemoveFiles", &TForm1::RemoveFrom1Click, "Select Files to Remove Addresses From", " - Minus",
     false},
};

class PickFiles : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickFiles, AppendsTheChosenFilesInDialogOrderAfterTheEntriesThere) {
  const PickCase& pick = GetParam();
  ScanWindow window;
  TForm1& form = window.open();
  form.ListBox5->addItems({"/old/a.txt + Plus ", "/old/b.txt - Minus - Scan Completed"});
  const QStringList chosen = {window.files.filePath("c.htm"), window.files.filePath("a.txt"),
                              window.files.filePath("b.txt")};
  bool panelEnabled = true;
  bool busyCursor = false;
  window.dialogs.whileOpen = [&] {
    panelEnabled = form.Panel1->isEnabled();
    busyCursor = QApplication::overrideCursor() != nullptr;
  };
  window.dialogs.openAnswers.push_back(chosen);
  form.runCommand(pick.handler);

  EXPECT_EQ(window.fileScanList(),
            QStringList({"/old/a.txt + Plus ", "/old/b.txt - Minus - Scan Completed",
                         chosen[0] + pick.mark, chosen[1] + pick.mark, chosen[2] + pick.mark}));
  EXPECT_EQ(form.ListBox3,
            QStringList({chosen[0] + pick.mark, chosen[1] + pick.mark, chosen[2] + pick.mark}));
  EXPECT_EQ(panelEnabled, !pick.waitStateWhileOpen);
  EXPECT_EQ(busyCursor, pick.waitStateWhileOpen);
  EXPECT_TRUE(form.Panel1->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(window.opened.empty()) << "nothing is scanned on being queued";
}

TEST_P(PickFiles, SetsUpTheOpenDialogInOpenfromEveryTime) {
  const PickCase& pick = GetParam();
  ScanWindow window;
  TForm1& form = window.open();
  form.pref.openFolder = QFile::encodeName(window.files.path()).toStdString();
  form.OpenDialog1.fileName = "left over.txt";
  window.dialogs.openAnswers.push_back(QStringList{QDir::rootPath() + "elsewhere/x.txt"});
  form.runCommand(pick.handler);
  form.runCommand(pick.handler);

  const auto calls = window.dialogs.callsOf("openFiles");
  ASSERT_EQ(calls.size(), 2u);
  for (const DialogCall& call : calls) {
    EXPECT_EQ(call.setup.title, pick.title);
    EXPECT_EQ(call.setup.filter,
              "Text files (*.TXT)|*.TXT|HTML files (*.HTM)|*.HTM|All Files (*.*)|*.*|");
    EXPECT_EQ(call.setup.selectedFilter, 3);
    EXPECT_EQ(call.setup.fileName, "");
    EXPECT_EQ(call.setup.initialDir, window.files.path());
  }
  EXPECT_EQ(form.pref.openFolder, QFile::encodeName(window.files.path()).toStdString());
}

TEST_P(PickFiles, CancelChangesNothingAndLeavesTheWaitState) {
  const PickCase& pick = GetParam();
  ScanWindow window;
  TForm1& form = window.open();
  form.ListBox5->addItems({"/old/a.txt + Plus "});
  form.runCommand(pick.handler);
  EXPECT_EQ(window.dialogs.callsOf("openFiles").size(), 1u);
  EXPECT_EQ(window.fileScanList(), QStringList({"/old/a.txt + Plus "}));
  EXPECT_TRUE(form.Panel1->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_P(PickFiles, DoesNothingWhileAScanRuns) {
  const PickCase& pick = GetParam();
  ScanWindow window;
  TForm1& form = window.open();
  form.busy = true;
  window.dialogs.openAnswers.push_back(QStringList{"/x.txt"});
  form.runCommand(pick.handler);
  EXPECT_TRUE(window.dialogs.calls.empty());
  EXPECT_EQ(form.ListBox5->count(), 0);
}

INSTANTIATE_TEST_SUITE_P(FileScanList, PickFiles, ::testing::ValuesIn(kPickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileScanList, TheSameFileTwiceStandsTwice) {
  ScanWindow window;
  window.open();
  const QString path = window.file("a.txt", "http://a.example/\n");
  window.add({path});
  window.add({path});
  window.remove({path});
  EXPECT_EQ(window.fileScanList(),
            QStringList({path + " + Plus ", path + " + Plus ", path + " - Minus"}));
}

TEST(FileScanList, ClearEmptiesPendingAndFinishedEntriesWithoutAQuestion) {
  ScanWindow window;
  TForm1& form = window.open();
  form.ListBox5->addItems({"/a.txt + Plus ", "/b.txt - Minus - Access Denied"});
  const QString status = form.StatusBar1->panelText();
  form.listbox1->addSorted("http://a.example/");
  form.runCommand(&TForm1::ClearScanHistory1Click);
  EXPECT_EQ(form.ListBox5->count(), 0);
  EXPECT_TRUE(window.dialogs.calls.empty());
  EXPECT_EQ(form.StatusBar1->panelText(), status) << "the status line is not refreshed";
  form.ListBox5->addItems({"/a.txt + Plus "});
  form.busy = true;
  form.runCommand(&TForm1::ClearScanHistory1Click);
  EXPECT_EQ(form.ListBox5->count(), 1);
}

// A drop as a file manager sends it.
bool dropOnto(TForm1& form, const QList<QUrl>& urls) {
  QMimeData data;
  data.setUrls(urls);
  const QPoint centre = form.rect().center();
  QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &drop);
  return drop.isAccepted();
}

TEST(FileDrop, QueuesDroppedFilesAsAddFilesInTheirOrder) {
  ScanWindow window;
  TForm1& form = window.open();
  form.ListBox5->addItems({"/old.txt - Minus"});
  const QString b = window.file("b.txt", "");
  const QString a = window.file("a.htm", "");
  EXPECT_TRUE(dropOnto(form, {QUrl::fromLocalFile(b), QUrl::fromLocalFile(window.files.path()),
                              QUrl("https://example.com/page.html"), QUrl::fromLocalFile(a)}));
  EXPECT_EQ(window.fileScanList(),
            QStringList({"/old.txt - Minus", b + " + Plus ", a + " + Plus "}));
  EXPECT_TRUE(window.dialogs.calls.empty());
}

TEST(FileDrop, RefusesDropsWithoutFilesAndDuringAScan) {
  ScanWindow window;
  TForm1& form = window.open();
  const QString a = window.file("a.txt", "");
  EXPECT_FALSE(dropOnto(form, {QUrl::fromLocalFile(window.files.path())}));
  EXPECT_FALSE(dropOnto(form, {QUrl::fromLocalFile(window.files.filePath("gone.txt"))}));
  form.busy = true;
  EXPECT_FALSE(dropOnto(form, {QUrl::fromLocalFile(a)}));
  EXPECT_EQ(form.ListBox5->count(), 0);
  EXPECT_TRUE(form.acceptDrops());
}

}  // namespace
