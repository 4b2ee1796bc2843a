// Saving the surplus over Listmax from the window: numbered files without a
// question, or the save dialog with the progress window out of its way, and an
// overflow file that cannot be written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include "core/sorted_string_list.h"
#include "platform/qt_dialogs.h"
#include "scan_fixture.h"
#include "ui/main/TStatusBar.h"

namespace {

std::string readAll(const QString& path) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return "<missing>";
  return in.readAll().toStdString();
}

// The overflow file's expected bytes: addresses [from, to), each line ended by CR LF.
std::string overflowFile(int from, int to) {
  std::string text;
  for (int i = from; i < to; ++i) text += numberedAddress(i) + "\r\n";
  return text;
}

std::vector<std::string> numberedList(int from, int to) {
  std::vector<std::string> list;
  for (int i = from; i < to; ++i) list.push_back(numberedAddress(i));
  return list;
}

class Overflow : public ::testing::Test {
 protected:
  ScanWindow window;
  TForm1& form = window.open();
  QTemporaryDir saveto;

  void SetUp() override {
    form.pref.listMax = "100";
    form.pref.saveFolder = QFile::encodeName(saveto.path()).toStdString();
  }
  QStringList savedFiles() const { return QDir(saveto.path()).entryList(QDir::Files); }
};

TEST_F(Overflow, AutosaveWritesNumberedFilesOfTheFirstEntries) {
  form.autosaveOverflow = true;
  MessageRecorder recorder(form.Form2->Label1);
  window.add({window.file("a.txt", numberedAddresses(0, 250))});
  window.scan();

  EXPECT_EQ(savedFiles(), QStringList({"File1.txt", "File2.txt"}));
  EXPECT_EQ(readAll(saveto.filePath("File1.txt")), overflowFile(0, 100));
  EXPECT_EQ(readAll(saveto.filePath("File2.txt")), overflowFile(100, 200));
  EXPECT_EQ(window.addresses(), numberedList(200, 250));
  EXPECT_EQ(form.overflowFilesSaved, 2);
  EXPECT_EQ(form.StatusBar1->panelText(),
            "Addresses Displayed: 50   Selected: 0   Files Saved:  2");
  EXPECT_EQ(recorder.messages,
            (std::vector<QString>{
                "Preparing to Scan Files....Please Wait", "Scanning File....Please Wait",
                "Saving Excess Entrees to File1.txt", "Rebuilding List Indexes....Please Wait",
                "Saving Excess Entrees to File2.txt", "Rebuilding List Indexes....Please Wait"}));
  EXPECT_TRUE(window.dialogs.callsOf("saveFile").empty());
}

TEST_F(Overflow, NumberingGoesOnAcrossFilesOfOneRun) {
  form.autosaveOverflow = true;
  window.add({window.file("a.txt", numberedAddresses(0, 150)),
              window.file("b.txt", numberedAddresses(150, 260))});
  window.scan();
  EXPECT_EQ(savedFiles(), QStringList({"File1.txt", "File2.txt"}));
  EXPECT_EQ(readAll(saveto.filePath("File1.txt")), overflowFile(0, 100));
  EXPECT_EQ(readAll(saveto.filePath("File2.txt")), overflowFile(100, 200));
  EXPECT_EQ(window.addresses(), numberedList(200, 260));
}

TEST_F(Overflow, WithOnlyARemoveFilePendingTheSurplusGoesBeforeTheRemoval) {
  form.autosaveOverflow = true;
  window.fillList(numberedList(0, 150));
  window.remove({window.file("r.txt", numberedAddress(5) + " " + numberedAddress(120))});
  window.scan();
  EXPECT_EQ(readAll(saveto.filePath("File1.txt")), overflowFile(0, 100));
  std::vector<std::string> expected = numberedList(100, 150);
  expected.erase(expected.begin() + 20);
  EXPECT_EQ(window.addresses(), expected);
}

TEST_F(Overflow, WithNoFilePendingTheListStaysOverTheCap) {
  form.autosaveOverflow = true;
  window.fillList(numberedList(0, 150));
  window.scan();
  EXPECT_TRUE(savedFiles().isEmpty());
  EXPECT_EQ(window.addresses().size(), 150u);
}

TEST_F(Overflow, CancellingEveryQuestionDropsTheSurplusUnsaved) {
  form.SaveDialog1.initialDir = window.files.path();
  form.SaveDialog1.fileName = "left over.txt";
  std::vector<bool> progressShown;
  std::vector<bool> askedOnWindowThread;
  window.dialogs.whileSaving = [&] {
    progressShown.push_back(form.Form2->isVisible());
    askedOnWindowThread.push_back(QThread::currentThread() == form.thread());
  };
  MessageRecorder recorder(form.Form2->Label1);
  window.add({window.file("a.txt", numberedAddresses(0, 250))});
  window.scan();

  const auto questions = window.dialogs.callsOf("saveFile");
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
  EXPECT_FALSE(form.Form2->isVisible());
  EXPECT_TRUE(savedFiles().isEmpty());
  EXPECT_EQ(QDir(window.files.path()).entryList(QDir::Files), QStringList({"a.txt"}));
  EXPECT_EQ(form.overflowFilesSaved, 0);
  EXPECT_EQ(window.addresses(), numberedList(200, 250));
}

TEST_F(Overflow, AnAcceptedNameReceivesTheSurplusInsteadOfANumberedFile) {
  const QString chosen = window.files.filePath("kept.txt");
  window.dialogs.saveAnswers = {chosen, std::nullopt};
  window.add({window.file("a.txt", numberedAddresses(0, 250))});
  window.scan();
  EXPECT_EQ(readAll(chosen), overflowFile(0, 100));
  EXPECT_TRUE(savedFiles().isEmpty());
  EXPECT_EQ(form.overflowFilesSaved, 1);
  EXPECT_EQ(form.StatusBar1->panelText(),
            "Addresses Displayed: 50   Selected: 0   Files Saved:  1");
  EXPECT_EQ(window.addresses(), numberedList(200, 250));
}

// The run ends at the failure, the error report says why, and the program
// stays usable with nothing harvested lost.
TEST_F(Overflow, AnOverflowFolderThatCannotBeWrittenIsReportedAndNothingIsLost) {
  form.autosaveOverflow = true;
  const QString missing = saveto.filePath("gone/deeper");
  form.pref.saveFolder = QFile::encodeName(missing).toStdString();
  window.fillList({"http://hand.example/"});
  const QString a = window.file("a.txt", numberedAddresses(0, 150));
  const QString b = window.file("b.txt", "http://b.example/");
  window.add({a, b});
  window.scan();

  const auto reports = window.dialogs.callsOf("errorReport");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].text.startsWith("Cannot create file " + missing))
      << reports[0].text.toStdString();
  EXPECT_FALSE(form.busy);
  EXPECT_FALSE(form.Form2->isVisible());
  EXPECT_TRUE(form.Panel1->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(window.addresses().size(), 151u);
  EXPECT_GE(form.listbox1->indexOf("http://hand.example/"), 0);
  EXPECT_EQ(window.fileScanList(), QStringList({a + " + Plus  - Scan Completed", b + " + Plus "}));

  form.pref.saveFolder = QFile::encodeName(saveto.path()).toStdString();
  window.scan();
  EXPECT_EQ(savedFiles(), QStringList({"File1.txt"}));
  EXPECT_EQ(window.addresses().size(), 52u);
}

TEST_F(Overflow, AListmaxThatIsNoNumberIsReported) {
  form.pref.listMax = "lots";
  window.add({window.file("a.txt", "http://a.example/")});
  window.scan();
  const auto reports = window.dialogs.callsOf("errorReport");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].text, "'lots' is not a valid integer value.");
  EXPECT_FALSE(form.busy);
  EXPECT_EQ(window.addresses(), std::vector<std::string>{"http://a.example/"});
}

// The save dialog as the program shows it (Qt's own dialog, not a native one),
// answered step by step from inside its event loops.
class ModalScript : public QObject {
 public:
  using Step = std::function<void(QWidget*)>;
  explicit ModalScript(std::vector<Step> steps) : steps_(std::move(steps)) {
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { next(); });
    timer_.start();
  }
  std::vector<QString> seen;  // the class of each modal window answered, in order
  bool finished() const { return at_ == steps_.size(); }

 private:
  void next() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == last_ || finished()) return;
    last_ = modal;
    seen.push_back(QString::fromLatin1(modal->metaObject()->className()));
    // Run outside the timer's own handler: a step may open a nested modal
    // window, which this timer must still be able to answer.
    QMetaObject::invokeMethod(
        this, [step = steps_[at_++], modal] { step(modal); }, Qt::QueuedConnection);
  }
  std::vector<Step> steps_;
  std::size_t at_ = 0;
  QWidget* last_ = nullptr;
  QTimer timer_;
};

ModalScript::Step typeName(const QString& name) {
  return [name](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
  };
}

ModalScript::Step press(QMessageBox::StandardButton which) {
  return [which](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    box->button(which)->click();
  };
}

void cancelDialog(QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); }

class RealSaveDialog : public ::testing::Test {
 protected:
  QTemporaryDir folder;
  QtDialogs dialogs{QStringLiteral("Tamberlin")};
  FileDialogSetup setup{"List too large save to file!", "", folder.path(), ".txt",
                        "text (*.txt)|*.txt",           1};
  const QString cwd = QDir::currentPath();

  void TearDown() override { EXPECT_EQ(QDir::currentPath(), cwd); }
};

TEST_F(RealSaveDialog, ANewFileIsCreatedOnlyAfterTheQuestion) {
  ModalScript script({typeName("new"), press(QMessageBox::Yes)});
  EXPECT_EQ(dialogs.saveFile(nullptr, setup), folder.filePath("new.txt"));
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(script.seen, (std::vector<QString>{"QFileDialog", "QMessageBox"}));
}

TEST_F(RealSaveDialog, AnExistingFileIsReplacedOnlyAfterTheQuestion) {
  QFile(folder.filePath("old.txt")).open(QIODevice::WriteOnly);
  ModalScript script({typeName("old.txt"), press(QMessageBox::No), cancelDialog});
  EXPECT_EQ(dialogs.saveFile(nullptr, setup), std::nullopt);
  EXPECT_TRUE(script.finished());
  ModalScript yes({typeName("old.txt"), press(QMessageBox::Yes)});
  EXPECT_EQ(dialogs.saveFile(nullptr, setup), folder.filePath("old.txt"));
}

TEST_F(RealSaveDialog, AFolderThatDoesNotExistIsRefused) {
  ModalScript script(
      {typeName(folder.filePath("missing/x.txt")), press(QMessageBox::Ok), cancelDialog});
  EXPECT_EQ(dialogs.saveFile(nullptr, setup), std::nullopt);
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(script.seen, (std::vector<QString>{"QFileDialog", "QMessageBox", "QFileDialog"}));
}

}  // namespace
