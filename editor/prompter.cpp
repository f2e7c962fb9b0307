/*
 * Implements Prompter with Qt's standard modal dialogs, each shown over the widget given to
 * DialogPrompter and titled with the program name unless a title is passed.
 */
#include "editor/prompter.h"

#include <QInputDialog>
#include <QMessageBox>

namespace fieldwright {

namespace {
const QString kProgramTitle = QStringLiteral("fieldwright");
}

std::optional<QString> DialogPrompter::Input(const QString& prompt, const QString& title,
                                             const QString& defaultAnswer) {
  bool ok = false;
  // An empty title falls back to the program name; ok stays false when the user cancels or closes
  // the dialog, which Input reports as nullopt rather than as an empty answer.
  const QString answer = QInputDialog::getText(parent_, title.isEmpty() ? kProgramTitle : title,
                                               prompt, QLineEdit::Normal, defaultAnswer, &ok);
  if (!ok) return std::nullopt;
  return answer;
}

bool DialogPrompter::Question(const QString& text) {
  return QMessageBox::question(parent_, kProgramTitle, text, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

void DialogPrompter::Message(const QString& text) {
  QMessageBox::information(parent_, kProgramTitle, text);
}

UnsavedChoice DialogPrompter::AskUnsaved(const QString& text) {
  // Save is the default button, so pressing Enter keeps the changes.
  switch (QMessageBox::warning(parent_, kProgramTitle, text,
                               QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                               QMessageBox::Save)) {
    case QMessageBox::Save:
      return UnsavedChoice::Save;
    case QMessageBox::Discard:
      return UnsavedChoice::Discard;
    default:
      return UnsavedChoice::Cancel;  // also a closed box
  }
}

}  // namespace fieldwright
