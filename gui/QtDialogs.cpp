// The message boxes the window's handlers show, as Qt message boxes in German.
#include "gui/QtDialogs.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QWidget>

#include "app/Texts.h"

namespace glutwacht {
namespace {

QString qtText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QMessageBox::Icon iconOf(MessageKind kind) {
  return kind == MessageKind::Information ? QMessageBox::Information : QMessageBox::Critical;
}

void setUp(QMessageBox& box, const QString& caption, const QString& text, QMessageBox::Icon icon) {
  box.setWindowTitle(caption);
  // Plain text: "<Caesar IV>" in a message must not be read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  box.setIcon(icon);
  box.setWindowModality(Qt::ApplicationModal);
}

}  // namespace

QString boxText(const std::string& text) {
  QString result = QString::fromStdString(text);
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return result;
}

std::unique_ptr<QMessageBox> createMessageBox(const Message& message, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(parent);
  setUp(*box, QString::fromStdString(message.caption), boxText(message.text), iconOf(message.kind));
  box->setDefaultButton(box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
  return box;
}

std::unique_ptr<QMessageBox> createStyleErrorBox(const QString& caption, const QString& text) {
  auto box = std::make_unique<QMessageBox>();
  setUp(*box, caption, text, QMessageBox::Critical);
  box->setDefaultButton(
      box->addButton(qtText(glutwacht::tr(texts::kCloseButton)), QMessageBox::RejectRole));
  return box;
}

ConfirmationBox::ConfirmationBox(const QString& caption, const QString& text, QWidget* parent)
    : QMessageBox(parent) {
  setUp(*this, caption, text, QMessageBox::Question);
  QPushButton* yes = addButton(qtText(glutwacht::tr(texts::kYesButton)), QMessageBox::YesRole);
  m_no = addButton(qtText(glutwacht::tr(texts::kNoButton)), QMessageBox::NoRole);
  setDefaultButton(yes);
  setEscapeButton(m_no);
}

bool ConfirmationBox::goesOn() const {
  return m_closedByTitleBar || clickedButton() != m_no;
}

void ConfirmationBox::closeEvent(QCloseEvent* event) {
  // Qt counts a close without a button as the escape button; the player who
  // closed the box through its title bar did not say no.
  if (clickedButton() == nullptr) m_closedByTitleBar = true;
  QMessageBox::closeEvent(event);
}

QWidget* QtDialogs::owner() const {
  // Before the window is on screen a box stands on its own, centred on the screen.
  return m_window != nullptr && m_window->isVisible() ? m_window : nullptr;
}

void QtDialogs::show(const Message& message) {
  createMessageBox(message, owner())->exec();
}

bool QtDialogs::confirm(const std::string& caption, const std::string& text) {
  ConfirmationBox box(QString::fromStdString(caption), boxText(text), owner());
  box.exec();
  return box.goesOn();
}

std::optional<std::string> QtDialogs::chooseGameFolder() {
  const QString caption = qtText(glutwacht::tr(texts::kChooseGameFolderCaption));
  const QString chosen = QFileDialog::getExistingDirectory(owner(), caption, QDir::homePath());
  if (chosen.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(chosen).toStdString();
}

}  // namespace glutwacht
