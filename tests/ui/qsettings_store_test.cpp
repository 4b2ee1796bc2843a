/*
 * Runs a settings store against real INI files in a temporary folder, both directly through its
 * read and write calls and through a preferences object that loads and saves nine text fields. The
 * fixture gives each test its own folder, store and preferences, so no file carries over. A test
 * puts a file in place with Save, a separate QSettings or raw bytes, then reads it back and
 * compares texts, value kinds or failure messages. The later tests put obstacles in the path:
 * loading then leaves the fields empty, while saving throws.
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

namespace tamberlin {
namespace {

// Listmax comes last, so after a load that fails on it the vector reads as eight loaded texts
// followed by the one left alone.
std::vector<std::string> storedFields(const TVellmarkPrefDunmoor& pref) {
  return {pref.Autosave, pref.Columns, pref.Openfrom, pref.Saveto, pref.Delimiter,
          pref.Maximise, pref.Numbers, pref.Textid,   pref.Listmax};
}

// Turns a thrown Failure into its message, so one comparison checks both that the operation failed
// and why. Other exception types pass through and fail the test.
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
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(QDir().mkpath(vendorFolder()));
    QFile file(QDir(vendorFolder()).filePath(section + ".ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is flushed and closed as it goes out of scope, so the bytes are on disk before the
    // caller reads them.
    file.write(content);
  }

  // The order of these three members matters: the store is built from the folder's path and the
  // preferences from the store, and they are destroyed in reverse.
  QTemporaryDir root;
  QSettingsStore store{root.path()};
  TVellmarkPrefDunmoor pref{store};
};

TEST_F(QSettingsStoreTest, LoadOfEmptyStoreCreatesTheVendorFolderButNotTheSectionFile) {
  // A leftover text shows that loading from an empty store overwrites fields with empty text
  // instead of skipping them.
  pref.Columns = "old";
  pref.Load();
  EXPECT_EQ(storedFields(pref), std::vector<std::string>(9));
  EXPECT_TRUE(QFileInfo(vendorFolder()).isDir());
  EXPECT_FALSE(QFileInfo::exists(sectionFile()));
}

TEST_F(QSettingsStoreTest, SaveWritesNineTextsUnderTheirNamesThatLoadBack) {
  // All nine fields are still empty here, so this also checks that an empty text is written as a
  // key of its own.
  pref.Save();
  QSettings settings(sectionFile(), QSettings::IniFormat);
  QStringList keys = settings.childKeys();
  keys.sort();
  EXPECT_EQ(keys, QStringList({"Autosave", "Columns", "Default Open Dir", "Default Save Dir",
                               "Delimiter", "Listmax", "Maximise", "Numbers", "Textid"}));
  for (const QString& key : keys) {
    // The type is checked too, because an invalid value would also convert to an empty string.
    EXPECT_EQ(settings.value(key).typeId(), QMetaType::QString) << key.toStdString();
    EXPECT_EQ(settings.value(key).toString(), QString()) << key.toStdString();
  }
  pref.Columns = "old";
  pref.Load();
  EXPECT_EQ(storedFields(pref), std::vector<std::string>(9));
}

TEST_F(QSettingsStoreTest, EveryTextRoundTripsByteForByte) {
  // Each text holds something that INI syntax or QSettings could take for its own: commas make
  // lists, a leading @ marks a typed value, and quotes, backslashes, semicolons, outer spaces and
  // control characters need escaping. The accented path is UTF-8 and has to come back as the same
  // bytes.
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
  // No Load or Save runs in this test, so it opens the vendor key itself before the first write.
  store.openVendorKey("Vellmark Software");
  for (std::size_t i = 0; i < texts.size(); ++i) {
    store.writeValue("Vellmark Software", "orvel", "Value " + std::to_string(i), texts[i]);
  }
  // Reading through a second store shows that nothing kept in the first store object is needed.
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
  // An unquoted comma makes QSettings return a list, hence WrongType, while the quoted "1, 2"
  // stays one text. A doubled @ stands for a literal one, so "@@ByteArray(x)" is text but
  // "@ByteArray(30000)" is a byte array. "@Invalid()" yields an invalid value and counts as
  // Missing, just like an absent key.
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
  pref.Saveto = "/home/\xc3\xa9t\xc3\xa9";
  pref.Save();
  QFile file(sectionFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Only the key is percent-encoded, its spaces becoming %20; the value keeps its accented letters
  // as plain UTF-8.
  EXPECT_TRUE(file.readAll().contains("Default%20Save%20Dir=/home/\xc3\xa9t\xc3\xa9"));

  writeSectionFile("[General]\nDefault%20Open%20Dir=/tmp/\xc3\xbcber\n", "by hand");
  EXPECT_EQ(store.readValue("Vellmark Software", "by hand", "Default Open Dir").text,
            "/tmp/\xc3\xbcber");
}

TEST_F(QSettingsStoreTest, NonTextListmaxFailsTheLoadAfterTheEightBeforeIt) {
  pref.Autosave = "Yes";
  pref.Columns = "3";
  pref.Openfrom = "/in";
  pref.Saveto = "/out";
  pref.Delimiter = "1";
  pref.Maximise = "Yes";
  pref.Numbers = "n";
  pref.Textid = "2";
  pref.Save();
  {
    // Destroying this object at the end of the scope writes the change to disk before the load
    // below. A QByteArray is stored as a typed value, not as text.
    QSettings settings(sectionFile(), QSettings::IniFormat);
    settings.setValue("Listmax", QByteArray("30000"));
  }
  TVellmarkPrefDunmoor fresh(store);
  fresh.Listmax = "kept";
  // Fields are assigned one at a time and not rolled back: the eight before Listmax hold their
  // loaded texts when the exception leaves Load, and Listmax keeps "kept".
  EXPECT_EQ(failureOf([&] { fresh.Load(); }), "Invalid data type for 'Listmax'");
  const std::vector<std::string> expected = {"Yes", "3", "/in", "/out", "1",
                                             "Yes", "n", "2",   "kept"};
  EXPECT_EQ(storedFields(fresh), expected);
}

TEST_F(QSettingsStoreTest, TextIsReadUpToItsFirstNul) {
  {
    QDir().mkpath(vendorFolder());
    QSettings settings(sectionFile(), QSettings::IniFormat);
    // The stored string has five characters, and the load stops at the third, giving "ab".
    settings.setValue("Numbers", QString("ab") + QChar(0) + QString("cd"));
  }
  pref.Load();
  EXPECT_EQ(pref.Numbers, "ab");
}

TEST_F(QSettingsStoreTest, EmptyVendorOrProgramNameLeavesTheFolderUntouched) {
  pref.Vendor.clear();
  pref.Columns = "3";
  // Saving without a vendor name does nothing and raises nothing; an exception here would fail the
  // test.
  pref.Save();
  pref.Vendor = "Vellmark Software";
  pref.Program_name.clear();
  pref.Save();
  EXPECT_EQ(pref.Columns, "3");
  EXPECT_TRUE(QDir(root.path()).isEmpty());
}

TEST_F(QSettingsStoreTest, RegularFileInPlaceOfTheVendorFolderReadsEmptyAndRefusesToSave) {
  QFile blocker(vendorFolder());
  // Opening for writing creates an empty file under the folder's name, so the folder cannot be
  // made.
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  pref.Columns = "old";
  pref.Load();
  EXPECT_EQ(pref.Columns, "");
  EXPECT_EQ(failureOf([&] { pref.Save(); }), "Failed to create key orvel");
}

TEST_F(QSettingsStoreTest, FolderInPlaceOfTheSectionFileRefusesToSave) {
  // Creates a directory named like the INI file, along with the vendor folder above it.
  ASSERT_TRUE(QDir().mkpath(sectionFile()));
  pref.Load();
  EXPECT_EQ(pref.Columns, "");
  EXPECT_EQ(failureOf([&] { pref.Save(); }), "Failed to create key orvel");
}

TEST_F(QSettingsStoreTest, ReadOnlySectionFileRefusesTheFirstValue) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  // The first save creates the file while it is still writable. The second finds it there, so the
  // failure comes from writing the first field and not from creating the key.
  pref.Save();
  QFile::setPermissions(sectionFile(), QFileDevice::ReadOwner);
  EXPECT_EQ(failureOf([&] { pref.Save(); }), "Failed to set data for 'Autosave'");
}

TEST_F(QSettingsStoreTest, UnreadableSectionFileReadsEmptyAndRefusesToSave) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  writeSectionFile("[General]\nColumns=3\n");
  // An empty permission set takes away reading as well as writing, so the stored 3 cannot be seen.
  QFile::setPermissions(sectionFile(), QFileDevice::Permissions());
  pref.Load();
  EXPECT_EQ(pref.Columns, "");
  EXPECT_EQ(failureOf([&] { pref.Save(); }), "Failed to set data for 'Autosave'");
  QFile::setPermissions(sectionFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(QSettingsStoreTest, ReadOnlyVendorFolderCannotTakeTheSectionFile) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  ASSERT_TRUE(QDir().mkpath(vendorFolder()));
  // Without write permission on the folder no new file can be created in it, so the save fails at
  // the key, before any field.
  QFile::setPermissions(vendorFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(failureOf([&] { pref.Save(); }), "Failed to create key orvel");
  // Write permission comes back before the temporary folder is removed, since deleting a folder's
  // entries requires it.
  QFile::setPermissions(vendorFolder(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
}  // namespace tamberlin
