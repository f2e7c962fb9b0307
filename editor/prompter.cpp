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

}  // namespace fieldwright
