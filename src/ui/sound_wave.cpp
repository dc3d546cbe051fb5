/*
 * A tool window that shows the sound-reaction mode tiles, the wave switch and a bar graph of
 * recent levels, drawn from the sound skin's state images. The constructor loads the layout and
 * the saved settings from the config INI and starts the sound service. A timer then polls the
 * service's sample counter and repaints only when it moves. Presses become actions through
 * SoundWavePress and are applied to services_.sound and settings_. Both the close control and the
 * window's own close hide the window and write settings_ back.
 */
#include "ui/sound_wave.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "config/profile_management.h"
#include "i18n/languages.h"
#include "skin/skin_catalog.h"
#include "skin/skin_reader.h"
#include "skin/sound_wave_rules.h"
#include "ui/mask.h"
#include "ui/skin_fonts.h"
#include "ui/skin_image_cache.h"
#include "ui/skin_paint.h"

namespace novu {

namespace {

constexpr int kCaptionSizeClass = 2;

// Rounds the pointer position to whole skin pixels for hit tests.
SkinPoint ToSkin(const QPointF& p) {
    const QPoint point = p.toPoint();
    return {point.x(), point.y()};
}

// The bar overload of QRectOf; the SkinControl overload comes from skin_paint.
QRect QRectOf(const BarRect& r) {
    return {r.x, r.y, r.width, r.height};
}

// Returns null for entries outside the layout, so callers skip controls a short layout lacks.
const SkinControl* ControlAt(const SkinLayout& layout, int entry) {
    if (entry < 0 || entry >= static_cast<int>(layout.controls.size())) {
        return nullptr;
    }
    return &layout.controls[static_cast<std::size_t>(entry)];
}

}  // namespace

SoundWave::SoundWave(WindowServices& services, SkinImageCache& images, SkinFonts& fonts,
                     std::function<void()> waveSwitchedOff, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      services_(services),
      images_(images),
      fonts_(fonts),
      waveSwitchedOff_(std::move(waveSwitchedOff)) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    const SkinImageNames names = SkinImages(kSoundSkin.imageBase);
    if (ApplyMaskRegion(*this, images_.Mask(names.mask)).isEmpty()) {
        setFixedSize(kSoundSkin.designSize.width, kSoundSkin.designSize.height);
    }
    // LoadSkin records width() and height(), so it must follow the sizing above.
    LoadSkin();
    settings_ = ReadSoundSettings(services_.ini, services_.data.ConfigIni());
    // Only a stored value of 1 starts the wave on; any other value starts it off.
    services_.sound.Start(settings_.mode, settings_.waveOn == 1);
    // The graph follows the samples: a repaint whenever the reaction took a new one.
    poll_.setInterval(
        std::chrono::duration_cast<std::chrono::milliseconds>(SoundReaction::kSamplePeriod / 2));
    // Polling at half the sample period means a new sample is shown within half a period.
    // duration_cast truncates, so an odd millisecond count rounds down.
    connect(&poll_, &QTimer::timeout, this, &SoundWave::PollLevels);
    poll_.start();
}

SoundWave::~SoundWave() = default;

void SoundWave::LoadSkin() {
    const auto file = LanguageFolder(services_.data, services_.store.LanguageIndex()) /
                      std::string(kSoundSkin.layoutFile);
    layout_ =
        LoadSkinLayout(services_.ini, services_.notices, file, kSoundSkin.controlCount).layout;
    layout_.windowWidth = width();
    layout_.windowHeight = height();
    update();
}

// Compares the service's sample counter with the last one painted, and counts each repaint this
// causes in sampleRepaints_.
void SoundWave::PollLevels() {
    const std::uint64_t samples = services_.sound.Levels().samples;
    if (samples != paintedSamples_) {
        paintedSamples_ = samples;
        ++sampleRepaints_;
        update();
    }
}

// The normal image is drawn without hover, and the hover is then drawn under this window's own
// rule. After that come the current mode tile from the down image, the wave switch from the down
// or over image, the bars, the mode captions and the no-server note.
void SoundWave::paintEvent(QPaintEvent*) {
    const SkinImageNames names = SkinImages(kSoundSkin.imageBase);
    const QPixmap normal = images_.Get(names.normal);
    const QPixmap over = images_.Get(names.over);
    const QPixmap down = images_.Get(names.down);
    QPainter painter(this);
    // PaintSkinned gets no hovered control and no over or down images, so it only lays down the
    // canvas.
    PaintSkinned(painter, size(), {normal, {}, {}}, layout_, kNoControl, false);

    const int hovered = layout_.hoverIndex;
    // While a press is held no hover is drawn, and only the controls SoundWaveHoverable accepts
    // ever light up.
    if (!layout_.pressed && SoundWaveHoverable(hovered)) {
        CopyEntry(painter, over, layout_, hovered);
    }
    const std::int32_t mode = services_.sound.Mode();
    // A mode outside the mode-tile range draws no tile as chosen.
    if (mode >= sound_entry::kFirstMode && mode <= sound_entry::kLastMode) {
        CopyEntry(painter, down, layout_, mode);
    }
    const bool waveOn = services_.sound.WaveOn();
    CopyEntry(painter,
              WaveSwitchShownOn(waveOn, services_.store.Snapshot().shared.MODE_LIGHT) ? down : over,
              layout_, sound_entry::kWaveSwitch);
    const SoundLevels levels = services_.sound.Levels();
    PaintBars(painter, down, levels);

    // The font is selected on every paint, so a change of language shows at the next repaint.
    painter.setFont(fonts_.SelectFont(kCaptionSizeClass, services_.store.LanguageIndex()));
    for (int control = sound_entry::kFirstMode; control <= sound_entry::kLastMode; ++control) {
        const SkinControl* c = ControlAt(layout_, control);
        if (c == nullptr || c->caption.empty()) {
            continue;
        }
        // The caption sits below the tile's picture: its top is the control's y plus its
        // width, not its height.
        const QString text = ToQString(c->caption);
        const QFontMetrics metrics(painter.font());
        const int x = c->x + (c->width - metrics.horizontalAdvance(text)) / 2;
        // The caption colour depends on the tile, the current mode and the hovered control.
        painter.setPen(ColourOf(ModeCaptionColour(control, mode, hovered)));
        painter.drawText(QPoint(x, c->y + c->width + metrics.ascent()), text);
    }
    // The note is drawn only while the meter reports no server, using the text the skin gives its
    // control.
    if (services_.sound.Meter() == MeterState::NoServer) {
        if (const SkinControl* note = ControlAt(layout_, sound_entry::kNoServerNote)) {
            DrawCentred(painter, QRectOf(*note), ToQString(note->caption), kCaptionWhite);
        }
    }
}

void SoundWave::PaintBars(QPainter& painter, const QPixmap& down, const SoundLevels& levels) {
    const bool showLevels =
        BarsShowLevels(levels.history[0], levels.count, services_.sound.WaveOn());
    for (int bar = sound_entry::kFirstBar; bar <= sound_entry::kLastBar; ++bar) {
        const SkinControl* c = ControlAt(layout_, bar);
        if (c == nullptr) {
            continue;
        }
        // Bar 13 shows entry 1, the newest level; the graph runs back in time to the right.
        const BarRect part = showLevels
                                 ? LevelBar(*c, levels.history[static_cast<std::size_t>(bar - 12)])
                                 : FlatBar(*c);
        // Each bar is the matching slice of the down image, copied into the same window position.
        CopyRect(painter, down, QRectOf(part));
    }
}

// During a manual drag the window follows the pointer at the offset taken at the press, and hover
// is not tracked. Otherwise a repaint happens only when TrackHover reports a change.
void SoundWave::mouseMoveEvent(QMouseEvent* event) {
    if (manualMove_) {
        move(event->globalPosition().toPoint() - moveOffset_);
        return;
    }
    if (TrackHover(layout_, ToSkin(event->position()), sound_entry::kHitTestCount)) {
        update();
    }
}

void SoundWave::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // The hover is set from the same hit test Press acts on, so the drawn control and the action
    // agree.
    layout_.hoverIndex = HitTest(layout_, ToSkin(event->position()), sound_entry::kHitTestCount);
    Press(layout_.hoverIndex, event->globalPosition());
}

void SoundWave::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // A left release ends any manual drag as well as the pressed look.
    manualMove_ = false;
    layout_.pressed = false;
    update();
}

void SoundWave::closeEvent(QCloseEvent* event) {
    // The window lives as long as the program: closing it is its close control.
    event->ignore();
    // Ignoring the event keeps the window alive; CloseToBackground hides it and saves the
    // settings.
    CloseToBackground();
}

void SoundWave::Press(int control, const QPointF& globalPosition) {
    // Only controls that SoundWaveShowsPress accepts are drawn pressed; every other press still
    // runs its action.
    if (SoundWaveShowsPress(control)) {
        layout_.pressed = true;
        update();
    }
    const SoundWaveAction action = SoundWavePress(control);
    switch (action.kind) {
        case SoundWaveAction::Kind::ChooseMode:
            // The mode goes into settings_ as well as the service, although CloseToBackground
            // reads it back from the service anyway.
            settings_.mode = action.mode;
            services_.sound.SetMode(action.mode);
            break;
        case SoundWaveAction::Kind::ToggleWave:
            // Switching off goes through SwitchWaveOff so that the callback runs; switching on
            // only tells the service.
            if (services_.sound.WaveOn()) {
                SwitchWaveOff();
            } else {
                services_.sound.SetWave(true);
            }
            break;
        case SoundWaveAction::Kind::Close:
            // The pressed look is cleared before the window hides, so the control is not drawn
            // pressed when it is shown again.
            layout_.pressed = false;
            CloseToBackground();
            break;
        case SoundWaveAction::Kind::Drag:
            // When the platform moves the window itself, nothing more is needed. Otherwise
            // mouseMoveEvent drags it by this offset: a pointer at (500,300) over a window at
            // (450,280) keeps the window 50 by 20 pixels up and left of the pointer.
            if (windowHandle() != nullptr && windowHandle()->startSystemMove()) {
                break;
            }
            manualMove_ = true;
            moveOffset_ = globalPosition.toPoint() - pos();
            break;
        case SoundWaveAction::Kind::None:
            break;
    }
    update();
}

// Does nothing when the wave is already off, so the callback fires only on a real switch from on
// to off.
void SoundWave::SwitchWaveOff() {
    if (!services_.sound.WaveOn()) {
        return;
    }
    // Returns once the worker has ended its step, so the restored lighting is the last word.
    services_.sound.SetWave(false);
    update();
    // The callback is optional and is skipped when empty.
    if (waveSwitchedOff_) {
        waveSwitchedOff_();
    }
}

// The mode is read back from the service so that the saved settings match what is running. A
// failed write shows a tip, but the window hides regardless.
void SoundWave::CloseToBackground() {
    settings_.mode = services_.sound.Mode();
    if (!WriteSoundSettings(services_.ini, services_.data.ConfigIni(), settings_)) {
        services_.notices.ShowTip(kTipOperationFailed);
    }
    hide();
}

}  // namespace novu
