// The status refresh: the address list's counts in, the status texts and the
// enabled state of the list commands out.
#include <QAction>
#include <QWidget>

#include "core/status.h"
#include "ui/C_lbtab/TListBoxTabs.h"
#include "ui/main/TForm1.h"
#include "ui/main/TStatusBar.h"

namespace {

// qobject_cast gives null for a null pointer or an unrelated type, so a control that is neither
// action nor widget is passed over without an error.
void setControlEnabled(QObject* control, bool enabled) {
  if (auto* action = qobject_cast<QAction*>(control)) {
    action->setEnabled(enabled);
  } else if (auto* widget = qobject_cast<QWidget*>(control)) {
    widget->setEnabled(enabled);
  }
}

}  // namespace

// Works from the list's current counts and overflowFilesSaved, so it has to run after a change to
// any of them.
void TForm1::Displaystatus() {
  const tamberlin::StatusView view =
      tamberlin::computeStatus(listbox1->count(), listbox1->selectedCount(), overflowFilesSaved);
  entryCount = view.entryCount;
  selectedCount = view.selectedCount;
  StatusBar1->setPanelText(QString::fromStdString(view.statusText));
  setWindowTitle(QString::fromStdString(view.caption));
  // Replaces a path that setFileScanLabel may have left in this same panel during a scan.
  StatusBar2->setPanelText(QString::fromStdString(view.fileScanLabel));
  for (const tamberlin::EnableRule& rule : tamberlin::kEnablingTable) {
    const QString name = QString::fromLatin1(rule.control.data(), rule.control.size());
    setControlEnabled(control(name), view.enabled(rule.group));
  }
}

void TForm1::listbox1Click() { Displaystatus(); }
