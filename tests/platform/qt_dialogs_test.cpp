// The save dialog as the program shows it (Qt's own dialog, not a native one),
// answered step by step from inside its event loops.
#include "platform/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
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

TEST(NameFilters, PairsOfDescriptionAndPatternBecomeQtFilters) {
  EXPECT_EQ(qtNameFilters("Text files (*.TXT)|*.TXT|HTML files (*.HTM)|*.HTM|All Files (*.*)|*.*|"),
            QStringList({"Text files (*.TXT) (*.TXT)", "HTML files (*.HTM) (*.HTM)",
                         "All Files (*.*) (*.*)"}));
  EXPECT_EQ(qtNameFilters("text (*.txt)|*.txt"), QStringList({"text (*.txt) (*.txt)"}));
  EXPECT_EQ(qtNameFilters("Pictures|*.png;*.jpg|"), QStringList({"Pictures (*.png *.jpg)"}));
  EXPECT_TRUE(qtNameFilters("").isEmpty());
}

}  // namespace
}  // namespace tamberlin::platform
