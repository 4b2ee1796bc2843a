#pragma once
// What a benchmark hands the main window besides its settings: dialogs that
// cancel every question (errors printed), no clipboard, no help, and the gaps
// between the ticks of a timer meant to fire every few milliseconds.
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/collation.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/help_viewer.h"
#include "ui/main_window/main_window.h"

namespace tamberlin::bench {

class CancellingDialogs : public platform::Dialogs {
 public:
  bool confirm(QWidget*, const QString&) override { return false; }
  void errorReport(QWidget*, const QString& text) override {
    std::fprintf(stderr, "error report: %s\n", qPrintable(text));
  }
  void message(QWidget*, const QString&) override {}
  std::optional<QString> inputBox(QWidget*, const QString&, const QString&,
                                  const QString&) override {
    return std::nullopt;
  }
  std::optional<QStringList> openFiles(QWidget*, const platform::FileDialogSetup&) override {
    return std::nullopt;
  }
  std::optional<QString> saveFile(QWidget*, const platform::FileDialogSetup&) override {
    return std::nullopt;
  }
};

class NoClipboard : public platform::Clipboard {
 public:
  void setText(const QString&) override {}
};

class NoHelp : public platform::HelpViewer {
 public:
  void showContents(const QString&) override {}
  void showTopic(const QString&, int) override {}
  void quit(const QString&) override {}
};

// All a window needs besides its settings and start folder, for the process's
// locale under either address forms.
struct QuietWindowParts {
  CancellingDialogs dialogs;
  NoClipboard clipboard;
  NoHelp help;
  const Collation collation{""};
  const Collation modern{"", AddressForms::Modern};

  ui::MainWindowDeps depsOver(SettingsStore& store, const QString& startFolder) {
    return {store, dialogs, clipboard, help, collation, modern, startFolder};
  }
};

inline double ms(long long ns) { return static_cast<double>(ns) / 1e6; }

// The longest gap between consecutive instants, and how many gaps exceed `over`.
struct Stalls {
  long long longest = 0;
  int over = 0;
};
inline Stalls stallsOf(const std::vector<long long>& ticks, long long over) {
  Stalls stalls;
  for (std::size_t i = 1; i < ticks.size(); ++i) {
    const long long gap = ticks[i] - ticks[i - 1];
    stalls.longest = std::max(stalls.longest, gap);
    if (gap > over) ++stalls.over;
  }
  return stalls;
}

}  // namespace tamberlin::bench
