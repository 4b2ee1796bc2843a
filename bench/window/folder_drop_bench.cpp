// How long the window goes without handling its events while a dropped folder of
// 100,000 files is walked and listed: a timer meant to fire every 5 ms records the
// gaps between its firings from the drop to the last entry queued; also the
// whole time and how often the count found was shown.
//   folder_drop_bench [FOLDER [FILES]]   (default bench/corpus/folder-100k, made
//                                         here with FILES empty files when missing)
// Runs under the offscreen platform; nothing touches the user's settings.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/preferences.h"
#include "platform/qsettings_store.h"
#include "quiet_window_deps.h"
#include "tick_recorder.h"
#include "ui/dialogs/progress_window.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/wide_list_view.h"

namespace {
namespace fs = std::filesystem;
using namespace tamberlin;

constexpr int kTimerMs = 5;
constexpr long long kStallNs = 100'000'000;
constexpr int kPerFolder = 1000;

// FILES empty files, a thousand to a folder, made once and kept.
bool ensureFolder(const fs::path& folder, int files) {
  if (fs::exists(folder)) return true;
  std::printf("making %d files below %s\n", files, folder.c_str());
  const fs::path building = folder.string() + ".new";
  fs::remove_all(building);
  for (int i = 0; i < files; ++i) {
    const fs::path sub = building / std::to_string(i / kPerFolder);
    if (i % kPerFolder == 0) fs::create_directories(sub);
    std::ofstream(sub / ("page-" + std::to_string(i) + ".html"));
  }
  fs::rename(building, folder);
  return true;
}

// Counts the texts the progress message showed as they were painted.
class ShownCounts : public QObject {
 public:
  explicit ShownCounts(QLabel& label) : label_(label) { label.installEventFilter(this); }
  int countsShown = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &label_ && event->type() == QEvent::Paint && label_.text() != last_) {
      last_ = label_.text();
      if (last_.startsWith(QStringLiteral("Finding Files"))) ++countsShown;
    }
    return false;
  }

 private:
  QLabel& label_;
  QString last_;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::path("bench/corpus/folder-100k");
  const int files = argc > 2 ? std::stoi(argv[2]) : 100000;
  if (!ensureFolder(folder, files)) return 1;

  QTemporaryDir config;
  QTemporaryDir work;
  platform::QSettingsStore store(config.path());
  bench::QuietWindowParts parts;
  ui::MainWindow form(parts.depsOver(store, work.path()));
  form.show();
  auto* list = form.findChild<ui::WideListView*>(QStringLiteral("fileScanList"));
  auto* toolbar = form.findChild<QWidget*>(QStringLiteral("toolbar"));
  auto* progress = form.findChild<ui::ProgressWindow*>(QStringLiteral("progressWindow"));
  ShownCounts shown(*progress->findChild<QLabel*>(QStringLiteral("message")));

  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QFile::decodeName(fs::absolute(folder).c_str()))});
  QElapsedTimer clock;
  bench::TickRecorder recorder(clock, kTimerMs);
  recorder.start();
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &enter);
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &drop);
  if (!drop.isAccepted()) {
    std::fprintf(stderr, "the window refused the drop of %s\n", folder.c_str());
    return 1;
  }
  while (list->count() == 0 || !toolbar->isEnabled() || progress->isVisible()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, kTimerMs);
  }
  const long long end = recorder.stop();

  const bench::Stalls stalls = bench::stallsOf(recorder.ticks(), kStallNs);
  std::printf(
      "folder of %d files dropped: listed in %.1f ms | longest stall %.1f ms (%d over 100 ms) | "
      "count shown %d times | entries %d\n",
      files, bench::ms(end), bench::ms(stalls.longest), stalls.over, shown.countsShown,
      list->count());
  return list->count() == files ? 0 : 1;
}
