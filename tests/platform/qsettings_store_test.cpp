/*
 * Drives Preferences through a QSettingsStore rooted in a temporary folder and checks both the
 * fields in memory and the ini file on disk. Some tests save through the store and inspect the
 * file with QSettings or as raw bytes; others plant a file first and then load it. Failures are
 * compared by their message, which tells apart a section that could not be created, a value that
 * could not be written and a value of the wrong type.
 */
#include "platform/qsettings_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "core/failure.h"
#include "core/preferences.h"

namespace tamberlin::platform {
namespace {

// Keeps listMax last, so a load that stops at it shows as eight new values followed by an old one.
std::vector<std::string> storedFields(const Preferences& pref) {
  return {pref.autosave, pref.columns, pref.openFolder, pref.saveFolder, pref.delimiter,
          pref.maximise, pref.numbers, pref.quoteStyle, pref.listMax};
}

// Only Failure becomes text; another exception escapes and fails the test. "no failure" matches
// none of the expected messages, so an operation that wrongly succeeds shows up as a mismatch.
std::string failureOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "no failure";
}

class QSettingsStoreTest : public ::testing::Test {
 protected:
  QString vendorFolder() const { return root.filePath("Vellmark Software"); }
  QString sectionFile() const { return root.filePath("Vellmark Software/orvel.ini"); }

  // Writes the section file by hand, as a user or another program might leave it.
  void writeSectionFile(const QByteArray& content, const QString& section = "orvel") {
    // A failed ASSERT returns from this helper alone; the calling test carries on without the
    // file.
    ASSERT_TRUE(QDir().mkpath(vendorFolder()));
    QFile file(QDir(vendorFolder()).filePath(section + ".ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The QFile is closed, and its buffer flushed, when the helper returns, so the content is on
    // disk before the store reads it.
    file.write(content);
  }

  // Declaration order counts: the folder must exist before the store is given its path, and the
  // store before the preferences bound to it. Destruction runs the other way round.
  QTemporaryDir root;
  QSettingsStore store{root.path()};
  Preferences pref{store};
};

TEST_F(QSettingsStoreTest, LoadOfEmptyStoreCreatesTheVendorFolderButNotTheSectionFile) {
  // A value set beforehand shows that load replaces a field with empty text when nothing is
  // stored, rather than leaving it as it was.
  pref.columns = "old";
  pref.load();
  EXPECT_EQ(storedFields(pref), std::vector<std::string>(9));
  EXPECT_TRUE(QFileInfo(vendorFolder()).isDir());
  EXPECT_FALSE(QFileInfo::exists(sectionFile()));
}

TEST_F(QSettingsStoreTest, SaveWritesNineTextsUnderTheirNamesThatLoadBack) {
  pref.save();
  QSettings settings(sectionFile(), QSettings::IniFormat);
  QStringList keys = settings.childKeys();
  keys.sort();
  EXPECT_EQ(keys, QStringList({"Autosave", "Columns", "Default Open Dir", "Default Save Dir",
                               "Delimiter", "Listmax", "Maximise", "Numbers", "Textid"}));
  for (const QString& key : keys) {
    // The type is checked too, because toString() also gives an empty string for an invalid value.
    EXPECT_EQ(settings.value(key).typeId(), QMetaType::QString) << key.toStdString();
    EXPECT_EQ(settings.value(key).toString(), QString()) << key.toStdString();
  }
  pref.columns = "old";
  pref.load();
  EXPECT_EQ(storedFields(pref), std::vector<std::string>(9));
}

TEST_F(QSettingsStoreTest, EveryTextRoundTripsByteForByte) {
  // Many of these mean something to the ini format when unescaped: a comma separates list items, a
  // leading @ marks a typed value, a semicolon starts a comment and a backslash starts an escape.
  const std::vector<std::string> texts = {"a, b",
                                          "a,b,c",
                                          "@ByteArray(abc)",
                                          "@Variant(x)",
                                          "@",
                                          "semi;colon",
                                          " padded ",
                                          "say \"hi\"",
                                          "back\\slash",
                                          "line\nbreak\r\ttab",
                                          "key = value",
                                          "[General]",
                                          "#not a comment",
                                          "/home/\xc3\xa9t\xc3\xa9 \xe2\x82\xac",
                                          "C:\\Program Files\\x",
                                          "/home/user/My Documents",
                                          "\x01\x1f"};
  store.openVendorKey("Vellmark Software");
  for (std::size_t i = 0; i < texts.size(); ++i) {
    store.writeValue("Vellmark Software", "orvel", "Value " + std::to_string(i), texts[i]);
  }
  // A second store on the same folder, so nothing held in the first object can supply the answers.
  QSettingsStore reopened(root.path());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const auto value =
        reopened.readValue("Vellmark Software", "orvel", "Value " + std::to_string(i));
    EXPECT_EQ(value.kind, StoredValue::Kind::Text) << texts[i];
    EXPECT_EQ(value.text, texts[i]);
  }
}

TEST_F(QSettingsStoreTest, OnlyTextValuesAreAccepted) {
  struct Case {
    const char* line;
    StoredValue::Kind kind;
    const char* text;
  };
  // Quoting decides between text and list: "1, 2" in quotes is one text, while bare 1, 2 is parsed
  // as a list and is WrongType. A doubled @ is an escape, so @@ByteArray(x) reads as the text
  // @ByteArray(x). @Invalid() counts as Missing, just like an absent key.
  const Case cases[] = {
      {"Listmax=30000", StoredValue::Kind::Text, "30000"},
      {"Listmax=", StoredValue::Kind::Text, ""},
      {"Listmax=\"1, 2\"", StoredValue::Kind::Text, "1, 2"},
      {"Listmax=@@ByteArray(x)", StoredValue::Kind::Text, "@ByteArray(x)"},
      {"Listmax=1, 2", StoredValue::Kind::WrongType, ""},
      {"Listmax=@ByteArray(30000)", StoredValue::Kind::WrongType, ""},
      {"Listmax=@Variant(\\0\\0\\0\\x2\\0\\0u0)", StoredValue::Kind::WrongType, ""},
      {"Listmax=@Rect(0 0 1 1)", StoredValue::Kind::WrongType, ""},
      {"Listmax=@Invalid()", StoredValue::Kind::Missing, ""},
      {"Other=1", StoredValue::Kind::Missing, ""},
  };
  for (const auto& c : cases) {
    // One file per case: QSettings caches what it parsed by file name.
    const std::string section = "case " + std::to_string(&c - cases);
    writeSectionFile(QByteArray("[General]\n") + c.line + "\n", QString::fromStdString(section));
    const StoredValue value = store.readValue("Vellmark Software", section, "Listmax");
    EXPECT_EQ(value.kind, c.kind) << c.line;
    EXPECT_EQ(value.text, c.text) << c.line;
  }
}

TEST_F(QSettingsStoreTest, FoldersAreStoredAsTheUserWritesThem) {
  pref.saveFolder = "/home/\xc3\xa9t\xc3\xa9";
  pref.save();
  QFile file(sectionFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Spaces in the key are written as %20, while the accented letters in the value stay as plain
  // UTF-8 bytes.
  EXPECT_TRUE(file.readAll().contains("Default%20Save%20Dir=/home/\xc3\xa9t\xc3\xa9"));

  writeSectionFile("[General]\nDefault%20Open%20Dir=/tmp/\xc3\xbcber\n", "by hand");
  EXPECT_EQ(store.readValue("Vellmark Software", "by hand", "Default Open Dir").text,
            "/tmp/\xc3\xbcber");
}

TEST_F(QSettingsStoreTest, NonTextListmaxFailsTheLoadAfterTheEightBeforeIt) {
  pref.autosave = "Yes";
  pref.columns = "3";
  pref.openFolder = "/in";
  pref.saveFolder = "/out";
  pref.delimiter = "1";
  pref.maximise = "Yes";
  pref.numbers = "n";
  pref.quoteStyle = "2";
  pref.save();
  {
    // The inner scope destroys this QSettings, which writes its change to the file before the load
    // below.
    QSettings settings(sectionFile(), QSettings::IniFormat);
    // A byte array is stored as @ByteArray(30000), so it is refused although its content would be
    // a valid number.
    settings.setValue("Listmax", QByteArray("30000"));
  }
  Preferences fresh(store);
  // Loading assigns field by field with no rollback: the eight earlier values stay loaded, and the
  // failing one leaves its field untouched.
  fresh.listMax = "kept";
  EXPECT_EQ(failureOf([&] { fresh.load(); }), "Invalid data type for 'Listmax'");
  const std::vector<std::string> expected = {"Yes", "3", "/in", "/out", "1",
                                             "Yes", "n", "2",   "kept"};
  EXPECT_EQ(storedFields(fresh), expected);
}

TEST_F(QSettingsStoreTest, TextIsReadUpToItsFirstNul) {
  {
    QDir().mkpath(vendorFolder());
    QSettings settings(sectionFile(), QSettings::IniFormat);
    // Five characters are stored, but only the two before the NUL are loaded.
    settings.setValue("Numbers", QString("ab") + QChar(0) + QString("cd"));
  }
  pref.load();
  EXPECT_EQ(pref.numbers, "ab");
}

TEST_F(QSettingsStoreTest, EmptyVendorOrProgramNameLeavesTheFolderUntouched) {
  // One name is emptied at a time, so each is shown to be enough to turn save into a silent no-op.
  // A Failure here would escape and fail the test.
  pref.vendor.clear();
  pref.columns = "3";
  pref.save();
  pref.vendor = "Vellmark Software";
  pref.programName.clear();
  pref.save();
  EXPECT_EQ(pref.columns, "3");
  EXPECT_TRUE(QDir(root.path()).isEmpty());
}

TEST_F(QSettingsStoreTest, RegularFileInPlaceOfTheVendorFolderReadsEmptyAndRefusesToSave) {
  // A plain file holding the folder's name keeps the folder from being made. Load treats this as
  // an empty store, while save reports it, naming the section rather than the vendor.
  QFile blocker(vendorFolder());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  pref.columns = "old";
  pref.load();
  EXPECT_EQ(pref.columns, "");
  EXPECT_EQ(failureOf([&] { pref.save(); }), "Failed to create key orvel");
}

TEST_F(QSettingsStoreTest, FolderInPlaceOfTheSectionFileRefusesToSave) {
  ASSERT_TRUE(QDir().mkpath(sectionFile()));
  pref.load();
  EXPECT_EQ(pref.columns, "");
  EXPECT_EQ(failureOf([&] { pref.save(); }), "Failed to create key orvel");
}

TEST_F(QSettingsStoreTest, ReadOnlySectionFileRefusesTheFirstValue) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  // The first save creates the file, so the second gets past creation and fails at Autosave, the
  // first value written.
  pref.save();
  QFile::setPermissions(sectionFile(), QFileDevice::ReadOwner);
  EXPECT_EQ(failureOf([&] { pref.save(); }), "Failed to set data for 'Autosave'");
}

TEST_F(QSettingsStoreTest, UnreadableSectionFileReadsEmptyAndRefusesToSave) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  writeSectionFile("[General]\nColumns=3\n");
  // An empty permission set denies reading as well as writing, so the stored Columns=3 loads as
  // empty text.
  QFile::setPermissions(sectionFile(), QFileDevice::Permissions());
  pref.load();
  EXPECT_EQ(pref.columns, "");
  EXPECT_EQ(failureOf([&] { pref.save(); }), "Failed to set data for 'Autosave'");
  QFile::setPermissions(sectionFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(QSettingsStoreTest, ReadOnlyVendorFolderCannotTakeTheSectionFile) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  ASSERT_TRUE(QDir().mkpath(vendorFolder()));
  // The folder can be entered and listed but takes no new file. With no section file there yet,
  // the failure comes at creation, not at the first value.
  QFile::setPermissions(vendorFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(failureOf([&] { pref.save(); }), "Failed to create key orvel");
  QFile::setPermissions(vendorFolder(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
}  // namespace tamberlin::platform
