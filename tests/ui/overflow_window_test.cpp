// Saving the surplus over Listmax from the window: numbered files without a
// question, or the save dialog with the progress window out of its way, and an
// overflow file that cannot be written.
#include <gtest/gtest.h>

#include <QDir>
#include <QThread>

#include "progress_recorder.h"
#include "window_fixture.h"

namespace tamberlin::ui {
namespace {

// Runs whole scans through the window with a small cap and checks the overflow files, the
// remaining list, the counts and the messages. Settings go into the store before the window opens;
// a test then queues files, scans, and reads the results back from disk. The surplus leaves from
// the front of the sorted list a hundred entries at a time, so 250 addresses make two files and
// leave fifty. An unreadable file comes back as a marker text, so it cannot pass for an empty one.
std::string readAll(const QString& path) {
  QFile in(path);
  // Opened without the Text flag, so the CR LF pairs reach the comparison as they are on disk.
  if (!in.open(QIODevice::ReadOnly)) return "<missing>";
  return in.readAll().toStdString();
}

// The overflow file's expected bytes: addresses [from, to), each line ended by CR LF.
std::string overflowFile(int from, int to) {
  std::string text;
  for (int i = from; i < to; ++i) text += numberedAddress(i) + "\r\n";
  return text;
}

class Overflow : public ::testing::Test {
 protected:
  WindowFixture window;
  // A new folder for each test, so the files found in it come from that test alone.
  QTemporaryDir saveto;

  // Starts the program with a cap of 100, saving to `folder` (the overflow
  // folder when empty), numbered files without a question or not.
  MainWindow& open(bool autosave, QString folder = QString()) {
    // The values are stored as text before the window opens, because start-up already takes the
    // save folder from the store.
    window.store.set("Listmax", "100");
    window.store.set("Default Save Dir", (folder.isEmpty() ? saveto.path() : folder).toStdString());
    window.store.set("Autosave", autosave ? "Yes" : "");
    return window.open();
  }
  QStringList savedFiles() const { return QDir(saveto.path()).entryList(QDir::Files); }
};

TEST_F(Overflow, AutosaveWritesNumberedFilesOfTheFirstEntries) {
  open(true);
  // The recorder needs the opened window's label and must be in place before the scan, or the
  // first messages would go by unrecorded.
  MessageRecorder recorder(window.progressMessage());
  window.add({window.file("a.txt", numberedAddresses(0, 250))});
  window.scan();

  EXPECT_EQ(savedFiles(), QStringList({"File1.txt", "File2.txt"}));
  EXPECT_EQ(readAll(saveto.filePath("File1.txt")), overflowFile(0, 100));
  EXPECT_EQ(readAll(saveto.filePath("File2.txt")), overflowFile(100, 200));
  EXPECT_EQ(window.addresses(), numberedList(200, 250));
  EXPECT_EQ(window.countsLine(), "Addresses Displayed: 50   Selected: 0   Files Saved:  2");
  // Each saved file brings its own pair of messages, since the list is rebuilt after every hundred
  // taken out.
  EXPECT_EQ(recorder.messages,
            (std::vector<QString>{
                "Preparing to Scan Files....Please Wait", "Scanning File....Please Wait",
                "Saving Excess Entrees to File1.txt", "Rebuilding List Indexes....Please Wait",
                "Saving Excess Entrees to File2.txt", "Rebuilding List Indexes....Please Wait"}));
  EXPECT_TRUE(window.dialogs.callsOf("saveFile").empty());
  // Every run counts its own files.
  window.add({window.file("b.txt", numberedAddress(300))});
  window.scan();
  // The fifty entries left and the new one make 51, below the cap, so this run saves nothing and
  // its file count starts again at 0.
  EXPECT_EQ(window.shownCounts(), (ShownCounts{51, 0, 0}));
}

TEST_F(Overflow, NumberingGoesOnAcrossFilesOfOneRun) {
  open(true);
  // The first file leaves fifty addresses after one save, and the second brings 110 more. Those
  // 160 give up another hundred and leave sixty. Numbering that began again with each file would
  // overwrite File1.txt.
  window.add({window.file("a.txt", numberedAddresses(0, 150)),
              window.file("b.txt", numberedAddresses(150, 260))});
  window.scan();
  EXPECT_EQ(savedFiles(), QStringList({"File1.txt", "File2.txt"}));
  EXPECT_EQ(readAll(saveto.filePath("File1.txt")), overflowFile(0, 100));
  EXPECT_EQ(readAll(saveto.filePath("File2.txt")), overflowFile(100, 200));
  EXPECT_EQ(window.addresses(), numberedList(200, 260));
}

TEST_F(Overflow, WithOnlyARemoveFilePendingTheSurplusGoesBeforeTheRemoval) {
  open(true);
  window.fill(numberedList(0, 150));
  window.remove({window.file("r.txt", numberedAddress(5) + " " + numberedAddress(120))});
  window.scan();
  // Address 5 is still in the saved file although the remove file names it, which shows that the
  // surplus was written first.
  EXPECT_EQ(readAll(saveto.filePath("File1.txt")), overflowFile(0, 100));
  std::vector<std::string> expected = numberedList(100, 150);
  // The remaining list starts at address 100, so address 120 stands at position 20.
  expected.erase(expected.begin() + 20);
  EXPECT_EQ(window.addresses(), expected);
}

TEST_F(Overflow, WithNoFilePendingTheListStaysOverTheCap) {
  open(true);
  window.fill(numberedList(0, 150));
  // Without a pending file the scan has nothing to work through, so it does not cut the list
  // either.
  window.scan();
  EXPECT_TRUE(savedFiles().isEmpty());
  EXPECT_EQ(window.addresses().size(), 150u);
}

TEST_F(Overflow, CancellingEveryQuestionDropsTheSurplusUnsaved) {
  // Start-up leaves the save dialog in the stored save folder.
  MainWindow& form = open(false, window.files.path());
  std::vector<bool> progressShown;
  std::vector<bool> askedOnWindowThread;
  // The callback runs while the question is open, the one moment when the progress window should
  // be hidden. It only notes what it sees, and the checks follow after the scan.
  window.dialogs.whileSaving = [&] {
    progressShown.push_back(window.progressWindow().isVisible());
    askedOnWindowThread.push_back(QThread::currentThread() == form.thread());
  };
  MessageRecorder recorder(window.progressMessage());
  window.add({window.file("a.txt", numberedAddresses(0, 250))});
  window.scan();

  const auto questions = window.dialogs.callsOf("saveFile");
  // One question for each hundred of surplus. A cancelled one still takes its hundred out of the
  // list, so only 200 to 249 remain although no file was written.
  ASSERT_EQ(questions.size(), 2u);
  for (const DialogCall& call : questions) {
    EXPECT_EQ(call.setup.title, "List too large save to file!");
    EXPECT_EQ(call.setup.fileName, "");
    EXPECT_EQ(call.setup.defaultExt, ".txt");
    EXPECT_EQ(call.setup.filter, "text (*.txt)|*.txt");
    EXPECT_EQ(call.setup.initialDir, window.files.path()) << "left as last set";
  }
  EXPECT_EQ(progressShown, (std::vector<bool>{false, false}));
  EXPECT_EQ(askedOnWindowThread, (std::vector<bool>{true, true})) << "while the run waits for it";
  EXPECT_EQ(recorder.messages.back(), "Rebuilding List Indexes....Please Wait");
  EXPECT_FALSE(window.progressWindow().isVisible());
  EXPECT_TRUE(savedFiles().isEmpty());
  // The save folder here is also the input folder, so the scanned file is the one file expected in
  // it.
  EXPECT_EQ(QDir(window.files.path()).entryList(QDir::Files), QStringList({"a.txt"}));
  EXPECT_EQ(window.shownCounts().filesSaved, 0);
  EXPECT_EQ(window.addresses(), numberedList(200, 250));
}

TEST_F(Overflow, AnAcceptedNameReceivesTheSurplusInsteadOfANumberedFile) {
  open(false);
  const QString chosen = window.files.filePath("kept.txt");
  // Answers are used in order: the first hundred goes to the chosen file, and the second question
  // is cancelled. Hence one saved file and fifty entries left, with 100 to 199 in neither place.
  window.dialogs.saveAnswers = {chosen, std::nullopt};
  window.add({window.file("a.txt", numberedAddresses(0, 250))});
  window.scan();
  EXPECT_EQ(readAll(chosen), overflowFile(0, 100));
  EXPECT_TRUE(savedFiles().isEmpty());
  EXPECT_EQ(window.countsLine(), "Addresses Displayed: 50   Selected: 0   Files Saved:  1");
  EXPECT_EQ(window.addresses(), numberedList(200, 250));
}

// The run ends at the failure, the error report says why, and the program
// stays usable with nothing harvested lost.
TEST_F(Overflow, AnOverflowFolderThatCannotBeWrittenIsReportedAndNothingIsLost) {
  const QString missing = saveto.filePath("gone/deeper");
  ASSERT_TRUE(QDir().mkpath(missing));
  open(true, missing);
  // Gone after start-up, which would have put the start-up folder in its place.
  ASSERT_TRUE(QDir(saveto.filePath("gone")).removeRecursively());
  // An entry that came from no file, to show that a failed save keeps it as well: 150 scanned and
  // this one make 151.
  window.fill({"http://hand.example/"});
  const QString a = window.file("a.txt", numberedAddresses(0, 150));
  const QString b = window.file("b.txt", "http://b.example/");
  window.add({a, b});
  window.scan();

  const auto reports = window.dialogs.callsOf("errorReport");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].text.startsWith("Cannot create file " + missing))
      << reports[0].text.toStdString();
  EXPECT_TRUE(window.settled());
  EXPECT_EQ(window.addresses().size(), 151u);
  EXPECT_GE(window.addressModel().indexOf("http://hand.example/"), 0);
  // The run stopped after the first file, so the second is not marked as completed and waits for
  // the next scan.
  EXPECT_EQ(window.fileScanEntries(),
            QStringList({a + " + Plus  - Scan Completed", b + " + Plus "}));

  ASSERT_TRUE(QDir().mkpath(missing));
  // With the folder back, the second file adds one address to the 151. A hundred of these 152 go
  // to File1.txt and 52 stay.
  window.scan();
  EXPECT_EQ(QDir(missing).entryList(QDir::Files), QStringList({"File1.txt"}));
  EXPECT_EQ(window.addresses().size(), 52u);
}

TEST_F(Overflow, AListmaxThatIsNoNumberIsReported) {
  window.store.set("Listmax", "lots");
  // The window opens in spite of the bad value; the report comes from the scan. The scanned
  // address is in the list all the same.
  window.open();
  window.add({window.file("a.txt", "http://a.example/")});
  window.scan();
  const auto reports = window.dialogs.callsOf("errorReport");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].text, "'lots' is not a valid integer value.");
  EXPECT_TRUE(window.settled());
  EXPECT_EQ(window.addresses(), std::vector<std::string>{"http://a.example/"});
}

}  // namespace
}  // namespace tamberlin::ui
