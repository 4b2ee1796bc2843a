#pragma once
// Dialogs that answer from a script and record every question, so window tests
// run without a modal dialog ever blocking. An unscripted question is answered
// No / Cancel.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

struct DialogCall {
  std::string kind;  // "confirm", "errorReport", "message", "inputBox", "openFiles", "saveFile"
  QString text;      // the message, or the input box's prompt
  QString caption;   // the input box's caption
  QString defaultText;
  FileDialogSetup setup;
};

class FakeDialogs : public Dialogs {
 public:
  std::vector<DialogCall> calls;
  std::deque<bool> confirmAnswers;
  std::deque<std::optional<QString>> inputAnswers;
  std::deque<std::optional<QStringList>> openAnswers;
  std::deque<std::optional<QString>> saveAnswers;

  bool confirm(QWidget*, const QString& text) override {
    calls.push_back({"confirm", text, {}, {}, {}});
    return take(confirmAnswers).value_or(false);
  }
  void errorReport(QWidget*, const QString& text) override {
    calls.push_back({"errorReport", text, {}, {}, {}});
  }
  void message(QWidget*, const QString& text) override {
    calls.push_back({"message", text, {}, {}, {}});
  }
  std::optional<QString> inputBox(QWidget*, const QString& caption, const QString& prompt,
                                  const QString& defaultText) override {
    calls.push_back({"inputBox", prompt, caption, defaultText, {}});
    return take(inputAnswers).value_or(std::nullopt);
  }
  std::optional<QStringList> openFiles(QWidget*, const FileDialogSetup& setup) override {
    calls.push_back({"openFiles", {}, {}, {}, setup});
    return take(openAnswers).value_or(std::nullopt);
  }
  std::optional<QString> saveFile(QWidget*, const FileDialogSetup& setup) override {
    calls.push_back({"saveFile", {}, {}, {}, setup});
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

 private:
  template <typename T>
  static std::optional<T> take(std::deque<T>& answers) {
    if (answers.empty()) return std::nullopt;
    T answer = std::move(answers.front());
    answers.pop_front();
    return answer;
  }
};
