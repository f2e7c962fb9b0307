// Every question the editor asks goes through a Prompter, so tests can answer
// them without a display and the program can use ordinary dialogs.
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace fieldwright {

class Prompter {
 public:
  virtual ~Prompter() = default;
  // A one-line answer; nullopt when cancelled.
  virtual std::optional<QString> Input(const QString& prompt, const QString& title,
                                       const QString& defaultAnswer) = 0;
  // A Yes/No question; true for Yes.
  virtual bool Question(const QString& text) = 0;
  virtual void Message(const QString& text) = 0;
};

class DialogPrompter : public Prompter {
 public:
  explicit DialogPrompter(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::optional<QString> Input(const QString& prompt, const QString& title,
                               const QString& defaultAnswer) override;
  bool Question(const QString& text) override;
  void Message(const QString& text) override;

 private:
  QWidget* parent_;
};

}  // namespace fieldwright
