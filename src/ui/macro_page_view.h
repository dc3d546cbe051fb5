#pragma once

#include <QFont>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "input/key_codes.h"
#include "input/keyboard_capturer.h"
#include "macro/macro_editor.h"
#include "macro/macro_import_export.h"
#include "macro/macro_recorder.h"
#include "macro/macro_recorder_time.h"
#include "skin/macro_page_rules.h"
#include "skin/skin_reader.h"
#include "ui/file_picker.h"
#include "ui/key_capture_dlg.h"
#include "ui/list_box_xi.h"
#include "ui/page_view.h"

namespace novu {

class SkinImageCache;
class MacroMenus;
struct MacroPageEffects;
struct MainWindowSkin;
struct WindowServices;

// The macro page: the macro tree, the step list and the lighting-step list of the selected
// macro, and the repeat-count box, as child windows placed by the page's skin file; the
// play mode and the execution switch are painted. The children exist while the page is
// shown. The tree's highlighted row, the library's selected row and the steps shown are
// always the same row, whether it was chosen by the pointer or the keyboard. The page's
// menus reach the library, the step editor and the import and export; everything they
// decide arrives as MacroPageEffects and is shown here.
class MacroPageView final : public QObject, public PageView {
    Q_OBJECT

public:
    MacroPageView(QWidget& window, SkinImageCache& images, const MainWindowSkin& skin,
                  WindowServices& services, std::function<QFont()> menuFont);
    ~MacroPageView() override;

    void SetControlFont(std::optional<QFont> font) { controlFont_ = std::move(font); }
    // How recording takes the keyboard; the toolkit's grab of the window unless a test
    // scripts it.
    void SetKeyboardCapturers(KeyboardCapturerFactory capturers);

    void Enter() override;
    void Leave() override;
    // The library changed under the page (a language change): fill the lists again.
    void Refresh();

    void PaintImages(PageCanvas& canvas) override;
    void PaintTexts(PageCanvas& canvas) override;
    bool Acts(int entry, const PageContext& context) const override;
    PageAction Input(const PageInput& input, const PageContext& context) override;

    // The child windows while the page is shown, else null.
    CListBoxXI* Tree() const { return tree_; }
    CListBoxXI* Steps() const { return steps_; }
    CListBoxXI* LightingSteps() const { return lighting_; }
    CEditEx* RepeatBox() const { return repeat_; }
    MacroMenus& Menus() { return *menus_; }

    // A row of the tree was clicked.
    void ClickTreeRow(int row);
    // The insert control: opens the insert menu beside `control` (window pixels).
    void OpenInsertMenu(const QRect& control);
    // A play-mode control.
    void ChoosePlayMode(int control);
    // The record control: starts recording the selected macro from the keyboard, or stops
    // and writes it.
    void ToggleRecording();
    bool Recording() const { return recorder_.IsRecording(); }
    // Ends a recording without writing anything; the macro is as it was before.
    void AbandonRecording();
    // Closes the page's menus and commits its open in-place editors (a press on the page).
    void CloseMenus();
    void EndEdits();
    // Writes the shown macro when an edit of it has not reached its file yet; a failure
    // shows tip text 6 and keeps the edit for the next save.
    void SaveEdits();

signals:
    void repaintRequested();

private:
    CListBoxXI* MakeList(const SkinRect& rect, int indentIcon, int indent);
    void Connect();
    void FillTree();
    void FillSteps(const StepListRows& rows);
    void FillLighting(const std::vector<StepLine>& rows);
    void ShowSelectedMacro();
    void SelectQuietly(CListBoxXI* list, int row);
    MacroTreeSelection Selection() const;
    // The macro of the tree's selected row, or null.
    MacroRecord* SelectedMacro();
    std::optional<std::uint8_t> ShownPlayMode() const;
    void Apply(const MacroPageEffects& effects);
    void WriteShownMacro();
    void RecordKey(const CapturedKeyEvent& event);

    // Commands (macro_page_commands.cpp).
    void TreeSelectionChanged(int row);
    void TreeRightClick(int row, QPoint global);
    void StepRightClick(int row, QPoint global);
    void LightingRightClick(int row, QPoint global);
    void RunCommand(int kind, int entry);
    void RunTreeCommand(int kind, int entry);
    void CaptureKey(const KeyCaptureRequest& current);
    void OpenMenu(int kind, QPoint topLeft);
    MacroFileChoice Choice(MacroFileKind kind, bool import);

    QWidget& window_;
    SkinImageCache& images_;
    const MainWindowSkin& skin_;
    WindowServices& services_;
    std::function<QFont()> menuFont_;
    MacVkAndText keys_;
    KeyNameFunction keyName_;
    ClockTimeOfDay timeOfDay_;
    MacroRecorder recorder_;
    MacroEditor editor_;
    MacroImportExport importExport_;
    MacroMenus* menus_;
    std::optional<QFont> controlFont_;
    QPointer<CListBoxXI> tree_;
    QPointer<CListBoxXI> steps_;
    QPointer<CListBoxXI> lighting_;
    QPointer<CEditEx> repeat_;
    KeyboardCapturerFactory capturers_;
    std::unique_ptr<KeyboardCapturer> keyboard_;
    // The recorded macro as it was when recording started, and its index in the open group.
    std::optional<MacroRecord> beforeRecording_;
    int recordingIndex_ = 0;
    QPoint menuAnchor_;
    bool filling_ = false;
    bool unsaved_ = false;
};

}  // namespace novu
