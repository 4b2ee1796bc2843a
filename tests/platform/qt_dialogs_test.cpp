// The save dialog as the program shows it (Qt's own dialog, not a native one),
// answered step by step from inside its event loops.
#include "platform/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tamberlin::platform {
namespace {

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

// The patterns are Qt's; the dialog hides them and shows the descriptions alone.
TEST(NameFilters, PairsOfDescriptionAndPatternBecomeQtFilters) {
  EXPECT_EQ(qtNameFilters("Text files (*.TXT)|*.TXT|HTML files (*.HTM)|*.HTM|All Files (*.*)|*.*|"),
            QStringList({"Text files (*.TXT) (*.TXT)", "HTML files (*.HTM) (*.HTM)",
                         "All Files (*.*) (*)"}));
  EXPECT_EQ(qtNameFilters("text (*.txt)|*.txt"), QStringList({"text (*.txt) (*.txt)"}));
  EXPECT_EQ(qtNameFilters("Pictures|*.png;*.jpg|"), QStringList({"Pictures (*.png *.jpg)"}));
  EXPECT_TRUE(qtNameFilters("").isEmpty());
}

// The file dialogs' filters as the user meets them: each caption once, and the
// files each one lists, whatever the case of their names and with or without a
// dot in them.
struct FilterCase {
  const char* filter;
  QStringList captions;
  int selected;                     // counted from 1
  std::vector<QStringList> listed;  // by each filter, in the caption's order
};

const QStringList kFolderFiles = {"a.txt", "B.TXT",  "c.Txt",      "d.htm",  "E.HTM",
                                  "f.Htm", "g.html", "notes.text", "README", "mbox"};

class FileDialogFilters : public ::testing::TestWithParam<FilterCase> {};

QStringList captionsOf(QFileDialog& dialog) {
  auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  QStringList captions;
  for (int i = 0; combo != nullptr && i < combo->count(); ++i) captions << combo->itemText(i);
  return captions;
}

// The files the dialog lists in its folder, in name order.
QStringList listedFiles(QFileDialog& dialog) {
  auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
  QStringList names;
  if (view == nullptr || view->model() == nullptr) return names;
  const QModelIndex root = view->rootIndex();
  for (int row = 0; row < view->model()->rowCount(root); ++row) {
    names << view->model()->index(row, 0, root).data().toString();
  }
  names.sort(Qt::CaseInsensitive);
  return names;
}

void chooseFilter(QFileDialog& dialog, int index) {
  auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  ASSERT_NE(combo, nullptr);
  combo->setCurrentIndex(index);
  emit combo->activated(index);  // as the user's choice in the list
}

TEST_P(FileDialogFilters, CaptionsReadOnceAndEachListsItsFiles) {
  const FilterCase& c = GetParam();
  QTemporaryDir folder;
  for (const QString& name : kFolderFiles) QFile(folder.filePath(name)).open(QIODevice::WriteOnly);
  QtDialogs dialogs(QStringLiteral("Tamberlin"));
  const FileDialogSetup setup{"Select Files", "", folder.path(), "", c.filter, c.selected};
  bool inspected = false;
  ModalScript script({[&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(captionsOf(*dialog), c.captions);
    auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    EXPECT_EQ(combo->currentIndex(), c.selected - 1);
    for (int i = 0; i < static_cast<int>(c.listed.size()); ++i) {
      chooseFilter(*dialog, i);
      // The folder is read on a thread of Qt's: wait until it lists what it should.
      const bool listed = QTest::qWaitFor([&] { return listedFiles(*dialog) == c.listed[i]; });
      EXPECT_TRUE(listed) << c.captions[i].toStdString() << ": "
                          << listedFiles(*dialog).join(", ").toStdString();
    }
    inspected = true;
    dialog->reject();
  }});
  EXPECT_EQ(dialogs.openFiles(nullptr, setup), std::nullopt);
  EXPECT_TRUE(inspected);
}

const QStringList kTextFiles = {"a.txt", "B.TXT", "c.Txt"};
const QStringList kWebPages = {"d.htm", "E.HTM", "f.Htm"};

INSTANTIATE_TEST_SUITE_P(
    Filters, FileDialogFilters,
    ::testing::Values(
        FilterCase{"Text files (*.TXT)|*.TXT|HTML files (*.HTM)|*.HTM|All Files (*.*)|*.*|",
                   {"Text files (*.TXT)", "HTML files (*.HTM)", "All Files (*.*)"},
                   3,
                   {kTextFiles,
                    kWebPages,
                    {"a.txt", "B.TXT", "c.Txt", "d.htm", "E.HTM", "f.Htm", "g.html", "mbox",
                     "notes.text", "README"}}},
        FilterCase{"text (*.txt)|*.txt", {"text (*.txt)"}, 1, {kTextFiles}},
        FilterCase{"HTML (*.htm)|*.htm", {"HTML (*.htm)"}, 1, {kWebPages}}));

// A command may hold the wait state while it asks; over the dialog the cursor is
// the normal one all the same, and the busy one is back once it is closed.
TEST(DialogCursor, NormalWhileTheUserChoosesBusyAgainAfter) {
  QTemporaryDir folder;
  QtDialogs dialogs(QStringLiteral("Tamberlin"));
  const FileDialogSetup setup{"Select Files", "", folder.path(), ".txt", "text (*.txt)|*.txt", 1};
  const std::vector<std::pair<const char*, std::function<void()>>> asks = {
      {"openFiles", [&] { dialogs.openFiles(nullptr, setup); }},
      {"saveFile", [&] { dialogs.saveFile(nullptr, setup); }},
      {"message", [&] { dialogs.message(nullptr, "Entry was invalid"); }},
      {"confirm", [&] { dialogs.confirm(nullptr, "Remove Selected Items"); }},
      {"inputBox", [&] { dialogs.inputBox(nullptr, "Tamberlin", "Add to list", ""); }},
      {"errorReport", [&] { dialogs.errorReport(nullptr, "Stream write error."); }},
  };
  for (const auto& [name, ask] : asks) {
    QApplication::setOverrideCursor(Qt::BusyCursor);
    std::optional<Qt::CursorShape> whileAsking;
    ModalScript script({[&](QWidget* modal) {
      whileAsking = QApplication::overrideCursor()->shape();
      qobject_cast<QDialog*>(modal)->reject();
    }});
    ask();
    EXPECT_EQ(whileAsking, Qt::ArrowCursor) << name;
    ASSERT_NE(QApplication::overrideCursor(), nullptr) << name;
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor) << name;
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << name;
  }
  // Outside a wait state the cursor is left alone.
  bool overridden = true;
  ModalScript script({[&](QWidget* modal) {
    overridden = QApplication::overrideCursor() != nullptr;
    qobject_cast<QDialog*>(modal)->reject();
  }});
  dialogs.openFiles(nullptr, setup);
  EXPECT_FALSE(overridden);
}

}  // namespace
}  // namespace tamberlin::platform
