// Add Files, Remove Files and Clear File List, and files dropped onto the window.
#include <gtest/gtest.h>

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "window_fixture.h"

namespace tamberlin::ui {
namespace {

// One row per command, so that each PickFiles test runs for adding and for removing. The mark is
// the text appended to a chosen path to form its list entry, and it must match to the space: the
// add mark ends in one, the remove mark does not.
struct PickCase {
  const char* name;
  const char* command;
  QString title;
  QString mark;
  bool waitStateWhileOpen;
};

// The two commands differ in the wait state too: the first row expects a busy cursor and a
// disabled toolbar while its dialog is open, the second expects neither.
const PickCase kPickCases[] = {
    {"AddFiles", "addFiles", "Select Files to Add Addresses From", " + Plus ", true},
    {"RemoveFiles", "addRemoveFiles", "Select Files to Remove Addresses From", " - Minus", false},
};

class PickFiles : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickFiles, AppendsTheChosenFilesInDialogOrderAfterTheEntriesThere) {
  const PickCase& pick = GetParam();
  WindowFixture window;
  window.open();
  window.fileScanModel().append({"/old/a.txt + Plus ", "/old/b.txt - Minus - Scan Completed"});
  // Picked in the order c, a, b, so a list sorted by name would fail the comparison. None of these
  // files is created here; queueing takes the paths as the dialog returns them.
  const QStringList chosen = {window.files.filePath("c.htm"), window.files.filePath("a.txt"),
                              window.files.filePath("b.txt")};
  // Both start at their values outside the wait state, so the addFiles row passes only if the hook
  // ran and saw them changed.
  bool panelEnabled = true;
  bool busyCursor = false;
  // FakeDialogs::openFiles calls this hook before it records the call and takes the answer, so it
  // sees the window as it is with the dialog up. It writes to the locals above, which must outlive
  // the trigger.
  window.dialogs.whileOpen = [&] {
    panelEnabled = window.toolbar().isEnabled();
    busyCursor = QApplication::overrideCursor() != nullptr;
  };
  window.dialogs.openAnswers.push_back(chosen);
  window.trigger(pick.command);

  EXPECT_EQ(window.fileScanEntries(),
            QStringList({"/old/a.txt + Plus ", "/old/b.txt - Minus - Scan Completed",
                         chosen[0] + pick.mark, chosen[1] + pick.mark, chosen[2] + pick.mark}));
  EXPECT_EQ(panelEnabled, !pick.waitStateWhileOpen);
  EXPECT_EQ(busyCursor, pick.waitStateWhileOpen);
  EXPECT_TRUE(window.settled());
  EXPECT_TRUE(window.opened.empty()) << "nothing is scanned on being queued";
}

TEST_P(PickFiles, SetsUpTheOpenDialogInOpenfromEveryTime) {
  const PickCase& pick = GetParam();
  WindowFixture window;
  window.store.set("Default Open Dir", window.files.path().toStdString());
  window.open();
  // One answer for two triggers: the first picks a file in another folder, the second finds the
  // script empty and counts as cancelled. The second dialog must still start in the stored folder,
  // so the folder of the picked file is not carried over.
  window.dialogs.openAnswers.push_back(QStringList{QDir::rootPath() + "elsewhere/x.txt"});
  window.trigger(pick.command);
  window.trigger(pick.command);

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
  EXPECT_EQ(window.store.text("Default Open Dir"), window.files.path().toStdString());
}

TEST_P(PickFiles, CancelChangesNothingAndLeavesTheWaitState) {
  const PickCase& pick = GetParam();
  WindowFixture window;
  window.open();
  window.fileScanModel().append({"/old/a.txt + Plus "});
  // No answer is scripted, which the fake returns as Cancel. The count of one below shows that the
  // dialog was reached, so the unchanged list is the result of cancelling and not of an ignored
  // command.
  window.trigger(pick.command);
  EXPECT_EQ(window.dialogs.callsOf("openFiles").size(), 1u);
  EXPECT_EQ(window.fileScanEntries(), QStringList({"/old/a.txt + Plus "}));
  EXPECT_TRUE(window.settled());
}

TEST_P(PickFiles, DoesNothingWhileAScanRuns) {
  const PickCase& pick = GetParam();
  WindowFixture window;
  window.open();
  // With an answer waiting, a dialog opened by mistake would add an entry and show up in the list
  // as well as in the recorded calls.
  window.dialogs.openAnswers.push_back(QStringList{"/x.txt"});
  window.duringScan([&] {
    const QStringList before = window.fileScanEntries();
    window.trigger(pick.command);
    EXPECT_EQ(window.fileScanEntries(), before);
  });
  EXPECT_TRUE(window.dialogs.calls.empty());
}

// The row's name becomes the end of the test's name, as in
// FileScanList/PickFiles.CancelChangesNothingAndLeavesTheWaitState/AddFiles. GoogleTest needs
// these names unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(FileScanList, PickFiles, ::testing::ValuesIn(kPickCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Neither a repeated path nor the same path with the opposite mark replaces an earlier entry;
// three calls give three entries in call order.
TEST(FileScanList, TheSameFileTwiceStandsTwice) {
  WindowFixture window;
  window.open();
  const QString path = window.file("a.txt", "http://a.example/\n");
  window.add({path});
  window.add({path});
  window.remove({path});
  EXPECT_EQ(window.fileScanEntries(),
            QStringList({path + " + Plus ", path + " + Plus ", path + " - Minus"}));
}

TEST(FileScanList, ClearEmptiesPendingAndFinishedEntriesWithoutAQuestion) {
  WindowFixture window;
  window.open();
  window.fileScanModel().append({"/a.txt + Plus ", "/b.txt - Minus - Access Denied"});
  // Taken before an address goes straight into the model, so a refresh by the clear command would
  // show a higher address count and break the comparison.
  const QString status = window.countsLine();
  window.addressModel().addSorted("http://a.example/");
  window.trigger("clearFileScanList");
  EXPECT_EQ(window.fileScanModel().count(), 0);
  EXPECT_TRUE(window.dialogs.calls.empty());
  EXPECT_EQ(window.countsLine(), status) << "the status line is not refreshed";
  // Gives the scan something to work on and the command something to clear; during a scan the list
  // must keep its length.
  window.fileScanModel().append({"/a.txt + Plus "});
  window.duringScan([&] {
    const int before = window.fileScanModel().count();
    window.trigger("clearFileScanList");
    EXPECT_EQ(window.fileScanModel().count(), before);
  });
}

// A drop as a file manager sends it.
bool dropOnto(MainWindow& form, const QList<QUrl>& urls) {
  QMimeData data;
  data.setUrls(urls);
  const QPoint centre = form.rect().center();
  QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &enter);
  // A refused enter event ends the drag, so no drop is sent. sendEvent returns after the handlers
  // have run, which lets callers check the list at once.
  if (!enter.isAccepted()) return false;
  QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &drop);
  return drop.isAccepted();
}

TEST(FileDrop, QueuesDroppedFilesAsAddFilesInTheirOrder) {
  WindowFixture window;
  MainWindow& form = window.open();
  window.fileScanModel().append({"/old.txt - Minus"});
  const QString b = window.file("b.txt", "");
  const QString a = window.file("a.htm", "");
  // Of the four URLs, the missing file and the web page are skipped without a message, and they do
  // not make the window refuse the rest. Having b before a shows that the drop's order is kept,
  // not the name order.
  EXPECT_TRUE(
      dropOnto(form, {QUrl::fromLocalFile(b), QUrl::fromLocalFile(window.files.filePath("gone")),
                      QUrl("https://example.com/page.html"), QUrl::fromLocalFile(a)}));
  EXPECT_EQ(window.fileScanEntries(),
            QStringList({"/old.txt - Minus", b + " + Plus ", a + " + Plus "}));
  EXPECT_TRUE(window.dialogs.calls.empty());
}

TEST(FileDrop, RefusesDropsWithoutFilesAndDuringAScan) {
  WindowFixture window;
  MainWindow& form = window.open();
  const QString a = window.file("a.txt", "");
  EXPECT_FALSE(dropOnto(form, {QUrl("https://example.com/page.html")}));
  EXPECT_FALSE(dropOnto(form, {QUrl::fromLocalFile(window.files.filePath("gone.txt"))}));
  EXPECT_EQ(window.fileScanModel().count(), 0);
  window.duringScan([&] {
    const int before = window.fileScanModel().count();
    // This file exists and would be queued at any other time, so the refusal comes from the
    // running scan.
    EXPECT_FALSE(dropOnto(form, {QUrl::fromLocalFile(a)}));
    EXPECT_EQ(window.fileScanModel().count(), before);
  });
  EXPECT_TRUE(form.acceptDrops());
}

}  // namespace
}  // namespace tamberlin::ui
