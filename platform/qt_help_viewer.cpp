/*
 * Shows the help in a single text browser window, made on the first request and reused by later
 * ones. showContents and showTopic choose an anchor and hand over to show, which makes the window
 * if needed, has locate turn the file name into a path, loads the file at that anchor and brings
 * the window to the front. Closing the window hides it, so the destructor is what deletes it.
 */
#include "platform/qt_help_viewer.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <utility>

namespace tamberlin::platform {
namespace {

const char* const kWindowTitle = "Tamberlin Help";
const char* const kContentsAnchor = "contents";
const char* const kTopicAnchorPrefix = "topic";
const char* const kNotFound = "The help file %1 cannot be found.";
constexpr QSize kWindowSize(640, 520);

}  // namespace

QtHelpViewer::QtHelpViewer(QStringList fallbackFolders)
    : fallbackFolders_(std::move(fallbackFolders)) {}

// The QPointer is null before the first request and once the window is gone, and deleting null
// does nothing.
QtHelpViewer::~QtHelpViewer() { delete window_; }

QTextBrowser* QtHelpViewer::window() const { return window_; }

QString QtHelpViewer::locate(const QString& fileName) const {
  // An absolute name ignores the folder given with it, here and in the loop below.
  const QFileInfo named(QDir::current(), fileName);
  if (named.isFile()) return named.absoluteFilePath();
  for (const QString& folder : fallbackFolders_) {
    const QFileInfo fallback(QDir(folder), fileName);
    if (fallback.isFile()) return fallback.absoluteFilePath();
  }
  return {};
}

void QtHelpViewer::showContents(const QString& fileName) {
  show(fileName, QString::fromLatin1(kContentsAnchor));
}

void QtHelpViewer::showTopic(const QString& fileName, int context) {
  // Context 12 asks for the anchor "topic12".
  show(fileName, QString::fromLatin1(kTopicAnchorPrefix) + QString::number(context));
}

void QtHelpViewer::quit(const QString&) {
  if (window_) window_->close();
}

void QtHelpViewer::show(const QString& fileName, const QString& anchor) {
  if (!window_) {
    window_ = new QTextBrowser;
    window_->setObjectName(QStringLiteral("HelpViewer"));
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    window_->setWindowTitle(QString::fromLatin1(kWindowTitle));
    window_->setOpenExternalLinks(true);
    window_->resize(kWindowSize);
  }
  const QString path = locate(fileName);
  if (path.isEmpty()) {
    // Drops the earlier file as the source before its text gives way to the message.
    window_->setSource(QUrl());
    window_->setPlainText(QString::fromLatin1(kNotFound).arg(fileName));
  } else {
    QUrl url = QUrl::fromLocalFile(path);
    url.setFragment(anchor);
    // The name does not end in .html, so say what the file holds.
    window_->setSource(url, QTextDocument::HtmlResource);
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
}

}  // namespace tamberlin::platform
