// The settings panel's on/off switch: a track with a sliding thumb and the state text beside it.
#pragma once

#include <QAbstractButton>

#include "gui/C4Style.h"

namespace glutwacht {

// On means the script switches that kind of event off. The player flips it
// with the mouse or the space bar; clicked(bool) reports only the player's
// flips, setChecked() from the program reports nothing. Its text is the state
// text the window gives it; it is as wide as its longer state text.
class ToggleSwitch : public QAbstractButton {
  Q_OBJECT

 public:
  explicit ToggleSwitch(QWidget* parent = nullptr);

  static constexpr int kTrackWidth = C4Style::kSwitchWidth;
  // The size the control has with the window's design font.
  static constexpr QSize kDesignSize{layout::rectOf(layout::ControlId::NoFire).width,
                                     layout::rectOf(layout::ControlId::NoFire).height};

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QRect textRect() const;
};

}  // namespace glutwacht
