#pragma once
// Dialogs that answer from a script and record every question, with the wait
// state at the time, so window tests run without a modal dialog ever blocking.
// An unscripted question is answered No / Cancel. Hooks let a test look at the
// window while a file dialog is open.
#include <QApplication>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace tamberlin::ui {

inline bool inWaitState() { return QApplication::overrideCursor() != nullptr; }

struct DialogCall {
  std::string kind;  // "confirm", "errorReport", "message", "inputBox", "openFiles", "saveFile"
  QString text;      // the message, or the input box's prompt
  QString caption;   // the input box's caption
  QString defaultText;
  platform::FileDialogSetup setup;
};

class FakeDialogs : public platform::Dialogs {
 public:
  std::vector<DialogCall> calls;
  std::vector<bool> waitStateAtCall;  // one per call
  std::deque<bool> confirmAnswers;
  std::deque<std::optional<QString>> inputAnswers;
  std::deque<std::optional<QStringList>> openAnswers;
  std::deque<std::optional<QString>> saveAnswers;
  std::function<void()> whileOpen;
  std::function<void()> whileSaving;

  bool confirm(QWidget*, const QString& text) override {
    record({"confirm", text, {}, {}, {}});
    return take(confirmAnswers).value_or(false);
  }
  void errorReport(QWidget*, const QString& text) override {
    record({"errorReport", text, {}, {}, {}});
  }
  void message(QWidget*, const QString& text) override { record({"message", text, {}, {}, {}}); }
  std::optional<QString> inputBox(QWidget*, const QString& caption, const QString& prompt,
                                  const QString& defaultText) override {
    record({"inputBox", prompt, caption, defaultText, {}});
    return take(inputAnswers).value_or(std::nullopt);
  }
  std::optional<QStringList> openFiles(QWidget*, const platform::FileDialogSetup& setup) override {
    if (whileOpen) whileOpen();
    record({"openFiles", {}, {}, {}, setup});
    return take(openAnswers).value_or(std::nullopt);
  }
  std::optional<QString> saveFile(QWidget*, const platform::FileDialogSetup& setup) override {
    if (whileSaving) whileSaving();
    record({"saveFile", {}, {}, {}, setup});
    return take(saveAnswers).value_or(std::nullopt);
  }

  // The calls of one kind, in order.
  std::vector<DialogCall> callsOf(const std::string& kind) const {
    std::vector<DialogCall> found;
    for (const DialogCall& call : calls) {
      if (call.kind == kind) found.push_back(call);
    }
    return found;
  }
  std::vector<QString> textsOf(const std::string& kind) const {
    std::vector<QString> texts;
    for (const DialogCall& call : callsOf(kind)) texts.push_back(call.text);
    return texts;
  }

 private:
  void record(DialogCall call) {
    calls.push_back(std::move(call));
    waitStateAtCall.push_back(inWaitState());
  }

  template <typename T>
  static std::optional<T> take(std::deque<T>& answers) {
    if (answers.empty()) return std::nullopt;
    T answer = std::move(answers.front());
    answers.pop_front();
    return answer;
  }
};

}  // namespace tamberlin::ui
