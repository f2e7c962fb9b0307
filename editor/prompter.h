// Every question the editor asks goes through a Prompter, so tests can answer
// them without a display and the program can use ordinary dialogs.
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace fieldwright {

enum class UnsavedChoice { Save, Discard, Cancel };

class Prompter {
 public:
  virtual ~Prompter() = default;
  // A one-line answer; nullopt when cancelled.
  virtual std::optional<QString> Input(const QString& prompt, const QString& title,
                                       const QString& defaultAnswer) = 0;
  // A Yes/No question; true for Yes.
  virtual bool Question(const QString& text) = 0;
  virtual void Message(const QString& text) = 0;
  // Before a command drops changes that are not saved: Save, Discard or Cancel. A prompter that
  // offers no such choice (a script written before the question existed) lets the command go
  // on, as the editor did before it asked.
  virtual UnsavedChoice AskUnsaved(const QString& text) {
    (void)text;
    return UnsavedChoice::Discard;
  }
};

class DialogPrompter : public Prompter {
 public:
  explicit DialogPrompter(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::optional<QString> Input(const QString& prompt, const QString& title,
                               const QString& defaultAnswer) override;
  bool Question(const QString& text) override;
  void Message(const QString& text) override;
  UnsavedChoice AskUnsaved(const QString& text) override;

 private:
  QWidget* parent_;
};

}  // namespace fieldwright
