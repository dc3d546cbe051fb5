// The macro page's commands: the right clicks of its lists, the choices of its menus, the
// key capture of a step and the file dialogs of import and export.
#include <QDir>

#include "macro/macro_library.h"
#include "ui/file_picker.h"
#include "ui/key_picker.h"
#include "ui/macro_menus.h"
#include "ui/macro_page_view.h"
#include "ui/window_services.h"

namespace novu {

namespace {

// The lighting step's menus open this far below the pointer.
constexpr int kLightingMenuBelowCursor = 10;

namespace group_item {
constexpr int kNewGroup = 1;
constexpr int kNewMacro = 2;
constexpr int kDeleteGroup = 3;
constexpr int kResetAll = 4;
constexpr int kRename = 5;
constexpr int kImportGroup = 6;
constexpr int kExportGroup = 7;
constexpr int kImportMacro = 8;
}  // namespace group_item

namespace macro_item {
constexpr int kRename = 1;
constexpr int kDelete = 2;
constexpr int kExport = 3;
constexpr int kImport = 4;
}  // namespace macro_item

}  // namespace

void MacroPageView::OpenMenu(int kind, QPoint topLeft) {
    menus_->Open(kind, topLeft, menuFont_());
}

void MacroPageView::TreeRightClick(int row, QPoint global) {
    MacroLibrary& library = services_.library;
    if (row < 0 || row >= static_cast<int>(library.Rows().size())) {
        OpenMenu(menu_kind::kMacroGroup, global);
        return;
    }
    const MacroTreeRow target = library.Rows()[static_cast<std::size_t>(row)];
    if (row != library.SelectedRow()) {
        // The row becomes the selected row and its macro is shown, as a left click would do;
        // a group keeps its expansion.
        ClickTreeRow(row);
        if (target.isGroup) {
            library.SetExpanded(target.group, !library.Expanded(target.group));
            library.RebuildTree();
            FillTree();
        }
    }
    OpenMenu(target.isGroup ? menu_kind::kMacroGroup : menu_kind::kMacroRow, global);
}

void MacroPageView::StepRightClick(int row, QPoint global) {
    MacroRecord* macro = SelectedMacro();
    if (macro == nullptr || row < 0) {
        return;
    }
    menuAnchor_ = global;
    Apply(editor_.StepListRightClick(*macro, row));
}

void MacroPageView::LightingRightClick(int row, QPoint global) {
    MacroRecord* macro = SelectedMacro();
    if (macro == nullptr || row < 0) {
        return;
    }
    menuAnchor_ =
        QPoint(lighting_->mapToGlobal(QPoint(0, 0)).x(), global.y() + kLightingMenuBelowCursor);
    Apply(editor_.LightingRightClick(*macro, row));
}

void MacroPageView::RunCommand(int kind, int entry) {
    if (!tree_) {
        return;  // the page was left while the menu was open
    }
    if (kind == menu_kind::kMacroGroup || kind == menu_kind::kMacroRow) {
        RunTreeCommand(kind, entry);
        return;
    }
    MacroRecord* macro = SelectedMacro();
    if (macro == nullptr) {
        return;
    }
    // Step edits reach the file with the next save of the macro.
    unsaved_ = true;
    switch (kind) {
        case menu_kind::kMacroStep:
            Apply(editor_.StepMenuCommand(*macro, entry));
            break;
        case menu_kind::kInsert:
            Apply(editor_.InsertCommand(*macro, entry));
            break;
        case menu_kind::kStepEffect:
            Apply(editor_.ChooseLightingEffect(*macro, entry));
            break;
        case menu_kind::kStepSpeed:
            Apply(editor_.ChooseLightingSpeed(*macro, entry));
            break;
        default:
            break;
    }
}

MacroFileChoice MacroPageView::Choice(MacroFileKind kind, bool import) {
    // The dialogs start in the user's home folder: the program's own folder may be read-only,
    // and the library's folder is the program's business.
    return [this, kind, import]() -> std::optional<std::filesystem::path> {
        const std::filesystem::path home = QDir::homePath().toStdString();
        return import ? services_.files.PickMacroImport(kind, home)
                      : services_.files.PickMacroExport(kind, home);
    };
}

void MacroPageView::RunTreeCommand(int kind, int entry) {
    MacroLibrary& library = services_.library;
    // A command may open another group: the shown macro's edits are saved first.
    SaveEdits();
    const bool hasRows = !library.Rows().empty();
    if (kind == menu_kind::kMacroGroup) {
        switch (entry) {
            case group_item::kNewGroup:
                Apply(library.NewGroup());
                break;
            case group_item::kNewMacro:
                Apply(library.NewMacro());
                break;
            case group_item::kDeleteGroup:
                if (hasRows) {
                    Apply(library.DeleteGroup());
                }
                break;
            case group_item::kResetAll:
                Apply(library.ResetAllGroups());
                break;
            case group_item::kRename:
                if (hasRows) {
                    tree_->BeginEdit();
                }
                break;
            case group_item::kImportGroup:
                Apply(importExport_.ImportGroupFile(Choice(MacroFileKind::Group, true)));
                break;
            case group_item::kExportGroup:
                if (hasRows) {
                    importExport_.ExportGroupFile(Choice(MacroFileKind::Group, false));
                }
                break;
            case group_item::kImportMacro:
                Apply(importExport_.ImportMacroFile(Choice(MacroFileKind::Macro, true)));
                break;
            default:
                break;
        }
        return;
    }
    switch (entry) {
        case macro_item::kRename:
            tree_->BeginEdit();
            break;
        case macro_item::kDelete:
            Apply(library.DeleteMacro());
            break;
        case macro_item::kExport:
            importExport_.ExportMacroFile(Choice(MacroFileKind::Macro, false));
            break;
        case macro_item::kImport:
            Apply(importExport_.ImportMacroFile(Choice(MacroFileKind::Macro, true)));
            break;
        default:
            break;
    }
}

void MacroPageView::CaptureKey(const KeyCaptureRequest& current) {
    const std::optional<KeyCaptureRequest> picked = services_.keys.PickKey(current);
    MacroRecord* macro = SelectedMacro();
    if (!picked || macro == nullptr) {
        return;
    }
    unsaved_ = true;
    Apply(editor_.ApplyCapturedKey(*macro, picked->usage));
}

}  // namespace novu
