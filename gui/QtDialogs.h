// The message boxes the window's handlers show, as Qt message boxes in German.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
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

class QtDialogs : public Dialogs {
 public:
  enum class Presentation {
    Modal,          // boxes are shown and wait for the player
    StandardError,  // no player: boxes are written to standard error
  };
  enum class Answer { Yes, No, ClosedByTitleBar };

  // `window` owns the boxes while it is on screen; `repaint` brings it up to date.
  QtDialogs(QWidget* window, std::function<void()> repaint,
            Presentation presentation = Presentation::Modal);

  void show(const Message& message) override;
  bool confirm(const std::string& caption, const std::string& text) override;
  void repaintNow() override;
  std::optional<std::string> chooseGameFolder() override;
  void showBox(QMessageBox& box);

  // Test seam: from the call on, boxes are not shown but recorded, and each
  // question takes the next queued answer (Yes when none is queued), so a test
  // never waits on a modal box.
  struct ShownBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon;
    QStringList buttons;
    QString defaultButton;
  };
  void recordInsteadOfShowing();
  void setNextAnswer(Answer answer) { m_answers.push_back(answer); }
  // The folder the next choice of the game's folder gives; none cancels, as
  // does an empty queue.
  void setNextFolder(std::optional<QString> folder) { m_folders.push_back(std::move(folder)); }
  int folderChoices() const { return m_folderChoices; }
  const QList<ShownBox>& shownBoxes() const { return m_shown; }
  void clearShownBoxes() { m_shown.clear(); }

 private:
  QWidget* owner() const;
  bool record(const QMessageBox& box);

  QWidget* m_window;
  std::function<void()> m_repaint;
  Presentation m_presentation;
  bool m_recording = false;
  std::deque<Answer> m_answers;
  std::deque<std::optional<QString>> m_folders;
  int m_folderChoices = 0;
  QList<ShownBox> m_shown;
};

}  // namespace glutwacht
