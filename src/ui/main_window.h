#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "skin/main_window_rules.h"
#include "skin/main_window_skin.h"
#include "skin/page_input.h"
#include "ui/lighting_preview.h"
#include "ui/macro_page_view.h"
#include "ui/menu_dlg.h"
#include "ui/page_view.h"
#include "ui/recoil_dlg.h"
#include "ui/skin_fonts.h"
#include "ui/skin_image_cache.h"
#include "ui/sound_wave.h"
#include "ui/upload_runner.h"
#include "ui/warning_dlg.h"
#include "ui/window_services.h"

namespace novu {

class ButtonMenu;
class LightingMenus;

// CNOVU_GMouseDlg: the application's main window. A borderless window drawn entirely from
// the skin images, shaped by its mask, with a header present on every page and one of four
// pages below it. It paints from the settings store and the skin; the rules of what a click
// does and what is drawn selected live in the core (skin/*_rules.h, config, device).
class CNOVU_GMouseDlg : public QWidget {
    Q_OBJECT

public:
    explicit CNOVU_GMouseDlg(WindowServices& services, QWidget* parent = nullptr);
    ~CNOVU_GMouseDlg() override;

    // --- Start-up steps (in the order the application runs them) ----------------------------
    // The window title from the product name of the current language.
    void SetTitleFromLanguage();
    // CreateFonts for the screen the window is on and the current language.
    void CreateFonts();
    // Reads the four page layouts, the function names and the warning dialog's layout from
    // the language folder. A missing skin file shows tip text 5 and answers false: the
    // program must close.
    bool LoadSkins();
    // Shapes the window from "main_mask.jpg".
    void ApplyMask();
    // The first show minimises the window (the command line asked to start hidden).
    void SetStartHidden(bool hidden) { startHidden_ = hidden; }
    // Without a notification area the window cannot be hidden on close: it is minimised.
    void SetTrayAvailable(bool available) { trayAvailable_ = available; }

    WarningPresenter& Warnings() { return warnings_; }
    UploadRunner& Uploads() { return uploads_; }
    SkinFonts& Fonts() { return fonts_; }

    // --- State, for the application and for tests -------------------------------------------
    int CurrentPage() const { return page_; }
    const MainLayouts& Layouts() const { return skin_.pages; }
    const MainWindowSkin& Skin() const { return skin_; }
    bool ButtonHeld() const { return held_; }
    int RepaintRequests() const { return repaints_; }
    MacroPageView& MacroPage() { return *macroPage_; }
    // The open first-level popup menu, or null; at most one is open.
    CMenuDlg* OpenMenu() const;
    ButtonMenu& ButtonMenus() { return *buttonMenu_; }
    LightingMenus& LightingMenu() { return *lightingMenus_; }
    LightingPreview& LivePreview() { return livePreview_; }

    // --- Operations --------------------------------------------------------------------------
    // Repaint: the whole window.
    void Repaint();
    // Page switching (a header tab).
    void ShowPage(int page);
    // A language menu's choice (row 1.. of the menu opened from `headerEntry`).
    void ChooseLanguageRow(int headerEntry, int row);
    // A header entry released: its action.
    void ReleaseHeaderEntry(int entry);
    // Shows, restores and raises the window (tray, second start).
    void RestoreWindow();
    // Any thread: a numbered message (window_messages.h), handled on the window's thread.
    void PostMessage(int message);
    // Closes the window for good at the end of the closing sequence.
    void CloseForGood();
    // Applies what a page's rules or a menu decided, then repaints once.
    void Dispatch(const PageAction& action);
    // Opens the sound-reactive window: reads the mouse's DPI level, creates the window on the
    // first opening (which starts the reaction) or reloads its skin, places it beside where
    // the main window sits centred on the desktop and shows it.
    void ShowSoundWave();
    // The sound-reactive window, or null before its first opening.
    SoundWave* SoundWaveWindow() const { return soundWave_; }
    // Opens the recoil preset dialog (modal to this window) over the window's centre.
    void ShowRecoilDialog();
    // The open recoil preset dialog, or null.
    CDialogGun* RecoilDialogWindow() const { return recoil_; }
    // Ends a running reaction before something else sets the mouse's lighting (an Apply, the
    // closing sequence): the wave is switched off and the stored lighting restored.
    void EndSoundReaction();
    // Lighting previews left unapplied are taken back (the window is hidden or the program
    // closes).
    void TakeBackLightingPreview();

public slots:
    // Lighting resynchronisation (the sound-reactive window ended).
    void RestoreLighting();
    // The system resumed from sleep: the whole device image is sent again.
    void PowerBroadcast();

signals:
    // The close control or the tray's exit: the application runs the closing sequence.
    void closeProgramRequested();
    // A press on empty space started moving the window.
    void windowMoveStarted();
    // The title changed with the language (the tray shows it as its tip).
    void titleChanged(const QString& title);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void SetLanguageHooks();
    void OpenLanguageMenuFor(int entry);
    void OpenButtonMenu(int slot, int entry);
    // Asks the user for a DPI level's colour and stores it.
    void PickDpiColour(int level);
    void OpenLightingMenu(const PageAction& action);
    void EditLighting(const PageAction& action);
    void PickUserColour(int colour);
    void PreviewLighting();
    void CloseMenus();
    void StartMove(const QPointF& globalPosition);
    PageView& Page() const { return *pages_[static_cast<std::size_t>(page_)]; }
    // The entry of the shown page's layout under the pointer (below the header on the button
    // page), and the same entry only when it acts.
    int PageEntry() const;
    // While a macro is recorded, a press beside the controls that end or keep the recording
    // does nothing (the press tells the user why).
    bool RefusedWhileRecording(int header, bool tell = true);
    int ActingPageEntry(const PageContext& context) const;
    // A pointer input of the shown page through its rules to the dispatcher.
    void Route(PointerEvent event, const QPointF& position, int wheelSteps = 0);
    void PaintHeader(PageCanvas& canvas);
    void PaintHeaderTexts(QPainter& painter, const QFont& font);
    void PaintProgress(QPainter& painter);
    void Apply();
    void Import();
    void Export();
    void OpenLink();
    void ScheduleLightingPreview();

    WindowServices& services_;
    SkinImageCache images_;
    SkinFonts fonts_;
    WarningPresenter warnings_;
    UploadRunner uploads_;
    MainWindowSkin skin_;
    std::array<std::unique_ptr<PageView>, kMainPages.size()> pages_;
    MacroPageView* macroPage_ = nullptr;
    ButtonMenu* buttonMenu_ = nullptr;
    LightingMenus* lightingMenus_ = nullptr;
    LightingPreview livePreview_;
    QPointer<CMenuDlg> menu_;
    SoundWave* soundWave_ = nullptr;  // a child window: goes with this one
    QPointer<CDialogGun> recoil_;
    QTimer lightingPreview_;

    int page_ = kButtonPage;
    bool held_ = false;
    int repaints_ = 0;
    bool startHidden_ = false;
    bool trayAvailable_ = true;
    bool closingForGood_ = false;
    bool manualMove_ = false;
    QPoint moveOffset_;
};

}  // namespace novu
