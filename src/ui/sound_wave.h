#pragma once

#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "skin/skin_layout.h"
#include "sound/sound_reaction.h"
#include "sound/sound_settings.h"
#include "ui/window_services.h"

namespace novu {

class SkinImageCache;
class SkinFonts;

// SoundWave: the small skinned window of the sound-reactive lighting. It shows the recent
// levels as a 36-bar graph, lets the user pick the reaction mode and switch the wave, and
// keeps running while hidden: closing it only hides it, so the lighting keeps reacting while
// the wave is on. The reaction itself (meter, timers, worker) is the program's SoundReaction,
// started when this window is created and ended with the program.
class SoundWave : public QWidget {
    Q_OBJECT

public:
    // `waveSwitchedOff` runs after the wave was switched off and the worker has stopped
    // sending: the main window then restores the lighting.
    SoundWave(WindowServices& services, SkinImageCache& images, SkinFonts& fonts,
              std::function<void()> waveSwitchedOff, QWidget* parent = nullptr);
    ~SoundWave() override;

    // Reads "skin_sound.ini" of the current language (again, on a later opening).
    void LoadSkin();

    const SkinLayout& Layout() const { return layout_; }
    const SoundSettings& Settings() const { return settings_; }
    // Repaints requested by new samples so far.
    int SampleRepaints() const { return sampleRepaints_; }

    // Switches the wave off as control 9 does; nothing happens when it is off already.
    void SwitchWaveOff();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Press(int control, const QPointF& globalPosition);
    void CloseToBackground();
    void PollLevels();
    void PaintBars(QPainter& painter, const QPixmap& down, const SoundLevels& levels);

    WindowServices& services_;
    SkinImageCache& images_;
    SkinFonts& fonts_;
    std::function<void()> waveSwitchedOff_;
    SkinLayout layout_;
    SoundSettings settings_;
    QTimer poll_;
    std::uint64_t paintedSamples_ = 0;
    int sampleRepaints_ = 0;
    bool manualMove_ = false;
    QPoint moveOffset_;
};

}  // namespace novu
