// The address forms preference in the window: chosen in the preferences dialog,
// stored as "Address Forms", in force from the next scan for the files and the
// list's duplicate rule alike, and followed by Add Address, Find, Copy and the
// web page.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <string>
#include <vector>

#include "ui/dialogs/preferences_dialog.h"
#include "ui/widgets/radio_group.h"
#include "window_fixture.h"

namespace tamberlin::ui {
namespace {

using Entries = std::vector<std::string>;

// A page as written today: https with a query, an address in brackets, one in
// single quotes, one in curly quotes, a mail address, and one classic link.
const std::string kTodaysPage =
    "<p>See (https://A.Example/Guide?topic=Forms&amp;lang=en) or 'http://b.example/Notes'.\n"
    "\xE2\x80\x9Chttps://c.example/Path\xE2\x80\x9D, mailto:who@d.example and\n"
    "<a href=\"http://e.example/Index.html\">the index</a>, HTTPS://c.example/path too.</p>\n";

const Entries kClassicFinds = {"http://e.example/index.html"};
// In the locale's order; case variants, which it ranks equal, by their bytes.
const Entries kModernFinds = {"http://b.example/Notes",
                              "http://e.example/Index.html",
                              "https://a.example/Guide?topic=Forms&lang=en",
                              "https://c.example/Path",
                              "https://c.example/path",
                              "mailto:who@d.example"};

// Picks an item of the address forms group and closes the dialog.
void chooseForms(WindowFixture& window, int item) {
  window.runPreferences([item](PreferencesDialog& dialog) {
    childNamed<RadioGroup>(dialog, "formsChoice").item(item)->click();
    childNamed<QPushButton>(dialog, "closeButton").click();
  });
}

int formsShown(WindowFixture& window) {
  int shown = -2;
  window.runPreferences([&shown](PreferencesDialog& dialog) {
    shown = childNamed<RadioGroup>(dialog, "formsChoice").itemIndex();
  });
  return shown;
}

void scanPage(WindowFixture& window, const QString& name) {
  window.add({window.file(name, kTodaysPage)});
  window.scan();
}

TEST(AddressForms, ModernChosenInPreferencesTakesEffectAtTheNextScan) {
  WindowFixture window;
  window.open();
  scanPage(window, "first.html");
  EXPECT_EQ(window.addresses(), kClassicFinds);

  chooseForms(window, 1);
  EXPECT_EQ(window.store.text("Address Forms"), "1");
  EXPECT_EQ(formsShown(window), 1);
  EXPECT_EQ(window.addresses(), kClassicFinds);  // nothing changes before the scan

  scanPage(window, "second.html");
  // The classic entry found before stays beside the modern one it differs
  // from by case: under the modern forms they are two entries.
  Entries expected = kModernFinds;
  expected.insert(expected.begin() + 2, "http://e.example/index.html");
  EXPECT_EQ(window.addresses(), expected);
  EXPECT_EQ(window.shownEntries(), static_cast<int>(expected.size()));
}

TEST(AddressForms, BackToClassicFoldsCaseVariantsAndScansByTheClassicRule) {
  WindowFixture window;
  window.store.set("Address Forms", "1");
  window.open();
  EXPECT_EQ(formsShown(window), 1);
  scanPage(window, "today.html");
  EXPECT_EQ(window.addresses(), kModernFinds);

  chooseForms(window, 0);
  EXPECT_EQ(window.store.text("Address Forms"), "0");
  window.add({window.file("empty.txt", "")});
  window.scan();
  // One of each case family is kept; which one is the list's business.
  EXPECT_EQ(window.addresses().size(), kModernFinds.size() - 1);
  EXPECT_GE(window.addressModel().indexOf("HTTPS://C.EXAMPLE/PATH"), 0);
}

TEST(AddressForms, AStoreWithoutTheValueIsClassicAndClosingUnchangedAddsNone) {
  WindowFixture window;
  window.open();
  EXPECT_EQ(formsShown(window), 0);
  window.runPreferences(
      [](PreferencesDialog& dialog) { childNamed<QPushButton>(dialog, "closeButton").click(); });
  EXPECT_EQ(window.store.text("Address Forms"), "<missing>");
}

struct TypedCase {
  const char* typed;
  const char* entry;  // nullptr: "Entry was invalid"
};

TEST(AddressForms, AddAddressUnderModernTakesWhatTheRuleHarvestsWhole) {
  const TypedCase cases[] = {
      {"HTTPS://A.Example/Path?q=1", "https://a.example/Path?q=1"},
      {"https://a.example/path?q=1", "https://a.example/path?q=1"},
      {"http://en.example.org/wiki/Thing_(band)", "http://en.example.org/wiki/Thing_(band)"},
      {"mailto:who@example.org", "mailto:who@example.org"},
      {"https://b\xC3\xBC"
       "cher.example/",
       "https://b\xC3\xBC"
       "cher.example/"},
      {"(https://a.example/x)", nullptr},
      {"https://a.example/x.", nullptr},
      {"https://a.example/x y", nullptr},
      {"http:no-slashes", nullptr},
  };
  WindowFixture window;
  window.store.set("Address Forms", "1");
  window.open();
  Entries added;
  for (const TypedCase& c : cases) {
    window.dialogs.calls.clear();
    window.dialogs.inputAnswers = {QString::fromUtf8(c.typed)};
    window.trigger("addAddress");
    if (c.entry == nullptr) {
      EXPECT_EQ(window.dialogs.textsOf("message"), std::vector<QString>{"Entry was invalid"})
          << c.typed;
      continue;
    }
    EXPECT_TRUE(window.dialogs.textsOf("message").empty()) << c.typed;
    EXPECT_GE(window.addressModel().indexOf(c.entry), 0) << c.typed;
    added.push_back(c.entry);
  }
  EXPECT_EQ(window.addresses().size(), added.size());
  // The same address again is not a second entry.
  window.dialogs.inputAnswers = {QStringLiteral("https://A.EXAMPLE/Path?q=1")};
  window.trigger("addAddress");
  EXPECT_EQ(window.addresses().size(), added.size());
  EXPECT_TRUE(window.settled());
}

TEST(AddressForms, FindCopyAndTheWebPageWorkOnUtf8Entries) {
  WindowFixture window;
  window.store.set("Address Forms", "1");
  window.open();
  const std::string accented =
      "https://b\xC3\xBC"
      "cher.example/\xC3\xA9t\xC3\xA9?a=1&b=2";
  window.fill({accented, "https://plain.example/"});
  // Shown as the characters they are, not as their bytes one by one.
  EXPECT_EQ(window.addressModel().displayText(window.addressModel().text(0)),
            QString::fromUtf8(accented));

  window.dialogs.inputAnswers = {QString::fromUtf8("\xC3\xA9t\xC3\xA9")};
  window.trigger("selectContaining");
  EXPECT_EQ(window.selectedIndices(), std::vector<int>{0});

  window.trigger("copySelection");
  ASSERT_EQ(window.clipboard.texts.size(), 1u);
  EXPECT_EQ(window.clipboard.texts[0], accented + "\r\n");

  const QString path = window.startDir.filePath("today.htm");
  window.dialogs.saveAnswers = {path};
  window.trigger("saveSelectionAsWebPage");
  QFile page(path);
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const std::string written = page.readAll().toStdString();
  EXPECT_NE(written.find("charset=utf-8"), std::string::npos);
  const std::string escaped =
      "https://b\xC3\xBC"
      "cher.example/\xC3\xA9t\xC3\xA9?a=1&amp;b=2";
  EXPECT_NE(written.find("<a href=\"" + escaped + "\">" + escaped + "</a>"), std::string::npos);
}

}  // namespace
}  // namespace tamberlin::ui
