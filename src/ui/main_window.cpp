/*
 * The program's main window, frameless and painted from skin images. It owns the four page views,
 * the button, lighting and language menus, the upload runner and the live lighting preview. Each
 * pointer event first updates the skin's hover state. Route then builds a PageInput and a
 * PageContext from a snapshot of the settings. The current page turns these into a PageAction, and
 * Dispatch applies it to the settings store, a menu, the macro page or a dialog, then repaints.
 * Language changes reach the window through hooks installed at the end of the constructor and
 * cleared in the destructor.
 */
#include "ui/main_window.h"

#include "device/read_back.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>

#include "device/read_back.h"
#include "i18n/languages.h"
#include "input/key_codes.h"
#include "skin/button_menu_rules.h"
#include "skin/lighting_page_input.h"
#include "skin/macro_page_rules.h"
#include "skin/popup_position.h"
#include "skin/recoil_entry.h"
#include "skin/skin_catalog.h"
#include "ui/advanced_page_view.h"
#include "ui/button_menu.h"
#include "ui/button_page_view.h"
#include "ui/colour_picker.h"
#include "ui/file_picker.h"
#include "ui/lighting_menus.h"
#include "ui/lighting_page_view.h"
#include "ui/lighting_resync.h"
#include "ui/macro_menus.h"
#include "ui/macro_page_view.h"
#include "ui/mask.h"
#include "ui/skin_paint.h"
#include "ui/ui_dispatcher.h"
#include "ui/window_messages.h"

namespace novu {

namespace {

// The link of header control 19: a web address opens as it is; a text without a scheme names
// a page shipped in the language folder (its help page), opened from the disk so the help
// is there without a network and in the language the window shows.
QUrl LinkUrl(const std::string& target, const std::filesystem::path& languageFolder) {
    // StrictMode makes a malformed address count as invalid, so it falls through to the file case
    // below instead of opening a half-parsed address.
    const QString text = ToQString(target);
    const QUrl url(text, QUrl::StrictMode);
    // A one-letter scheme is a Windows drive ("C:"), not an address.
    if (url.isValid() && url.scheme().size() > 1) {
        return url;
    }
    // An absolute path is kept as given. A relative one such as "help.html" becomes
    // languageFolder/help.html, so each language opens its own copy.
    const std::filesystem::path file(target);
    return QUrl::fromLocalFile(ToQPath(file.is_absolute() ? file : languageFolder / file));
}

// The font size class used for header captions, the page menus and the macro page's menu font.
constexpr int kCaptionSizeClass = 2;
// The language list's menu is as wide as its control; the globe button's is wider.
constexpr int kGlobeMenuExtraWidth = 80;
// The lighting preview repaints every (6 - speed) x 200 ms while the lighting page is shown.
constexpr int kPreviewSteps = 6;
constexpr int kPreviewStepMs = 200;
// The Apply control shows an upload's progress as a thin bar along its bottom edge.
constexpr int kProgressInset = 10;
constexpr int kProgressHeight = 3;
constexpr QRgb kProgressColour = qRgb(0x9B, 0xE3, 0xFF);

// One notch of a mouse wheel.
constexpr int kWheelNotch = 120;

// Skin coordinates are whole pixels. The cast truncates toward zero, so a pointer at (12.7, 30.2)
// is hit-tested as (12, 30).
SkinPoint ToSkin(const QPointF& p) {
    return {static_cast<std::int32_t>(p.x()), static_cast<std::int32_t>(p.y())};
}

}  // namespace

// The members are built in declaration order. warnings_ gets a lambda rather than a value, so it
// reads the current language each time it needs one.
CNOVU_GMouseDlg::CNOVU_GMouseDlg(WindowServices& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      services_(services),
      images_(services.data.root),
      fonts_(services.fonts, services.notices, services.data.root),
      warnings_(images_, fonts_, [&store = services.store] { return store.LanguageIndex(); }),
      uploads_(services.config, services.library, services.notices, services.dispatcher, this),
      livePreview_(services.transport, services.clock, services.lightingMode) {
    // paintEvent either draws the page image from (0,0) or fills the whole rect, so Qt is told not
    // to clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, move events arrive only while a button is held, and hover highlighting
    // would not follow the pointer.
    setMouseTracking(true);
    resize(kMainWindowDesignSize.width, kMainWindowDesignSize.height);
    warnings_.SetMainWindow(this);

    // The folder is computed at each call, so after a language change the button page reads files
    // from the new language's folder.
    const auto languageFolder = [this] {
        return LanguageFolder(services_.data, services_.store.LanguageIndex());
    };
    pages_[kButtonPage] = std::make_unique<ButtonPageView>(
        images_, skin_, services_.library, services_.presets, languageFolder, services_.notices);
    // Menus are plain heap objects, deleted in the destructor. A choice made in one goes back
    // through Dispatch, the same path as input on the page.
    buttonMenu_ = new ButtonMenu(images_, skin_.functions, services_.library, *this);
    connect(buttonMenu_, &ButtonMenu::assigned, this, [this](int slot, std::int32_t code) {
        Dispatch({PageActionKind::AssignFunction, code, slot});
    });
    connect(buttonMenu_, &ButtonMenu::closed, this, &CNOVU_GMouseDlg::Repaint);
    pages_[kAdvancedPage] = std::make_unique<AdvancedPageView>(images_);
    // The font is selected again at every call, so the macro page's menus follow language and font
    // changes without being told.
    auto macroPage = std::make_unique<MacroPageView>(*this, images_, skin_, services_, [this] {
        return fonts_.SelectFont(kCaptionSizeClass, services_.store.LanguageIndex());
    });
    // The raw pointer is taken before the unique_ptr is moved into pages_. It stays valid as long
    // as pages_ owns the view, which is the window's lifetime.
    macroPage_ = macroPage.get();
    connect(macroPage_, &MacroPageView::repaintRequested, this, &CNOVU_GMouseDlg::Repaint);
    pages_[kMacroPage] = std::move(macroPage);
    pages_[kLightingPage] = std::make_unique<LightingPageView>(images_, services_.texts);
    lightingMenus_ = new LightingMenus(images_, services_.texts, *this);
    connect(lightingMenus_, &LightingMenus::effectChosen, this, [this](int index) {
        Dispatch({PageActionKind::ChooseEffect, index});
    });
    connect(lightingMenus_, &LightingMenus::reactiveKindChosen, this, [this](int slot, int kind) {
        Dispatch({PageActionKind::ChooseReactiveKind, kind, slot});
    });
    connect(lightingMenus_, &LightingMenus::closed, this, &CNOVU_GMouseDlg::Repaint);

    // The timer is single-shot and re-armed from its own timeout. Each interval therefore reads
    // the current speed, and the chain stops as soon as ScheduleLightingPreview finds another page
    // shown.
    lightingPreview_.setSingleShot(true);
    connect(&lightingPreview_, &QTimer::timeout, this, [this] {
        Repaint();
        ScheduleLightingPreview();
    });
    // Only the Apply control's rectangle is invalidated, since the progress bar is drawn there.
    // The size check covers a skin with fewer controls than the header expects.
    connect(&uploads_, &UploadRunner::progressChanged, this, [this] {
        if (header_entry::kApply < static_cast<int>(skin_.pages[kButtonPage].controls.size())) {
            update(QRectOf(skin_.pages[kButtonPage].controls[header_entry::kApply]));
        }
    });
    // The live preview learns the lighting that was uploaded only when the upload wrote and the
    // runner holds an applied result. Otherwise it is just repainted.
    connect(&uploads_, &UploadRunner::uploadFinished, this, [this](bool written) {
        if (written && uploads_.Applied()) {
            livePreview_.Applied(*uploads_.Applied());
        }
        Repaint();
    });
    // The hooks are installed last, because each one calls into members that must already exist.
    SetLanguageHooks();
}

// Menus are torn down before the hooks are cleared and the uploads are awaited. Each of these
// steps runs while every other member is still alive.
CNOVU_GMouseDlg::~CNOVU_GMouseDlg() {
    // An open menu goes first: its end repaints this window, which must still be whole.
    delete menu_;
    delete buttonMenu_;
    delete lightingMenus_;
    // Empty hooks leave the language service with no pointer back into a window that is being
    // destroyed.
    services_.language.SetHooks({});
    uploads_.WaitForAll();
}

// --- Start-up steps -------------------------------------------------------------------------

void CNOVU_GMouseDlg::SetTitleFromLanguage() {
    // The product name depends on the language. titleChanged lets listeners outside the window
    // show the same text.
    const QString title =
        ToQString(services_.store.Device().ProductName(services_.store.LanguageIndex()));
    setWindowTitle(title);
    emit titleChanged(title);
}

void CNOVU_GMouseDlg::CreateFonts() {
    // Before the window is on a screen, screen() can be null, and fonts are then sized for 96 dpi.
    const QScreen* current = screen();
    const double dpi = current != nullptr ? current->logicalDotsPerInchX() : 96.0;
    fonts_.CreateFonts(dpi, services_.store.LanguageIndex(), services_.texts.Fonts());
    // The macro page keeps its own copy of the control font, so it has to be handed the new one
    // after every rebuild.
    macroPage_->SetControlFont(fonts_.ControlFont(services_.store.LanguageIndex()));
}

bool CNOVU_GMouseDlg::LoadSkins() {
    const int language = services_.store.LanguageIndex();
    // On failure the old skin_ stays in place. The caller decides what to do with the false
    // result; the language hook closes the program.
    MainSkinLoad load = LoadMainWindowSkin(services_.ini, services_.notices,
                                           LanguageFolder(services_.data, language),
                                           services_.texts.Text(TextTable::UniqueName_Other, 1));
    if (load.endProgram) {
        return false;
    }
    // The hover state survives a reload: the same point is over the same entries.
    for (std::size_t p = 0; p < load.skin.pages.size(); ++p) {
        load.skin.pages[p].hoverIndex = skin_.pages[p].hoverIndex;
        load.skin.pages[p].lastHoverIndex = skin_.pages[p].lastHoverIndex;
    }
    // The move happens after the hover fields have been copied across from the old skin into the
    // loaded one.
    skin_ = std::move(load.skin);
    warnings_.SetLayout(skin_.warning);
    return true;
}

void CNOVU_GMouseDlg::ApplyMask() {
    // The window's visible shape comes from the main mask image, which is what lets a frameless
    // window have a non-rectangular outline.
    ApplyMaskRegion(*this, images_.Mask(kMainMaskImage));
}

// --- Operations -----------------------------------------------------------------------------

void CNOVU_GMouseDlg::Repaint() {
    // repaints_ counts repaint requests. update() merges several requests into a single paint
    // event.
    ++repaints_;
    update();
}

void CNOVU_GMouseDlg::ShowPage(int page) {
    // Out-of-range pages and the page already shown are ignored, so Leave and Enter run only in
    // pairs on a real change: the old page leaves before the new one enters.
    if (page < 0 || page >= static_cast<int>(kMainPages.size()) || page == page_) {
        return;
    }
    pages_[static_cast<std::size_t>(page_)]->Leave();
    page_ = page;
    pages_[static_cast<std::size_t>(page_)]->Enter();
    if (page_ == kLightingPage) {
        // A pending tick is left alone, so a quick switch back to the lighting page does not
        // restart its interval.
        if (!lightingPreview_.isActive()) {
            ScheduleLightingPreview();
        }
    } else {
        lightingPreview_.stop();
    }
    Repaint();
}

void CNOVU_GMouseDlg::ScheduleLightingPreview() {
    if (page_ != kLightingPage) {
        return;
    }
    const int speed =
        services_.store.Read([](const Settings& s) { return int{s.shared.LED_CYCTIME}; });
    // With speed 2 the interval is (6 - 2) × 200 = 800 ms. With a speed of 5 or more, max keeps
    // one step, so the interval is 200 ms.
    lightingPreview_.start(std::max(1, kPreviewSteps - speed) * kPreviewStepMs);
}

// Menu rows are counted from 1: row 1 picks choices[0]. Row 0 or a row past the list changes
// nothing, but the window still repaints.
void CNOVU_GMouseDlg::ChooseLanguageRow(int headerEntry, int row) {
    const std::vector<int> choices = LanguageMenuChoices(headerEntry);
    if (row >= 1 && row <= static_cast<int>(choices.size())) {
        if (const Result<void> set = services_.language.SetLanguage(
                choices[static_cast<std::size_t>(row - 1)], LanguageChangeOrigin::Menu);
            !set) {
            services_.notices.ShowTip(kTipOperationFailed);
        }
    }
    Repaint();
}

void CNOVU_GMouseDlg::SetLanguageHooks() {
    LanguageChangeHooks hooks;
    // PrepareSaveAll runs before SaveOpenGroup, and a failed save only shows a tip. The language
    // change still goes ahead.
    hooks.saveOpenMacroGroup = [this] {
        services_.library.PrepareSaveAll();
        if (!services_.library.SaveOpenGroup()) {
            services_.notices.ShowTip(kTipOperationFailed);
        }
    };
    hooks.reloadSkins = [this] {
        // A skin that cannot be loaded in the new language ends the program rather than leaving a
        // half-built window.
        if (!LoadSkins()) {
            emit closeProgramRequested();
        }
    };
    hooks.switchMacroFolders = [this](const MacroFolderPaths& paths) {
        // The library is reloaded first, so the macro page refills its lists from the new folders
        // and not from the old ones.
        services_.library.Load(LibraryFolders{services_.data.root, paths.macro, paths.reset});
        macroPage_->Refresh();
    };
    hooks.discardPopupMenus = [this] { CloseMenus(); };
    hooks.setWindowTitle = [this] { SetTitleFromLanguage(); };
    hooks.reloadRecoilPresets = [this](const std::filesystem::path& file) {
        services_.presets.Load(file);
    };
    hooks.recreateFonts = [this] { CreateFonts(); };
    hooks.repaint = [this] { Repaint(); };
    services_.language.SetHooks(std::move(hooks));
}

void CNOVU_GMouseDlg::ReleaseHeaderEntry(int entry) {
    // A header entry acts on release, not on press. Every case except Close ends with a repaint.
    const HeaderRelease release = HeaderActionOnRelease(entry);
    switch (release.action) {
        case HeaderAction::None:
            break;
        case HeaderAction::Minimise:
            showMinimized();
            break;
        case HeaderAction::Close:
            // The window is minimised and hidden before the program is asked to close, so it
            // disappears at once. It returns without repainting.
            showMinimized();
            hide();
            emit closeProgramRequested();
            return;
        case HeaderAction::Apply:
            Apply();
            break;
        case HeaderAction::SelectProfile:
            services_.profiles.SelectProfile(release.profile);
            break;
        case HeaderAction::Import:
            Import();
            break;
        case HeaderAction::Export:
            Export();
            break;
        case HeaderAction::FactoryReset:
            // Any save that an Apply still has pending is finished before the reset, the same
            // order Import and Export keep.
            uploads_.FinishSave();
            services_.profiles.FactoryReset();
            break;
        case HeaderAction::OpenLink:
            OpenLink();
            break;
    }
    Repaint();
}

void CNOVU_GMouseDlg::Apply() {
    // The upload sets the lighting the user stored; a sound reaction would paint over it.
    EndSoundReaction();
    // Refused while any upload runs (the start-up upload included): the click does nothing.
    uploads_.Apply();
}

void CNOVU_GMouseDlg::Import() {
    // The dialog starts beside the executable. Cancelling returns an empty file, and nothing else
    // happens.
    const auto file = services_.files.PickImport(
        DialogStartFolder(QCoreApplication::applicationDirPath().toStdString()));
    if (file) {
        uploads_.FinishSave();  // an Apply's save must not overwrite the imported file
        services_.profiles.Import(*file);
    }
}

void CNOVU_GMouseDlg::Export() {
    const auto file = services_.files.PickExport(
        DialogStartFolder(QCoreApplication::applicationDirPath().toStdString()));
    if (file) {
        uploads_.FinishSave();  // export the file as the last Apply saved it
        services_.profiles.Export(*file);
    }
}

void CNOVU_GMouseDlg::OpenLink() {
    const auto& controls = skin_.pages[kButtonPage].controls;
    if (header_entry::kLink >= static_cast<int>(controls.size())) {
        return;
    }
    // The link target is the skin's caption text for the link control. An empty caption means the
    // skin has no link, and the click does nothing.
    const std::string& target = controls[header_entry::kLink].caption;
    if (!target.empty()) {
        // Opened by the desktop (xdg-open through Qt); tests catch the address with
        // QDesktopServices::setUrlHandler. Whether a browser came up is not ours to know.
        (void)QDesktopServices::openUrl(
            LinkUrl(target, LanguageFolder(services_.data, services_.store.LanguageIndex())));
    }
}

void CNOVU_GMouseDlg::RestoreWindow() {
    // showNormal undoes both minimising and hiding; raise and activateWindow then bring the window
    // to the front with the focus.
    showNormal();
    raise();
    activateWindow();
}

void CNOVU_GMouseDlg::CloseForGood() {
    // The flag is set before close() so that closeEvent accepts the close and hideEvent skips
    // taking back the preview.
    closingForGood_ = true;
    CloseMenus();
    // A step edit waits for the next save of its macro; the end of the program is the last.
    macroPage_->EndEdits();
    macroPage_->SaveEdits();
    close();
}

void CNOVU_GMouseDlg::ShowSoundWave() {
    // The device's current DPI level is read into the shared soundLevel value before the wave
    // window appears.
    services_.soundLevel.store(ReadDpiLevel(services_.transport));
    if (soundWave_ == nullptr) {
        // The wave window is created once and reused. Later openings only reload its skin. Its
        // callback posts a message, so the lighting is restored after the callback's caller has
        // returned.
        soundWave_ = new SoundWave(
            services_, images_, fonts_, [this] { PostMessage(window_message::kRestoreLighting); },
            this);
    } else {
        soundWave_->LoadSkin();
    }
    QPoint centred = pos();
    // The position starts from the point that would centre the main window on the primary screen.
    // Without a screen it starts from the window's own position.
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr) {
        centred = screen->availableGeometry().center() - rect().center();
    }
    soundWave_->move(centred + QPoint(250, 100));
    soundWave_->show();
    soundWave_->raise();
}

void CNOVU_GMouseDlg::EndSoundReaction() {
    // Nothing is done unless a wave window exists and the sound reaction is on, so calling this
    // twice has no effect the second time.
    if (soundWave_ == nullptr || !services_.sound.WaveOn()) {
        return;
    }
    services_.sound.SetWave(false);
    soundWave_->update();
    RestoreLighting();
}

void CNOVU_GMouseDlg::RestoreLighting() {
    // The stored lighting is sent back to the device, and the live preview is told the shared
    // settings now shown, so its next take-back starts from them.
    novu::RestoreLighting(services_.transport, services_.store, services_.ini, services_.data,
                          services_.clock, services_.lightingMode.load());
    livePreview_.Shown(services_.store.Snapshot().shared);
    Repaint();
}

void CNOVU_GMouseDlg::TakeBackLightingPreview() {
    livePreview_.TakeBack();
}

void CNOVU_GMouseDlg::PowerBroadcast() {
    uploads_.Start(UploadTrigger::PowerBroadcast);
}

// --- Mouse ---------------------------------------------------------------------------------

void CNOVU_GMouseDlg::mouseMoveEvent(QMouseEvent* event) {
    // This is the fallback drag used when the window manager will not move the window. The window
    // follows the pointer, keeping the offset taken in StartMove.
    if (manualMove_) {
        move(event->globalPosition().toPoint() - moveOffset_);
        return;
    }
    // A dragged slider follows the pointer wherever it goes; the hover stays where it was.
    if (!Page().Dragging() && TrackMainWindowHover(skin_.pages, page_, ToSkin(event->position()))) {
        Repaint();
    }
    // Move events reach the page even when the hover is frozen, so a dragged slider keeps tracking
    // the pointer.
    Route(PointerEvent::Move, event->position());
}

void CNOVU_GMouseDlg::mousePressEvent(QMouseEvent* event) {
    // Other buttons go to QWidget. A right click is handled on release, in mouseReleaseEvent.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Hover is computed again for the press: the click is dispatched by what is under it.
    if (TrackMainWindowHover(skin_.pages, page_, ToSkin(event->position()))) {
        Repaint();
    }
    // Any press closes open menus and commits macro editors before the press is interpreted, so
    // what it triggers sees the edited values.
    CloseMenus();
    if (page_ == kMacroPage) {
        macroPage_->EndEdits();
    }
    const int header = HoveredHeaderEntry(skin_.pages);
    // A refused press returns before held_ is set, so the control under it is not drawn pressed.
    if (RefusedWhileRecording(header)) {
        return;
    }
    // The snapshot is a copy, so the context stays fixed even if routing the press updates the
    // store.
    const Settings settings = services_.store.Snapshot();
    const DeviceDescription device = services_.store.Device();
    const PageContext context{skin_.pages[static_cast<std::size_t>(page_)], settings, device};
    // Only a control that acts is drawn pressed; text and pictures take no click.
    if (HeaderEntryActs(header) || ActingPageEntry(context) != kNoControl) {
        held_ = true;
        Repaint();
    }
    // The press reaches the current page first. Only afterwards can a tab switch the page or a
    // language control open its menu.
    Route(PointerEvent::Press, event->position());
    if (const std::optional<int> page = PageOfTab(header)) {
        ShowPage(*page);
    }
    if (header == header_entry::kLanguageList || header == header_entry::kLanguageButton) {
        OpenLanguageMenuFor(header);
    }
    // PressMovesWindow decides from the hovered entries whether the press lands on a draggable
    // part of the window.
    if (PressMovesWindow(skin_.pages, page_)) {
        StartMove(event->globalPosition());
    }
}

void CNOVU_GMouseDlg::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        Route(PointerEvent::RightClick, event->position());
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The drag and the pressed look are cleared before the recording check, so a refused release
    // still ends them.
    manualMove_ = false;
    held_ = false;
    const int header = HoveredHeaderEntry(skin_.pages);
    // tell is false here: the matching press has already shown the recording tip, and a release
    // must not show it again.
    if (RefusedWhileRecording(header, false)) {
        return;
    }
    Route(PointerEvent::Release, event->position());
    // A header release returns at once, because ReleaseHeaderEntry repaints on its own.
    if (header != kNoControl) {
        ReleaseHeaderEntry(header);
        return;
    }
    Repaint();
}

bool CNOVU_GMouseDlg::RefusedWhileRecording(int header, bool tell) {
    // The answer depends on the hovered header entry and on the macro page's hovered entry, so
    // presses on the macro page's own controls can still act during a recording.
    if (!macroPage_->Recording() ||
        PressActsWhileRecording(header, skin_.pages[kMacroPage].hoverIndex)) {
        return false;
    }
    if (tell) {
        services_.notices.ShowTip(kTipRecording);
    }
    return true;
}

void CNOVU_GMouseDlg::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Route(PointerEvent::DoubleClick, event->position());
    }
}

void CNOVU_GMouseDlg::wheelEvent(QWheelEvent* event) {
    // A notch is 120 units of angleDelta. A delta of 240 gives 2 steps, -120 gives -1, and a fine
    // delta under 120 gives 0 through integer division.
    Route(PointerEvent::Wheel, event->position(), event->angleDelta().y() / kWheelNotch);
}

// The header's entries are the first kHeaderEntryCount controls of the button page's skin. On that
// page, a hovered index below the count belongs to the header, not to the page, and yields
// kNoControl.
int CNOVU_GMouseDlg::PageEntry() const {
    const int hovered = skin_.pages[static_cast<std::size_t>(page_)].hoverIndex;
    if (page_ == kButtonPage) {
        return hovered >= kHeaderEntryCount ? hovered : kNoControl;
    }
    return hovered;
}

int CNOVU_GMouseDlg::ActingPageEntry(const PageContext& context) const {
    const int entry = PageEntry();
    // On the macro page the recoil entries act whatever the page view's Acts says, matching the
    // separate path Route gives them.
    if (page_ == kMacroPage && RecoilEntryActs(entry)) {
        return entry;
    }
    return entry != kNoControl && Page().Acts(entry, context) ? entry : kNoControl;
}

void CNOVU_GMouseDlg::Route(PointerEvent event, const QPointF& position, int wheelSteps) {
    const Settings settings = services_.store.Snapshot();
    const DeviceDescription device = services_.store.Device();
    const PageContext context{skin_.pages[static_cast<std::size_t>(page_)], settings, device};
    const PageInput input{event, PageEntry(), ToSkin(position), wheelSteps};
    // Recoil entries on the macro page skip the page view: RecoilEntryInput builds their action
    // directly.
    if (page_ == kMacroPage && RecoilEntryActs(input.entry)) {
        Dispatch(RecoilEntryInput(input));
        return;
    }
    Dispatch(Page().Input(input, context));
}

void CNOVU_GMouseDlg::Dispatch(const PageAction& action) {
    // Only None returns without a repaint. Every other kind, including unknown ones that fall to
    // default, ends with a repaint.
    switch (action.kind) {
        case PageActionKind::None:
            return;
        case PageActionKind::ShowTip:
            services_.notices.ShowTip(action.value);
            break;
        case PageActionKind::OpenMenu:
            if (action.value == menu_kind::kButton) {
                OpenButtonMenu(action.slot, action.entry);
            } else if (action.value == menu_kind::kInsert) {
                const auto& controls = skin_.pages[kMacroPage].controls;
                // at() throws if the action's entry is outside the macro page's controls. The
                // other menus check their entry range instead.
                macroPage_->OpenInsertMenu(
                    QRectOf(controls.at(static_cast<std::size_t>(action.entry))));
            } else {
                OpenLightingMenu(action);
            }
            break;
        case PageActionKind::ChoosePlayMode:
            macroPage_->ChoosePlayMode(action.value);
            break;
        case PageActionKind::ToggleRecording:
            macroPage_->ToggleRecording();
            break;
        case PageActionKind::ToggleSoftwareMacros:
            services_.store.Update(
                [](Settings& s) { s.shared.SOFT_HARD_MAC = s.shared.SOFT_HARD_MAC == 1 ? 0 : 1; });
            break;
        case PageActionKind::ToggleDpiLevel:
            services_.store.Update([&](Settings& s) { ToggleDpiLevel(s.shared, action.value); });
            break;
        case PageActionKind::OpenSoundWindow:
            ShowSoundWave();
            break;
        case PageActionKind::OpenRecoilDlg:
            ShowRecoilDialog();
            break;
        case PageActionKind::AssignFunction: {
            // KEYNUM is read before the update, so the lambda that changes the settings does not
            // have to go back to the store.
            const int keyNum = services_.store.Device().KEYNUM;
            services_.store.Update(
                [&](Settings& s) { AssignButtonFunction(s, action.slot, action.value, keyNum); });
            break;
        }
        case PageActionKind::SelectDpiLevel:
            services_.store.Update([&](Settings& s) { SelectDpiLevel(s.shared, action.value); });
            break;
        case PageActionKind::PickDpiColour:
            PickDpiColour(action.value);
            break;
        case PageActionKind::SetSliderStep:
            services_.store.Update(
                [&](Settings& s) { SetAdvancedSliderStep(s.shared, action.entry, action.value); });
            break;
        case PageActionKind::ChooseRate:
            services_.store.Update([&](Settings& s) { SetUsbSpeed(s.shared, action.value); });
            break;
        case PageActionKind::PickUserColour:
            PickUserColour(action.value);
            break;
        default:
            // All lighting edits share one handler. A kind that is neither listed nor a lighting
            // edit is ignored, but still repaints.
            if (IsLightingEdit(action.kind)) {
                EditLighting(action);
            }
            break;
    }
    Repaint();
}

void CNOVU_GMouseDlg::PickDpiColour(int level) {
    // A modal dialog takes the pointer: the release of this press may never reach the window.
    held_ = false;
    // Cancelling the dialog changes nothing. The three channels are set in one Update, so the
    // colour changes as a whole.
    const std::optional<PickedColour> picked = services_.colours.PickColour();
    if (!picked) {
        return;
    }
    services_.store.Update([&](Settings& s) {
        SetDpiColour(s.shared, level, Channel::Red, picked->red);
        SetDpiColour(s.shared, level, Channel::Green, picked->green);
        SetDpiColour(s.shared, level, Channel::Blue, picked->blue);
    });
}

void CNOVU_GMouseDlg::EditLighting(const PageAction& action) {
    const int keyNum = services_.store.Device().KEYNUM;
    // The preview is sent only when Update passes on a true result from ApplyLightingAction. An
    // edit that reports no change sends nothing to the device.
    if (services_.store.Update(
            [&](Settings& s) { return ApplyLightingAction(s, action, keyNum); })) {
        PreviewLighting();
    }
}

void CNOVU_GMouseDlg::PickUserColour(int colour) {
    // A modal dialog takes the pointer: the release of this press may never reach the window.
    held_ = false;
    const std::optional<PickedColour> picked = services_.colours.PickColour();
    if (!picked) {
        return;
    }
    services_.store.Update([&](Settings& s) {
        SetUserColour(s.shared, colour, Channel::Red, picked->red);
        SetUserColour(s.shared, colour, Channel::Green, picked->green);
        SetUserColour(s.shared, colour, Channel::Blue, picked->blue);
    });
    // A user colour is lighting, so unlike a DPI colour it is previewed at once.
    PreviewLighting();
}

void CNOVU_GMouseDlg::PreviewLighting() {
    // While the sound reaction drives the lighting it would paint over a preview at once; the
    // resynchronisation at its end shows the edited lighting.
    if (services_.sound.WaveOn()) {
        return;
    }
    // The preview is built from a fresh snapshot of the shared settings, taken after the update
    // has been applied.
    livePreview_.Show(services_.store.Snapshot().shared);
}

void CNOVU_GMouseDlg::ShowRecoilDialog() {
    // Only one recoil dialog exists at a time. A second request raises the open one instead of
    // opening another.
    if (recoil_) {
        recoil_->raise();
        return;
    }
    auto* dialog = new CDialogGun(services_, images_, fonts_, this);
    // The dialog is centred over the main window. open() shows it modally to this window without
    // blocking this call.
    dialog->move(mapToGlobal(rect().center()) - dialog->rect().center());
    connect(dialog, &QDialog::finished, this, [this] { Repaint(); });
    recoil_ = dialog;
    dialog->open();
}

CMenuDlg* CNOVU_GMouseDlg::OpenMenu() const {
    // The checks run in a fixed order: the language menu, then a lighting menu, then the top macro
    // menu, then the top button menu. The first one open wins.
    if (menu_) {
        return menu_;
    }
    if (CMenuDlg* lighting = lightingMenus_->Open()) {
        return lighting;
    }
    if (CMenuDlg* macroMenu = macroPage_->Menus().Top()) {
        return macroMenu;
    }
    return buttonMenu_->Top();
}

void CNOVU_GMouseDlg::CloseMenus() {
    if (menu_) {
        // menu_ is cleared at once, so OpenMenu stops reporting a menu that is already closing.
        menu_->close();
        menu_ = nullptr;
    }
    buttonMenu_->Close();
    lightingMenus_->Close();
    macroPage_->CloseMenus();
}

void CNOVU_GMouseDlg::StartMove(const QPointF& globalPosition) {
    // Listeners hear of the drag before either way of moving starts. Example: pointer at (500,300)
    // with the window at (400,250) gives offset (100,50), and a later pointer at (600,320) moves
    // the window to (500,270).
    emit windowMoveStarted();
    // The window manager moves the window where it can; elsewhere the window follows the
    // mouse itself until the button is released.
    if (windowHandle() != nullptr && windowHandle()->startSystemMove()) {
        return;
    }
    manualMove_ = true;
    moveOffset_ = globalPosition.toPoint() - pos();
}

void CNOVU_GMouseDlg::OpenLanguageMenuFor(int entry) {
    const auto& controls = skin_.pages[kButtonPage].controls;
    if (entry >= static_cast<int>(controls.size())) {
        return;
    }
    CloseMenus();
    const SkinControl& control = controls[static_cast<std::size_t>(entry)];
    const std::vector<int> languages = LanguageMenuChoices(entry);
    // The language menu is built directly here as a CMenuDlg held in menu_, unlike the button and
    // lighting menus, which their own objects open.
    const MenuKindSkin& kind = *MenuKindOf(menu_kind::kLanguage);
    MenuSheet sheet;
    sheet.kind = kind.kind;
    sheet.images = MenuImages(kind.skin, kind.variant);
    sheet.geometry = MenuGeometryOf(images_, kind, static_cast<int>(languages.size()));
    // The list's menu matches its control's width, while the globe's is wider: a 120-pixel globe
    // control gets a 200-pixel menu.
    sheet.geometry.width =
        entry == header_entry::kLanguageList ? control.width : control.width + kGlobeMenuExtraWidth;
    for (int language : languages) {
        sheet.bandFolders.push_back(LanguageFolder(services_.data, language));
    }
    // The item count is captured by value, so the result function does not depend on the sheet
    // that is moved into the menu below.
    sheet.result = [items = sheet.geometry.items](int item) {
        return MenuResultOnRelease(menu_kind::kLanguage, item, items);
    };
    auto* menu = new CMenuDlg(images_, std::move(sheet), this);
    const QPoint below = mapToGlobal(QPoint(control.x, control.y + control.height));
    // The menu opens just below its control and is pushed back on screen if it would overflow.
    // Without a screen the area is the menu's own rect, so it stays where it is.
    const QRect area = screen() != nullptr ? screen()->geometry() : QRect(below, menu->size());
    const ScreenRect placed = KeepOnScreen({below.x(), below.y(), menu->width(), menu->height()},
                                           {area.x(), area.y(), area.width(), area.height()});
    menu->move(placed.x, placed.y);
    connect(menu, &CMenuDlg::chosen, this, [this, entry](const MenuResult& result) {
        if (result.kind == MenuResultKind::Language) {
            ChooseLanguageRow(entry, result.value);
        }
    });
    // The window repaints when the menu is destroyed, so the language control does not keep
    // showing as pressed or hovered.
    connect(menu, &QObject::destroyed, this, [this] { Repaint(); });
    menu_ = menu;
    menu->show();
}

void CNOVU_GMouseDlg::OpenButtonMenu(int slot, int entry) {
    const auto& controls = skin_.pages[kButtonPage].controls;
    if (entry < 0 || entry >= static_cast<int>(controls.size())) {
        return;
    }
    CloseMenus();
    const SkinControl& control = controls[static_cast<std::size_t>(entry)];
    // The control's rectangle is converted to global coordinates for the menu to place itself
    // beside it. An empty area is passed when no screen is known.
    const QRect onScreen(mapToGlobal(QPoint(control.x, control.y)),
                         QSize(control.width, control.height));
    const QRect area = screen() != nullptr ? screen()->geometry() : QRect();
    buttonMenu_->Open(slot, onScreen, area,
                      fonts_.SelectFont(kCaptionSizeClass, services_.store.LanguageIndex()));
}

void CNOVU_GMouseDlg::OpenLightingMenu(const PageAction& action) {
    const auto& controls = skin_.pages[kLightingPage].controls;
    if (action.entry < 0 || action.entry >= static_cast<int>(controls.size())) {
        return;
    }
    CloseMenus();
    const SkinControl& control = controls[static_cast<std::size_t>(action.entry)];
    const QRect onScreen(mapToGlobal(QPoint(control.x, control.y)),
                         QSize(control.width, control.height));
    const QRect area = screen() != nullptr ? screen()->geometry() : QRect();
    QFont font = fonts_.SelectFont(kCaptionSizeClass, services_.store.LanguageIndex());
    // The effect menu needs no slot. Every other lighting menu kind opens the reactive-kind menu
    // for action.slot.
    if (action.value == menu_kind::kEffect) {
        lightingMenus_->OpenEffectMenu(onScreen, area, std::move(font));
    } else {
        lightingMenus_->OpenReactiveKindMenu(action.slot, onScreen, area, std::move(font));
    }
}

// --- Window --------------------------------------------------------------------------------

void CNOVU_GMouseDlg::closeEvent(QCloseEvent* event) {
    // Keys typed once the window is gone belong to the other programs again.
    macroPage_->AbandonRecording();
    if (closingForGood_) {
        event->accept();
        return;
    }
    // The window manager's close keeps the program running in the notification area. Without
    // one, a hidden window could never be brought back: it is only minimised.
    event->ignore();
    // The close is refused. The window is minimised, and also hidden if a notification-area icon
    // can bring it back.
    showMinimized();
    if (trayAvailable_) {
        hide();
    }
}

void CNOVU_GMouseDlg::PostMessage(int message) {
    // The handler runs later through the dispatcher, not inside the caller. Messages other than
    // kRestoreLighting do nothing.
    services_.dispatcher.Post(this, [this, message] {
        if (message == window_message::kRestoreLighting) {
            RestoreLighting();
        }
    });
}

void CNOVU_GMouseDlg::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Once the program closes for good the closing sequence has taken the previews back, and
    // without a mouse nothing is sent.
    if (!closingForGood_) {
        // A hide that only goes to the notification area hands the device back its own lighting
        // instead of the preview.
        TakeBackLightingPreview();
    }
}

void CNOVU_GMouseDlg::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The flag is cleared at once, so only the first show minimises. Minimising is deferred by a
    // zero timer until the show has finished.
    if (startHidden_) {
        startHidden_ = false;
        QTimer::singleShot(0, this, [this] { showMinimized(); });
    }
}

// --- Painting ------------------------------------------------------------------------------

void CNOVU_GMouseDlg::PaintHeader(PageCanvas& c) {
    const SkinLayout& header = skin_.pages[kButtonPage];
    // HeaderLookOf decides which header entries are drawn from the down image: the current page's
    // tab, the held control and the active configuration. The hovered one is drawn from the over
    // image.
    const HeaderLook look =
        HeaderLookOf(c.settings.CurConfig, page_, HoveredHeaderEntry(skin_.pages), held_);
    for (int entry : look.fromDown) {
        CopyEntry(c.painter, c.down, header, entry);
    }
    if (look.hoveredFromOver != kNoControl) {
        CopyEntry(c.painter, c.over, header, look.hoveredFromOver);
    }
}

void CNOVU_GMouseDlg::PaintHeaderTexts(QPainter& painter, const QFont& font) {
    painter.setFont(font);
    const SkinLayout& header = skin_.pages[kButtonPage];
    // The loop stops at the header's size or at the skin's control count, whichever is smaller, so
    // a short skin is never indexed past its end.
    const int last = std::min(kHeaderEntryCount, static_cast<int>(header.controls.size()));
    for (int entry = 0; entry < last; ++entry) {
        if (!HeaderShowsText(entry)) {
            continue;
        }
        // Entry 4's skin text is, in every language folder, that language's own name.
        const SkinControl& control = header.controls[static_cast<std::size_t>(entry)];
        DrawCentred(painter, QRectOf(control), ToQString(control.caption), kCaptionWhite);
    }
}

void CNOVU_GMouseDlg::PaintProgress(QPainter& painter) {
    const auto& controls = skin_.pages[kButtonPage].controls;
    // Nothing is drawn when no upload runs or nothing is planned, and the Planned() > 0 check also
    // keeps the division below safe.
    if (!uploads_.Running() || uploads_.Planned() <= 0 ||
        header_entry::kApply >= static_cast<int>(controls.size())) {
        return;
    }
    const QRect apply = QRectOf(controls[header_entry::kApply]);
    const int full = apply.width() - 2 * kProgressInset;
    // Example: an Apply control 140 pixels wide gives full = 140 - 20 = 120, and 3 of 4 steps sent
    // gives done = 90. min keeps an overshoot at full width.
    const int done = full * std::min(uploads_.Sent(), uploads_.Planned()) / uploads_.Planned();
    painter.fillRect(QRect(apply.left() + kProgressInset, apply.bottom() - kProgressHeight - 3,
                           done, kProgressHeight),
                     QColor(kProgressColour));
}

void CNOVU_GMouseDlg::paintEvent(QPaintEvent*) {
    // Qt composes the window in its backing store and shows the finished picture: nothing is
    // drawn to the screen piece by piece.
    images_.SetDevicePixelRatio(devicePixelRatioF());
    QPainter painter(this);
    const SkinImageNames names = PageImages(kMainPages[static_cast<std::size_t>(page_)]);
    const QPixmap normal = images_.Get(names.normal);
    // Without a page image the window is filled with a flat colour instead, so the opaque-paint
    // promise still holds.
    if (normal.isNull()) {
        painter.fillRect(rect(), QColor(0x10, 0x14, 0x1A));
    } else {
        painter.drawPixmap(0, 0, normal);
    }
    const Settings settings = services_.store.Snapshot();
    const DeviceDescription device = services_.store.Device();
    const QFont font = fonts_.SelectFont(kCaptionSizeClass, services_.store.LanguageIndex());
    const SkinLayout& layout = skin_.pages[static_cast<std::size_t>(page_)];
    PageCanvas canvas{painter,
                      normal,
                      images_.Get(names.over),
                      images_.Get(names.down),
                      layout,
                      ActingPageEntry(PageContext{layout, settings, device}),
                      held_,
                      settings,
                      device,
                      font};
    PageView& page = Page();
    // The order is what gets layered: page images, then the header over them, then the progress
    // bar over the Apply control, then page texts and header captions on top.
    page.PaintImages(canvas);
    PaintHeader(canvas);
    PaintProgress(painter);
    page.PaintTexts(canvas);
    PaintHeaderTexts(painter, font);
}

}  // namespace novu
