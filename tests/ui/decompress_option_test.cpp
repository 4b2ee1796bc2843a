// Looking inside compressed files and archives: the check box on "Other
// Options", its stored value, the next scan it changes, and the notes about
// damaged data told once after the run.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include "../core/archive_fixtures.h"
#include "window_fixture.h"

namespace tamberlin::ui {
namespace {

constexpr const char* kInside = "see http://inside.example/page here\n";

QCheckBox& decompressBox(PreferencesDialog& dialog) {
  return childNamed<QCheckBox>(dialog, "decompress");
}

// Ticks or unticks the box and closes the dialog.
void setDecompress(WindowFixture& window, bool ticked) {
  window.runPreferences([&](PreferencesDialog& dialog) {
    decompressBox(dialog).setChecked(ticked);
    childNamed<QPushButton>(dialog, "closeButton").click();
  });
}

// Asks the record of writes and not the current value, so the absent case proves that closing the
// dialog wrote nothing at all.
bool decompressWritten(const WindowFixture& window) {
  for (const auto& [name, text] : window.store.writes) {
    if (name == "Decompress") return true;
  }
  return false;
}

TEST(DecompressOption, StandsUnderAutosaveInScanOptions) {
  WindowFixture window;
  window.open();
  window.runPreferences([](PreferencesDialog& dialog) {
    QCheckBox& box = decompressBox(dialog);
    EXPECT_EQ(box.text(), "Look inside compressed files and archives");
    auto* group = qobject_cast<QGroupBox*>(box.parentWidget());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "Scan Options");
    // Layout work may still be posted as events; the positions are read after it has run.
    QCoreApplication::processEvents();
    // Same left edge as the autosave box and 18 pixels lower: 50 - 32.
    EXPECT_EQ(box.pos(), QPoint(52, 50));
    const QCheckBox& autosave = childNamed<QCheckBox>(dialog, "autosaveOverflow");
    EXPECT_EQ(autosave.pos(), QPoint(52, 32));
    EXPECT_EQ(box.geometry().right(), autosave.geometry().right());
    EXPECT_LE(box.geometry().bottom(), group->height() - 3) << "inside the frame";
  });
}

// Only "1" ticks the box; unticked, an absent value stays absent and any other
// is stored back as "0".
TEST(DecompressOption, StoredAsOneOrZeroAndAbsentMeansOff) {
  struct Case {
    std::optional<std::string> stored;
    bool ticked;
    bool tick;
    std::string written;  // "<missing>" when never written
  };
  const std::vector<Case> cases = {
      {std::nullopt, false, false, "<missing>"},
      {std::nullopt, false, true, "1"},
      {"1", true, false, "0"},
      {"1", true, true, "1"},
      {"0", false, false, "0"},
      {"yes", false, false, "0"},
  };
  for (const Case& c : cases) {
    // A fresh window for each case, so no stored value or recorded write carries over from the one
    // before.
    WindowFixture window;
    if (c.stored) window.store.set("Decompress", *c.stored);
    window.open();
    window.runPreferences([&](PreferencesDialog& dialog) {
      EXPECT_EQ(decompressBox(dialog).isChecked(), c.ticked) << c.stored.value_or("absent");
      decompressBox(dialog).setChecked(c.tick);
      childNamed<QPushButton>(dialog, "closeButton").click();
    });
    // The store's text() gives "<missing>" for an absent name, so one comparison covers both
    // outcomes.
    EXPECT_EQ(window.store.text("Decompress"), c.written) << c.stored.value_or("absent");
    EXPECT_EQ(decompressWritten(window), c.written != "<missing>");
  }
}

TEST(DecompressOption, CancelLeavesItAsItWas) {
  WindowFixture window;
  window.open();
  // The box is ticked but closeButton is never clicked, so the tick stays in the dialog.
  window.runPreferences([](PreferencesDialog& dialog) { decompressBox(dialog).setChecked(true); });
  EXPECT_EQ(window.store.text("Decompress"), "<missing>");
}

TEST(DecompressOption, AppliesToTheNextScan) {
  WindowFixture window;
  window.open();
  const QString gz = window.file("page.html.gz", testing::compressed(kInside, "gzip"));
  window.add({gz});
  window.scan();
  EXPECT_TRUE(window.addresses().empty());

  setDecompress(window, true);
  window.add({gz});
  window.scan();
  EXPECT_EQ(window.addresses(), std::vector<std::string>{"http://inside.example/page"});
  EXPECT_EQ(window.fileScanEntries(), QStringList({gz + " + Plus  - Scan Completed"}));

  setDecompress(window, false);
  // Without this the address found by the second scan would still be listed and hide what the
  // third one did.
  window.addressModel().clear();
  window.add({gz});
  window.scan();
  EXPECT_TRUE(window.addresses().empty());
  EXPECT_TRUE(window.dialogs.callsOf("message").empty());
}

// Damaged data does not stop the run: every file is scanned, its entry ends as
// completed, and one message after the run names the first few and counts the rest.
TEST(DecompressOption, NotesOnDamagedFilesAreToldOnceAfterTheRun) {
  WindowFixture window;
  window.store.set("Decompress", "1");
  window.open();
  std::string text = kInside;
  // The address stands first and the varied filler makes the data long, so a cut near the end
  // still leaves the address readable. The largest product, 19999 * 7919 = 158372081, fits an int.
  for (int i = 0; i < 20000; ++i) text += "filler line " + std::to_string(i * 7919) + "\n";
  const std::string whole = testing::compressed(text, "gzip");
  QStringList broken;
  for (int i = 0; i < 12; ++i) {
    broken << window.file(QStringLiteral("broken-%1.gz").arg(i, 2, 10, QLatin1Char('0')),
                          whole.substr(0, whole.size() * 3 / 4));
  }
  window.add(broken);
  window.scan();

  EXPECT_EQ(window.fileScanEntries().filter(" - Scan Completed").size(), 12);
  // All twelve files hold the same address, and the list keeps it once.
  EXPECT_EQ(window.addresses(), std::vector<std::string>{"http://inside.example/page"});
  const std::vector<QString> messages = window.dialogs.textsOf("message");
  ASSERT_EQ(messages.size(), 1U);
  const QStringList lines = messages[0].split('\n');
  // A heading, ten named files and the closing count: 1 + 10 + 1 lines, with 12 - 10 = 2 files
  // left to count. File i is therefore on line i + 1.
  ASSERT_EQ(lines.size(), 12);
  EXPECT_TRUE(lines[1].startsWith(broken[0] + ": ")) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].contains("truncated gzip input")) << lines[1].toStdString();
  EXPECT_TRUE(lines[10].startsWith(broken[9] + ": "));
  EXPECT_EQ(lines[11], "... and 2 more.");
  EXPECT_FALSE(window.dialogs.waitStateAtCall.back());
  EXPECT_TRUE(window.settled());
}

}  // namespace
}  // namespace tamberlin::ui
