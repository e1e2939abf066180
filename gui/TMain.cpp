// The window Main: shows the window model's state and hands the player's clicks to it.
#include "gui/TMain.h"

#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <exception>
#include <utility>

#include "app/TextFit.h"
#include "app/Texts.h"
#include "app/WindowLayout.h"
#include "gui/FontStep.h"
#include "gui/ScriptList.h"
#include "gui/Shape.h"
#include "gui/ToggleSwitch.h"

namespace glutwacht {
namespace {

QString qt(const std::string& text) {
  return QString::fromStdString(text);
}
QString qt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect qtRect(const layout::Rect& rect) {
  return {rect.left, rect.top, rect.width, rect.height};
}

// A control where the shared layout puts it, under the name the layout gives it.
template <typename Control>
Control* place(QWidget* parent, const layout::Place& where) {
  auto* control = new Control(parent);
  control->setObjectName(qt(where.name));
  control->setGeometry(qtRect(where.rect));
  return control;
}

QLabel* placeLabel(QWidget* parent, const layout::Place& where, const QString& text,
                   Qt::Alignment alignment, bool wordWrap) {
  auto* label = place<QLabel>(parent, where);
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setAlignment(alignment);
  label->setWordWrap(wordWrap);
  return label;
}

QPushButton* placeButton(QWidget* parent, const layout::Place& where, const QString& caption) {
  auto* button = place<QPushButton>(parent, where);
  button->setText(caption);
  button->setAutoDefault(false);
  return button;
}

constexpr Qt::Alignment kCentred = Qt::AlignCenter;
// Rows worked out in one tick of the timer: short enough that the window stays
// responsive, long enough that a folder of hundreds of scenarios fills quickly.
constexpr std::size_t kRowsPerTick = 4;
constexpr Qt::Alignment kLeftCentred = Qt::AlignLeft | Qt::AlignVCenter;

}  // namespace

TMain::TMain(ProgramEnvironment environment, QtDialogs::Presentation presentation)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      m_dialogs(
          this,
          [this] {
            refresh();
            repaint();
          },
          presentation),
      m_model(m_dialogs, std::move(environment)) {
  setObjectName(QStringLiteral("Main"));
  setWindowTitle(qt(texts::kWindowCaption));
  setWindowIcon(QGuiApplication::windowIcon());
  setFixedSize(kClientSize);
  // The window lies on the system's button face.
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);

  createControls();
  setFocusOrder();
  connectHandlers();
  m_rowTimer = new QTimer(this);
  m_rowTimer->setInterval(0);
  connect(m_rowTimer, &QTimer::timeout, this, &TMain::inspectSomeRows);
  refresh();
}

void TMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  m_rowTimer->start();
}

void TMain::inspectSomeRows() {
  if (m_handlersRunning > 0) {
    // A box of the handler is open; the rows wait until it is done.
    m_rowTimer->stop();
    return;
  }
  if (!m_model.inspectPendingRows(kRowsPerTick)) m_rowTimer->stop();
  refreshRows();
}

void TMain::completeListStates() {
  while (m_model.inspectPendingRows(kRowsPerTick)) {
  }
  m_rowTimer->stop();
  refreshRows();
}

void TMain::createControls() {
  m_image1 = place<QLabel>(this, layout::place("Image1"));
  const QPixmap logo(QStringLiteral(":/images/logo.jpg"));
  m_image1->setPixmap(logo);
  m_image1->resize(logo.size());  // the control takes the size of its picture

  m_csFiles = place<ScriptList>(this, layout::place("CSFiles"));
  m_csFiles->setToolTip(
      QStringLiteral("Alle CS Dateien des Szenarioordners, ausser den Tutorialmissionen. "
                     "Wählen Sie eine Datei aus um sie zu bearbeiten."));

  m_info = placeLabel(this, layout::place("Info"), {}, kCentred, true);
  m_scnStatus = placeLabel(this, layout::place("SCNStatus"), {}, kCentred, true);
  m_changeInfo = placeLabel(this, layout::place("ChangeInfo"), {}, kCentred, false);

  m_image2 = place<QLabel>(this, layout::place("Image2"));
  m_image2->setScaledContents(true);  // stretched to fill, proportions not kept
  m_image2->setPixmap(QPixmap(QStringLiteral(":/images/placeholder.png")));

  createPanel();

  m_shape2 = place<Shape>(this, layout::place("Shape2"));
  m_marmorkreis = placeLabel(this, layout::place("Marmorkreis"), QString::fromUtf8(kMakersNotice),
                             kLeftCentred, true);
  m_beenden = placeButton(this, layout::place("Beenden"), qt(texts::kBeendenCaption));
}

void TMain::createPanel() {
  m_panel = place<QFrame>(this, layout::place("Panel"));
  m_panel->setFrameShape(QFrame::NoFrame);
  // Reaches past both edges of the panel, which clips it.
  m_shape1 = place<Shape>(m_panel, layout::place("Shape1"));

  placeLabel(m_panel, layout::place("FeuergefahrLabel"), QStringLiteral("Feuergefahr"),
             kLeftCentred, false);
  placeLabel(m_panel, layout::place("GotteffekteLabel"), QStringLiteral("Gotteffekte"),
             kLeftCentred, false);
  placeLabel(m_panel, layout::place("SeuchengefahrLabel"), QStringLiteral("Seuchengefahr"),
             kLeftCentred, false);
  placeLabel(m_panel, layout::place("WettereffekteLabel"), QStringLiteral("Wettereffekte"),
             kLeftCentred, false);

  m_noFire = place<ToggleSwitch>(m_panel, layout::place("NoFire"));
  m_noGod = place<ToggleSwitch>(m_panel, layout::place("NoGod"));
  m_noPain = place<ToggleSwitch>(m_panel, layout::place("NoPain"));
  m_noWeather = place<ToggleSwitch>(m_panel, layout::place("NoWeather"));

  m_einstellen = placeButton(m_panel, layout::place("Einstellen"), {});
  m_original = placeButton(m_panel, layout::place("Original"), {});
}

void TMain::setFocusOrder() {
  const QList<QWidget*> order{m_csFiles, m_beenden, m_einstellen, m_original,
                              m_noFire,  m_noGod,   m_noPain,     m_noWeather};
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  m_csFiles->setFocus(Qt::OtherFocusReason);
}

void TMain::connectHandlers() {
  connect(m_csFiles, &ScriptList::entryClicked, this,
          [this](int row) { runHandler([this, row] { m_model.CSFilesClick(row); }); });
  connect(m_csFiles, &ScriptList::rowsSelected, this,
          [this](const std::vector<int>& rows, int current) {
            runHandler([this, &rows, current] { m_model.CSFilesSelect(rows, current); });
          });
  connect(m_einstellen, &QPushButton::clicked, this,
          [this] { runHandler([this] { m_model.EinstellenClick(); }); });
  connect(m_original, &QPushButton::clicked, this,
          [this] { runHandler([this] { m_model.OriginalClick(); }); });
  connect(m_beenden, &QPushButton::clicked, this,
          [this] { runHandler([this] { m_model.BeendenClick(); }); });
  for (ToggleSwitch* toggle : {m_noFire, m_noGod, m_noPain, m_noWeather}) {
    connect(toggle, &ToggleSwitch::clicked, this, &TMain::toggleFlipped);
  }
}

void TMain::runHandler(const std::function<void()>& handler) {
  ++m_handlersRunning;
  try {
    handler();
  } catch (const std::exception& error) {
    // Nothing may escape into the event loop: the player sees the error and goes on.
    m_dialogs.show({MessageKind::HandlerError, std::string(texts::kApplicationTitle),
                    texts::withClosingFullStop(error.what())});
  }
  --m_handlersRunning;
  if (isVisible()) m_rowTimer->start();  // it stops by itself when every row is known
  refresh();
  const std::string_view focus = m_model.takeFocusRequest();
  if (!focus.empty()) {
    if (auto* control = findChild<QWidget*>(qt(focus));
        control != nullptr && control->isVisible()) {
      control->setFocus(Qt::OtherFocusReason);
    }
  }
}

void TMain::toggleFlipped() {
  runHandler([this] {
    m_model.setToggles({.NoFire = m_noFire->isChecked(),
                        .NoGod = m_noGod->isChecked(),
                        .NoPain = m_noPain->isChecked(),
                        .NoWeather = m_noWeather->isChecked()});
  });
}

StartupResult TMain::FormCreate() {
  StartupResult result = StartupResult::EndedByError;
  runHandler([this, &result] { result = m_model.FormCreate(); });
  return result;
}

void TMain::installFonts() {
  installAndApplyFonts({.window = this,
                        .noFire = m_noFire,
                        .info = m_info,
                        .scnStatus = m_scnStatus,
                        .marmorkreis = m_marmorkreis});
  refresh();  // the names are fitted anew in the new faces
}

void TMain::refresh() {
  const MainWindowState& state = m_model.state();
  refreshList();
  showFitted(m_info, state.Info.Caption);
  showFitted(m_scnStatus, state.SCNStatus.Caption);
  m_changeInfo->setText(qt(state.ChangeInfo.Caption));
  refreshPreview();

  m_panel->setVisible(state.PanelVisible);
  m_einstellen->setText(qt(state.Einstellen.Caption));
  m_einstellen->setEnabled(state.Einstellen.Enabled);
  m_original->setText(qt(state.Original.Caption));
  m_original->setEnabled(state.Original.Enabled);
  m_noFire->setChecked(state.NoFire.On);
  m_noGod->setChecked(state.NoGod.On);
  m_noPain->setChecked(state.NoPain.On);
  m_noWeather->setChecked(state.NoWeather.On);

  if (state.closeRequested) close();
}

void TMain::refreshList() {
  const ListBoxState& list = m_model.state().CSFiles;
  const bool sameItems = [&] {
    if (m_csFiles->count() != static_cast<int>(list.Items.size())) return false;
    for (int row = 0; row < m_csFiles->count(); ++row) {
      if (m_csFiles->item(row)->text() != qt(list.Items[static_cast<std::size_t>(row)])) {
        return false;
      }
    }
    return true;
  }();
  if (!sameItems) {
    m_csFiles->clear();
    for (const std::string& item : list.Items) m_csFiles->addItem(qt(item));
  }
  refreshRows();
  m_csFiles->selectRows(list.Selected, list.ItemIndex);
}

void TMain::refreshRows() {
  const ListBoxState& list = m_model.state().CSFiles;
  for (int row = 0; row < m_csFiles->count() && row < static_cast<int>(list.Rows.size()); ++row) {
    const ListRow& state = list.Rows[static_cast<std::size_t>(row)];
    QListWidgetItem* item = m_csFiles->item(row);
    item->setData(ScriptList::kStateRole, qt(rowStateText(state)));
    item->setData(ScriptList::kProblemRole,
                  !state.applicable() && state.state != RowState::Unknown);
  }
}

// As many whole lines as the label holds; the rest elided, and the whole text
// its tooltip.
void TMain::showFitted(QLabel* label, const std::string& text) {
  const QFontMetrics metrics = label->fontMetrics();
  const int lines = std::max(1, label->contentsRect().height() / metrics.lineSpacing());
  const FittedText fitted =
      fitText(text, label->contentsRect().width(), lines,
              [&](std::string_view part) { return metrics.horizontalAdvance(qt(part)); });
  QStringList shown;
  for (const std::string& line : fitted.lines) shown << qt(line);
  // Lines broken only at blanks are what the label's own word wrap makes of
  // the whole text; a word cut in two or an elided rest it cannot make.
  const bool brokenAtBlanks =
      !fitted.elided && shown.join(QLatin1Char(' ')) == qt(text).simplified();
  label->setText(brokenAtBlanks ? qt(text) : shown.join(QLatin1Char('\n')));
  label->setToolTip(fitted.elided ? qt(text) : QString());
}

void TMain::refreshPreview() {
  const std::shared_ptr<const RgbImage>& preview = m_model.state().Image2;
  if (preview == m_shownPreview) return;
  m_shownPreview = preview;
  if (!preview || preview->width <= 0 || preview->height <= 0) {
    m_image2->setPixmap(QPixmap(QStringLiteral(":/images/placeholder.png")));
    return;
  }
  const QImage picture(preview->pixels.data(), preview->width, preview->height,
                       static_cast<qsizetype>(preview->width) * 3, QImage::Format_BGR888);
  m_image2->setPixmap(QPixmap::fromImage(picture));  // copies the pixels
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
