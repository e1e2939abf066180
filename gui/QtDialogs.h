// The message boxes the window's handlers show, as Qt message boxes in German.
#pragma once

#include <QMessageBox>
#include <QString>

#include <memory>
#include <optional>
#include <string>

#include "app/Dialogs.h"

namespace glutwacht {

// A box's text as the player reads it: the program's CR LF breaks as line
// breaks, the blank lines they make kept.
QString boxText(const std::string& text);

// The box for one message: caption, icon and a single "OK" button.
std::unique_ptr<QMessageBox> createMessageBox(const Message& message, QWidget* parent);

// The restore question: "&Ja" (the default) and "&Nein"; Escape answers Nein,
// and a box closed through its title bar lets the restore go on.
class ConfirmationBox : public QMessageBox {
  Q_OBJECT

 public:
  ConfirmationBox(const QString& caption, const QString& text, QWidget* parent = nullptr);

  // False only when the player chose Nein.
  bool goesOn() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QAbstractButton* m_no;
  bool m_closedByTitleBar = false;
};

// The box shown when the visual style cannot be found: error icon, one close button.
std::unique_ptr<QMessageBox> createStyleErrorBox(const QString& caption, const QString& text);

// The window's boxes, modal, over the window once it is on screen.
class QtDialogs : public Dialogs {
 public:
  // The window that owns the boxes once it is on screen; before that a box
  // stands on its own, centred on the screen.
  void setOwner(QWidget* window) { m_window = window; }

  void show(const Message& message) override;
  bool confirm(const std::string& caption, const std::string& text) override;
  std::optional<std::string> chooseGameFolder() override;

 private:
  QWidget* owner() const;

  QWidget* m_window = nullptr;
};

}  // namespace glutwacht
