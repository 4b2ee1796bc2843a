// The settings file as the program may find it after a crash, another program or
// a user's editor: garbage, values of the wrong type or absurd size, a place
// that cannot be read or written. Loading never crashes or hangs, start-up still
// decides a usable window, and once saving works the file holds texts again.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "core/failure.h"
#include "core/preferences.h"
#include "core/scan_run.h"
#include "core/startup.h"
#include "platform/qsettings_store.h"

namespace tamberlin::platform {
namespace {

constexpr const char* kVendor = "Vellmark Software";
constexpr const char* kSection = "orvel";

std::string failureOf(Preferences& pref, void (Preferences::*operation)()) {
  try {
    (pref.*operation)();
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "";
}

// What the main window's start-up does with the store: load (a value of the
// wrong type stops the load, start-up goes on), fill in defaults, save back.
StartupDecisions startUp(Preferences& pref, std::string& failure) {
  failure = failureOf(pref, &Preferences::load);
  const StartupDecisions decisions =
      decideStartup(pref, "/start", [](const std::string&) { return true; });
  pref.save();
  return decisions;
}

class SettingsFailureTest : public ::testing::Test {
 public:
  // A configuration root of its own with the store over it.
  struct Files {
    QString sectionFile() const { return store.sectionFile(kVendor, kSection); }
    void writeSectionFile(const QByteArray& content) {
      ASSERT_TRUE(QDir().mkpath(store.vendorFolder(kVendor)));
      QFile file(sectionFile());
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      ASSERT_EQ(file.write(content), content.size());
    }
    // A fresh store reads the file again from disk.
    std::vector<StoredValue::Kind> reloadedKinds() const {
      QSettingsStore fresh(root.path());
      std::vector<StoredValue::Kind> kinds;
      for (const char* name : {"Autosave", "Columns", "Default Open Dir", "Default Save Dir",
                               "Delimiter", "Maximise", "Numbers", "Textid", "Listmax"}) {
        kinds.push_back(fresh.readValue(kVendor, kSection, name).kind);
      }
      return kinds;
    }

    QTemporaryDir root;
    QSettingsStore store{root.path()};
  };

 protected:
  Files files;
  QSettingsStore& store = files.store;
  Preferences pref{files.store};
};

TEST(SettingsFailure, GarbageFilesLoadWithoutCrashingAndAreRepairedBySaving) {
  QRandomGenerator generator(20261215);  // the same garbage every run
  QByteArray random(64 * 1024, '\0');
  for (char& byte : random) byte = static_cast<char>(generator.bounded(256));
  const QByteArray contents[] = {
      random,
      QByteArray("\xff\xfe\x00[Gen\x00eral\n=\n==\nListmax\n\"unterminated\n", 40),
      "[General\nColumns=3\n[orvel]\nListmax=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x10)\n",
      "[General]\nColumns=@Rect(1 2 3 4)\nListmax=@ByteArray(\\xff)\nTextid=a, b, c\n",
      QByteArray(1 << 20, '['),
  };
  for (const QByteArray& content : contents) {
    // A folder of its own each time: Qt caches a settings file by its name.
    SettingsFailureTest::Files files;
    files.writeSectionFile(content);
    Preferences pref(files.store);
    std::string loadFailure;
    const StartupDecisions decisions = startUp(pref, loadFailure);
    EXPECT_TRUE(loadFailure.empty() || loadFailure.starts_with("Invalid data type for '"))
        << loadFailure;
    EXPECT_GE(decisions.columns, 1);
    EXPECT_LE(decisions.columns, 3);
    EXPECT_EQ(files.reloadedKinds(), std::vector<StoredValue::Kind>(9, StoredValue::Kind::Text));
    Preferences again(files.store);
    EXPECT_EQ(failureOf(again, &Preferences::load), "");
    EXPECT_FALSE(again.listMax.empty());
  }
}

TEST_F(SettingsFailureTest, ValuesOfAbsurdSizeAreTextsThatStartUpAndTheScanRunRefuse) {
  const QByteArray huge(1 << 20, '9');
  files.writeSectionFile("[General]\nColumns=" + huge + "\nListmax=" + huge + "\n");
  std::string loadFailure;
  const StartupDecisions decisions = startUp(pref, loadFailure);
  EXPECT_EQ(loadFailure, "");
  EXPECT_EQ(decisions.columns, 2);
  EXPECT_EQ(pref.listMax.size(), static_cast<std::size_t>(huge.size()));
  try {
    parseListmax(pref.listMax);
    ADD_FAILURE() << "an absurd Listmax was taken";
  } catch (const Failure& failure) {
    EXPECT_TRUE(std::string(failure.what()).ends_with("' is not a valid integer value"));
  }
}

// Places no one can write, root included: loading finds nothing, saving names
// the section it cannot create, and nothing is made anywhere.
TEST_F(SettingsFailureTest, StoreThatCannotBeWrittenLoadsEmptyAndSavingFails) {
  QSettingsStore nowhere(QStringLiteral("/proc/tamberlin-settings"));
  Preferences proc(nowhere);
  proc.columns = "3";
  EXPECT_EQ(failureOf(proc, &Preferences::load), "");
  EXPECT_EQ(proc.columns, "");
  EXPECT_EQ(failureOf(proc, &Preferences::save), "Failed to create key orvel");
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/tamberlin-settings")));
}

// Special files in place of the section file are never opened: a pipe would
// block the start-up for good.
TEST_F(SettingsFailureTest, PipeOrDanglingLinkInPlaceOfTheFileReadsEmptyWithoutBlocking) {
  ASSERT_TRUE(QDir().mkpath(store.vendorFolder(kVendor)));
  const QByteArray path = QFile::encodeName(files.sectionFile());
  ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
  pref.columns = "3";
  EXPECT_EQ(failureOf(pref, &Preferences::load), "");
  EXPECT_EQ(pref.columns, "");
  EXPECT_EQ(failureOf(pref, &Preferences::save), "Failed to create key orvel");

  ASSERT_TRUE(QFile::remove(files.sectionFile()));
  ASSERT_TRUE(QFile::link(files.root.filePath("gone.ini"), files.sectionFile()));
  pref.columns = "3";
  EXPECT_EQ(failureOf(pref, &Preferences::load), "");
  EXPECT_EQ(pref.columns, "");
}

}  // namespace
}  // namespace tamberlin::platform
