// The window Main in Qt: draws what the controller tells it and hands the player's actions to it.
#include "gui/TMain.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <utility>

#include "app/LanguageResources.h"
#include "gui/ScriptList.h"
#include "gui/Shape.h"
#include "gui/TMainView.h"
#include "gui/ToggleSwitch.h"

namespace glutwacht {
namespace {

using layout::ControlId;
using layout::ControlKind;

QString qt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect qtRect(const layout::Rect& rect) {
  return {rect.left, rect.top, rect.width, rect.height};
}

QWidget* createControl(const layout::Place& place, QWidget* parent) {
  switch (place.kind) {
    case ControlKind::Picture:
      return new QLabel(parent);
    case ControlKind::ListBox:
      return new ScriptList(parent);
    case ControlKind::Label: {
      auto* label = new QLabel(parent);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(place.align == layout::TextAlign::Centre
                              ? Qt::AlignCenter
                              : Qt::AlignLeft | Qt::AlignVCenter);
      // The window breaks the text into the lines it shows.
      label->setWordWrap(false);
      return label;
    }
    case ControlKind::Panel: {
      auto* panel = new QFrame(parent);
      panel->setFrameShape(QFrame::NoFrame);
      return panel;
    }
    case ControlKind::Line:
      return new Shape(parent);
    case ControlKind::PushButton: {
      auto* button = new QPushButton(parent);
      button->setAutoDefault(false);
      return button;
    }
    case ControlKind::ToggleSwitch:
      return new ToggleSwitch(parent);
    case ControlKind::Window:
      break;
  }
  return nullptr;
}

}  // namespace

TMain::TMain(ProgramEnvironment environment, Dialogs& dialogs)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("Main"));
  setWindowTitle(qt(texts::kWindowCaption));
  setWindowIcon(QGuiApplication::windowIcon());
  setFixedSize(kClientSize);
  // The window lies on the system's button face.
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  m_designFont = font();
  m_designTextColour = palette().color(QPalette::Active, QPalette::WindowText);

  createControls();
  setFocusOrder();
  m_rowTimer = new QTimer(this);
  m_rowTimer->setInterval(0);
  connect(m_rowTimer, &QTimer::timeout, this, &TMain::tick);
  m_view = std::make_unique<TMainView>(*this);
  m_controller.emplace(*m_view, dialogs, std::move(environment));
  connectHandlers();
}

QWidget* TMain::control(ControlId id) const {
  return id == ControlId::Main ? const_cast<TMain*>(this)
                               : m_controls[static_cast<std::size_t>(id)];
}

void TMain::createControls() {
  for (const layout::Place& place : layout::kPlaces) {
    if (place.kind == ControlKind::Window) continue;
    QWidget* parent = place.parent == layout::Parent::Panel ? control(ControlId::Panel) : this;
    QWidget* widget = createControl(place, parent);
    widget->setObjectName(qt(place.name));
    widget->setGeometry(qtRect(place.rect));
    m_controls[static_cast<std::size_t>(place.id)] = widget;
  }
  m_list = static_cast<ScriptList*>(control(ControlId::CSFiles));
  auto* logo = static_cast<QLabel*>(control(ControlId::Image1));
  const QPixmap picture(QStringLiteral(":/language/") + qt(currentLanguageResources().logo));
  logo->setPixmap(picture);
  logo->resize(picture.size());  // the control takes the size of its picture
  auto* preview = static_cast<QLabel*>(control(ControlId::Image2));
  preview->setScaledContents(true);  // stretched to fill, proportions not kept
  preview->setPixmap(QPixmap(QStringLiteral(":/images/placeholder.png")));
}

void TMain::setFocusOrder() {
  for (std::size_t i = 1; i < layout::kFocusOrder.size(); ++i) {
    setTabOrder(control(layout::kFocusOrder[i - 1]), control(layout::kFocusOrder[i]));
  }
  m_list->setFocus(Qt::OtherFocusReason);
}

void TMain::connectHandlers() {
  WindowController& window = *m_controller;
  connect(m_list, &ScriptList::rowClicked, this,
          [&window](int row, SelectionKeys keys) { window.rowClicked(row, keys); });
  connect(m_list, &ScriptList::keyPressed, this,
          [&window](ListKey key, SelectionKeys keys) { window.listKey(key, keys); });
  connect(m_list, &ScriptList::typedAhead, this, [&window](int row) { window.typedAhead(row); });
  for (const ControlId id : {ControlId::Einstellen, ControlId::Original, ControlId::Beenden}) {
    connect(static_cast<QPushButton*>(control(id)), &QPushButton::clicked, this,
            [&window, id] { window.buttonClicked(id); });
  }
  for (const ControlId id : layout::kSwitches) {
    connect(static_cast<ToggleSwitch*>(control(id)), &ToggleSwitch::clicked, this,
            [&window, id](bool on) { window.switchFlipped(id, on); });
  }
}

void TMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  m_rowTimer->start();
}

void TMain::tick() {
  if (!m_controller->tick()) m_rowTimer->stop();
}

void TMain::centreOnScreen() {
  const QScreen* screen =
      this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  setGeometry(
      QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
}

QImage TMain::clientPicture() {
  QImage picture(kClientSize, QImage::Format_RGB32);
  picture.setDevicePixelRatio(1.0);
  picture.fill(palette().color(QPalette::Button));
  render(&picture);
  return picture;
}

}  // namespace glutwacht
