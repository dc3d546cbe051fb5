/*
 * Creates and drives the macro page's widgets: three CListBoxXI lists (macro tree, steps and
 * lighting steps) and a digits-only repeat box, made in Enter and deleted in Leave. Events from
 * the lists go to the library or to the step editor, which return MacroPageEffects. Apply turns
 * each set of effects into list refills, selections, editors, menus, key capture or a write of the
 * shown macro. filling_ is set while the code changes rows or the selection itself, so the lists'
 * currentRowChanged handlers ignore those changes. unsaved_ marks step edits that are not yet
 * written, and SaveEdits writes them before the shown macro can change.
 */
#include "ui/macro_page_view.h"

#include <QGuiApplication>
#include <algorithm>

#include "macro/macro_library.h"
#include "skin/main_window_skin.h"
#include "skin/skin_catalog.h"
#include "ui/dialog_key_picker.h"
#include "ui/macro_menus.h"
#include "ui/skin_image_cache.h"
#include "ui/skin_paint.h"
#include "ui/window_services.h"

namespace novu {

namespace {

// Tree rows with this icon index are drawn 10 pixels further right, and delay steps 30 pixels
// further right.
constexpr int kTreeMacroIcon = 2;
constexpr int kTreeMacroIndent = 10;
constexpr int kStepDelayIndent = 30;
// PaintTexts draws captions 0 through this index.
constexpr int kLastText = 19;

// The page's dark list colours: rows on 0x161616, the selected row on RGB(93, 93, 93).
const char* const kListStyle =
    "QListWidget { background: #161616; color: white; border: none; outline: none; }"
    "QListWidget::item { padding: 2px; }"
    "QListWidget::item:selected { background: rgb(93, 93, 93); color: white; }"
    "QLineEdit { background: black; color: white; border: 1px solid #5d5d5d; }"
    "QScrollBar:vertical { background: #161616; width: 10px; }"
    "QScrollBar::handle:vertical { background: #3a3f48; border-radius: 4px; min-height: 20px; }"
    "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }";

// SkinRect holds edges and QRect takes a size: left 10 and right 50 give a width of 40.
QRect ToQRect(const SkinRect& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

template <std::size_t N>
QIcon IconOf(SkinImageCache& images, const std::array<std::string_view, N>& icons, int index) {
    // An index out of range is clamped: -1 gives icon 0 and N gives icon N-1.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(N) - 1));
    return QIcon(images.Get(icons[at]));
}

// Puts `rows` into `list`, reusing the rows it has: a refill keeps the list's scroll position,
// touches only the rows that changed, never deletes a row a signal of the list is still
// pointing at, and is drawn once, after it is complete.
template <class Row, class TextOf, class IndexOf, class IconFor>
void Refill(CListBoxXI& list, const std::vector<Row>& rows, TextOf text, IndexOf index,
            IconFor icon) {
    // Updates stay off until the loop ends, so the list is drawn once after the refill.
    list.setUpdatesEnabled(false);
    // Surplus rows are removed from the end; takeItem detaches the item from the list, so the
    // delete is the only owner.
    while (list.count() > static_cast<int>(rows.size())) {
        delete list.takeItem(list.count() - 1);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int iconIndex = index(rows[i]);
        if (QListWidgetItem* item = list.item(static_cast<int>(i)); item != nullptr) {
            if (QString shown = text(rows[i]); item->text() != shown) {
                item->setText(shown);
            }
            // Qt::UserRole holds the row's icon index, as set by AddRow, so the icon is replaced
            // only when the index differs.
            if (item->data(Qt::UserRole).toInt() != iconIndex) {
                item->setIcon(icon(iconIndex));
                item->setData(Qt::UserRole, iconIndex);
            }
        } else {
            // Rows beyond the list's current count are appended.
            list.AddRow(text(rows[i]), icon(iconIndex), iconIndex);
        }
    }
    list.setUpdatesEnabled(true);
}

}  // namespace

// Each later initializer uses an earlier one: keyName_ copies keys_, recorder_ uses timeOfDay_ and
// keyName_, and editor_ uses recorder_. The class must declare these members in this same order.
// The keys_ lambda reads the language index on every call, not once. menus_ gets window as its
// QObject parent.
MacroPageView::MacroPageView(QWidget& window, SkinImageCache& images, const MainWindowSkin& skin,
                             WindowServices& services, std::function<QFont()> menuFont)
    : window_(window),
      images_(images),
      skin_(skin),
      services_(services),
      menuFont_(std::move(menuFont)),
      keys_([&store = services.store] { return store.LanguageIndex(); }, &services.texts),
      keyName_([keys = keys_](std::uint8_t usage) { return keys.KeyName(usage); }),
      timeOfDay_(services.clock, 0),
      recorder_(timeOfDay_, keys_, services.texts, keyName_),
      editor_(recorder_, services.texts, services.notices, keyName_),
      importExport_(services.library, services.macroFiles, services.notices),
      menus_(new MacroMenus(images, services.texts, window)),
      capturers_(DialogKeyPicker::ToolkitCapturers()) {
    connect(menus_, &MacroMenus::chosen, this, &MacroPageView::RunCommand);
    connect(menus_, &MacroMenus::closed, this, &MacroPageView::repaintRequested);
    // Keys typed while another program has the focus are not the user recording: the
    // recording ends as if abandoned. The program's own dialogs (a tip shown meanwhile) keep it.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                // Any state other than active, such as inactive or hidden, abandons a recording.
                if (state != Qt::ApplicationActive) {
                    AbandonRecording();
                }
            });
}

MacroPageView::~MacroPageView() {
    Leave();
}

CListBoxXI* MacroPageView::MakeList(const SkinRect& rect, int indentIcon, int indent) {
    auto* list = new CListBoxXI(&window_, indentIcon, indent);
    list->setGeometry(ToQRect(rect));
    list->setStyleSheet(QString::fromLatin1(kListStyle));
    list->setIconSize(QSize(kListIconSize, kListIconSize));
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setUniformItemSizes(true);
    if (controlFont_) {
        list->setFont(*controlFont_);
    }
    list->show();
    return list;
}

void MacroPageView::Enter() {
    // tree_ being non-null means the widgets already exist, so a second Enter does nothing.
    if (tree_) {
        return;
    }
    const MacroPageRects& rects = skin_.macroRects;
    tree_ = MakeList(rects.MacroTree(), kTreeMacroIcon, kTreeMacroIndent);
    steps_ = MakeList(rects.StepList(), step_icon::kDelay, kStepDelayIndent);
    // Lighting rows always carry index 0 and -1 matches none of them, so no lighting row is
    // indented.
    lighting_ = MakeList(rects.LightingStepList(), -1, 0);
    repeat_ = new CEditEx(&window_);
    repeat_->setGeometry(ToQRect(rects.RepeatCountBox()));
    repeat_->setAlignment(Qt::AlignCenter);
    repeat_->setStyleSheet(QString::fromLatin1(kDigitBoxStyle));
    if (controlFont_) {
        repeat_->setFont(*controlFont_);
    }
    repeat_->show();
    // The signals are connected only once the widgets exist; Refresh then fills them.
    Connect();
    Refresh();
}

void MacroPageView::Connect() {
    connect(tree_, &QListWidget::currentRowChanged, this, [this](int row) {
        // currentRowChanged also fires on programmatic changes and when the selection is cleared.
        // filling_, the -1 check and the comparison with the library's row filter those out.
        if (!filling_ && row >= 0 && row != services_.library.SelectedRow()) {
            ClickTreeRow(row);
        }
    });
    // Pressing the already selected row runs the selection again through the library.
    connect(tree_, &CListBoxXI::clickedAgain, this, &MacroPageView::ClickTreeRow);
    connect(tree_, &CListBoxXI::committed, this, [this](int row, const QString& text) {
        Apply(services_.library.Rename(row, text.toStdString()));
    });
    connect(tree_, &CListBoxXI::rightClicked, this, &MacroPageView::TreeRightClick);

    // A click on the row the editor selected by itself counts as a selection as well.
    const auto selectStep = [this](int row) {
        if (MacroRecord* macro = SelectedMacro(); macro != nullptr && !filling_) {
            Apply(editor_.SelectStepRow(*macro, row));
        }
    };
    connect(steps_, &QListWidget::currentRowChanged, this, selectStep);
    connect(steps_, &CListBoxXI::clickedAgain, this, selectStep);
    connect(steps_, &CListBoxXI::rightClicked, this, &MacroPageView::StepRightClick);
    connect(steps_, &CListBoxXI::committed, this, [this](int row, const QString& text) {
        if (MacroRecord* macro = SelectedMacro(); macro != nullptr) {
            // The edit is written later, by the next SaveEdits or write of the macro.
            unsaved_ = true;
            Apply(editor_.CommitStepEdit(*macro, row, text.toStdString()));
        }
    });

    const auto selectLighting = [this](int row) {
        if (!filling_ && row >= 0) {
            Apply(editor_.SelectLightingRow(row));
        }
    };
    connect(lighting_, &QListWidget::currentRowChanged, this, selectLighting);
    connect(lighting_, &CListBoxXI::clickedAgain, this, selectLighting);
    connect(lighting_, &CListBoxXI::rightClicked, this, &MacroPageView::LightingRightClick);
    connect(lighting_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (MacroRecord* macro = SelectedMacro(); macro != nullptr) {
            Apply(editor_.LightingDoubleClick(*macro, lighting_->row(item)));
        }
    });
    // The row is ignored here; CommitLightingEdit is given only the macro and the text.
    connect(lighting_, &CListBoxXI::committed, this, [this](int, const QString& text) {
        if (MacroRecord* macro = SelectedMacro(); macro != nullptr) {
            Apply(editor_.CommitLightingEdit(*macro, text.toStdString()));
        }
    });

    // textEdited fires only for user typing, not for setText. Focus goes back to the box after
    // Apply, and SelectedMacro may be null here.
    connect(repeat_, &QLineEdit::textEdited, this, [this](const QString& text) {
        menus_->Close();
        Apply(editor_.RepeatCountChanged(SelectedMacro(), text.toStdString()));
        repeat_->setFocus();
    });
}

void MacroPageView::Leave() {
    // The recording is abandoned first, while tree_ still exists to show the restored macro. Open
    // editors are then committed while their lists exist. The deletes reset the QPointer members
    // to null, so Enter can rebuild the widgets and a second Leave only deletes nulls.
    AbandonRecording();
    menus_->Close();
    EndEdits();
    delete tree_;
    delete steps_;
    delete lighting_;
    delete repeat_;
}

void MacroPageView::Refresh() {
    if (!tree_) {
        return;
    }
    services_.library.RebuildTree();
    FillTree();
    ShowSelectedMacro();
    emit repaintRequested();
}

MacroTreeSelection MacroPageView::Selection() const {
    const int row = services_.library.SelectedRow();
    const auto& rows = services_.library.Rows();
    // A selected row outside the tree's rows counts as no selection.
    if (row < 0 || row >= static_cast<int>(rows.size())) {
        return MacroTreeSelection::None;
    }
    return rows[static_cast<std::size_t>(row)].isGroup ? MacroTreeSelection::Group
                                                       : MacroTreeSelection::Macro;
}

MacroRecord* MacroPageView::SelectedMacro() {
    if (Selection() != MacroTreeSelection::Macro) {
        return nullptr;
    }
    return &services_.library.Record(services_.library.CurrentMacro());
}

std::optional<std::uint8_t> MacroPageView::ShownPlayMode() const {
    if (Selection() != MacroTreeSelection::Macro) {
        return std::nullopt;
    }
    return services_.library.Record(services_.library.CurrentMacro()).playMode;
}

void MacroPageView::SelectQuietly(CListBoxXI* list, int row) {
    // A row outside the list clears the selection instead; filling_ keeps the handlers from
    // reacting.
    filling_ = true;
    if (row >= 0 && row < list->count()) {
        list->setCurrentRow(row);
    } else {
        list->setCurrentRow(-1);
    }
    filling_ = false;
}

void MacroPageView::FillTree() {
    filling_ = true;
    Refill(
        *tree_, services_.library.Rows(),
        [](const MacroTreeRow& row) { return ToQString(row.text); },
        [](const MacroTreeRow& row) { return row.icon; },
        [this](int icon) { return IconOf(images_, kTreeIcons, icon); });
    filling_ = false;
    // The library's selection is restored after the refill, because the refill may have changed
    // the current row.
    SelectQuietly(tree_, services_.library.SelectedRow());
}

void MacroPageView::FillSteps(const StepListRows& rows) {
    filling_ = true;
    Refill(
        *steps_, rows.rows, [](const StepLine& line) { return ToQString(line.text); },
        [](const StepLine& line) { return line.icon; },
        [this](int icon) { return IconOf(images_, kStepIcons, icon); });
    // The step selection is cleared after every refill.
    steps_->setCurrentRow(-1);
    filling_ = false;
}

void MacroPageView::FillLighting(const std::vector<StepLine>& rows) {
    filling_ = true;
    Refill(
        *lighting_, rows, [](const StepLine& line) { return ToQString(line.text); },
        [](const StepLine&) { return 0; },
        [this](int) { return IconOf(images_, kStepIcons, step_icon::kLighting); });
    lighting_->setCurrentRow(-1);
    filling_ = false;
}

void MacroPageView::ShowSelectedMacro() {
    // The lighting list is emptied whenever the shown macro changes.
    FillLighting({});
    if (MacroRecord* macro = SelectedMacro(); macro != nullptr) {
        Apply(editor_.ShowMacro(*macro));
        // When the two low bits of playMode are zero the macro repeats by count: the box shows the
        // count, at least 1 (a count of 0 shows 1). Any other mode shows 1 and disables the box.
        const bool byCount = (macro->playMode & 3) == 0;
        repeat_->setText(byCount ? QString::number(std::max<int>(macro->repeatCount, 1))
                                 : QStringLiteral("1"));
        repeat_->setEnabled(byCount);
        return;
    }
    FillSteps({});
    repeat_->setText(QStringLiteral("1"));
    repeat_->setEnabled(false);
}

void MacroPageView::ClickTreeRow(int row) {
    if (!tree_) {
        return;
    }
    // The recording ends before the library lets go of its macro, which it may write.
    AbandonRecording();
    // Pending step edits are written to the macro that is being left, before the library changes
    // the selection.
    SaveEdits();
    Apply(services_.library.SelectRow(row, repeat_->text().toStdString()));
}

void MacroPageView::Apply(const MacroPageEffects& effects) {
    // The keyboard is released even after the page has been left, which is why this comes before
    // the tree_ check.
    if (effects.keyboard == KeyboardCapture::Release && keyboard_) {
        keyboard_->Release();
    }
    if (!tree_) {
        return;
    }
    // Without a refill, only the selection is synced, quietly.
    if (effects.refillTree) {
        FillTree();
    } else {
        SelectQuietly(tree_, services_.library.SelectedRow());
    }
    if (effects.treeRowText) {
        // item returns null for row -1, so no selection means no text change.
        if (QListWidgetItem* item = tree_->item(services_.library.SelectedRow())) {
            item->setText(ToQString(*effects.treeRowText));
        }
    }
    if (effects.emptyStepList) {
        FillSteps({});
    }
    // After a full refill or an emptied step list, the selected macro is shown again. This can
    // call Apply again through ShowMacro's effects.
    if (effects.refillTree || effects.emptyStepList) {
        ShowSelectedMacro();
    }
    if (effects.stepList) {
        FillSteps(effects.stepList->steps);
        if (const auto& box = effects.stepList->repeatBox) {
            if (box->text) {
                repeat_->setText(ToQString(*box->text));
            }
            if (box->enabled) {
                repeat_->setEnabled(*box->enabled);
            }
        }
    }
    if (effects.showMacro) {
        // This applies the editor's effects for that record by calling Apply again.
        Apply(editor_.ShowMacro(services_.library.Record(*effects.showMacro)));
    }
    // Appended rows go after any refill above, so they land at the end of the new list.
    for (const StepLine& line : effects.appendedSteps) {
        steps_->AddRow(ToQString(line.text), IconOf(images_, kStepIcons, line.icon), line.icon);
    }
    if (effects.selectStepRow) {
        SelectQuietly(steps_, *effects.selectStepRow);
    }
    // The editor opens after the row selection, because BeginEdit does nothing without a selected
    // row.
    if (effects.openStepEditor) {
        steps_->BeginEdit();
    }
    if (effects.emptyLightingList) {
        FillLighting({});
    }
    if (effects.lightingList) {
        FillLighting(*effects.lightingList);
    }
    if (effects.selectLightingRow) {
        SelectQuietly(lighting_, *effects.selectLightingRow);
    }
    if (effects.openLightingEditor) {
        lighting_->BeginEdit();
    }
    if (effects.repeatBox) {
        if (effects.repeatBox->text) {
            repeat_->setText(ToQString(*effects.repeatBox->text));
        }
        if (effects.repeatBox->enabled) {
            repeat_->setEnabled(*effects.repeatBox->enabled);
        }
    }
    // The menu opens at menuAnchor_, which the method asking for it set beforehand.
    if (effects.openMenu) {
        OpenMenu(*effects.openMenu, menuAnchor_);
    }
    if (effects.keyCapture) {
        CaptureKey(*effects.keyCapture);
    }
    // The write comes after the widgets show the change.
    if (effects.writeMacro) {
        WriteShownMacro();
    }
    emit repaintRequested();
}

void MacroPageView::WriteShownMacro() {
    if (Selection() != MacroTreeSelection::Macro) {
        return;
    }
    // On failure unsaved_ stays set, so the next SaveEdits writes again.
    if (!services_.library.WriteMacroEntry(services_.library.CurrentMacro())) {
        // The edit stays in memory; the next save of this macro tries again.
        unsaved_ = true;
        services_.notices.ShowTip(macro_tip::kCannotCreate);
        return;
    }
    unsaved_ = false;
}

void MacroPageView::SaveEdits() {
    if (unsaved_) {
        WriteShownMacro();
    }
}

void MacroPageView::EndEdits() {
    // Open editors are committed in all three lists; lists that do not exist are null and skipped.
    for (CListBoxXI* list : {tree_.data(), steps_.data(), lighting_.data()}) {
        if (list != nullptr) {
            list->EndEdit(true);
        }
    }
}

void MacroPageView::CloseMenus() {
    menus_->Close();
}

void MacroPageView::ChoosePlayMode(int control) {
    if (MacroRecord* macro = SelectedMacro(); macro != nullptr) {
        Apply(editor_.ChoosePlayMode(*macro, control));
    }
}

void MacroPageView::OpenInsertMenu(const QRect& control) {
    const int selection = steps_ ? steps_->currentRow() : -1;
    // Screen point just right of the control, level with its top.
    menuAnchor_ = window_.mapToGlobal(QPoint(control.right() + 1, control.top()));
    Apply(editor_.InsertControl(TreeRow::Macro, selection));
}

bool MacroPageView::Acts(int entry, const PageContext&) const {
    return MacroPageEntryActs(entry, Selection());
}

PageAction MacroPageView::Input(const PageInput& input, const PageContext&) {
    return MacroPageInput(input, Selection());
}

void MacroPageView::PaintImages(PageCanvas& c) {
    // The hovered entry uses the held image while the button is down, otherwise the hover image.
    if (c.hovered != kNoControl) {
        CopyEntry(c.painter, c.held ? c.down : c.over, c.layout, c.hovered);
    }
    // Entries that are on (shared settings, shown play mode, recording) are drawn with the pressed
    // image.
    for (int entry :
         MacroPageSelected(c.settings.shared, ShownPlayMode(), recorder_.IsRecording())) {
        CopyEntry(c.painter, c.down, c.layout, entry);
    }
}

void MacroPageView::PaintTexts(PageCanvas& c) {
    c.painter.setFont(c.font);
    DrawCaptions(c.painter, c.layout, 0, kLastText, kCaptionWhite);
}

}  // namespace novu
