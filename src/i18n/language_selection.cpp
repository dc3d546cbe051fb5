/*
 * Changes the interface language and keeps the pieces that depend on it in step. SetLanguage
 * checks the index, then runs the wired hooks around three steps of its own: storing the index as
 * VER_SEL, writing it to the configuration and reloading the text tables. Because the macro group
 * is saved before the index changes, it goes to the old language's folder, while the macro folders
 * and preset file handed to later hooks are computed afterwards and so belong to the new language.
 */
#include "i18n/language_selection.h"

#include "base/text.h"

namespace novu {

namespace {

// Calls the hook with the forwarded arguments, or does nothing when the hook is empty.
template <class Hook, class... Args>
void Run(const Hook& hook, Args&&... args) {
    if (hook) {
        hook(std::forward<Args>(args)...);
    }
}

}  // namespace

LanguageSelection::LanguageSelection(SettingsStore& store, ConfigFiles& config,
                                     LanguageTexts& texts, const FontState& fonts)
    : store_(store), config_(config), texts_(texts), fonts_(fonts) {}

bool LanguageSelection::LoadLanguageTexts() {
    return texts_.Load(LanguageIndex());
}

Result<void> LanguageSelection::SetLanguage(int index, LanguageChangeOrigin origin) {
    if (index < 0 || index > 255) {
        return MakeError(Fault::Caller,
                         "language index " + FormatDecimal(index) + " is outside 0..255");
    }
    Run(hooks_.saveOpenMacroGroup);

    store_.Update([index](Settings& s) { s.VER_SEL = index; });
    // The write result is kept, not returned at once, so a failed write still lets every later
    // step run.
    Result<void> written = config_.WriteLanguage();

    // A language without its text file keeps empty texts for this run; the message box said
    // so, and the next start ends at once.
    (void)LoadLanguageTexts();
    Run(hooks_.refreshDerivedTexts);
    Run(hooks_.reloadSkins);
    Run(hooks_.switchMacroFolders, CurrentMacroFolderPaths());
    Run(hooks_.discardPopupMenus);
    Run(hooks_.setWindowTitle);
    Run(hooks_.reloadRecoilPresets, CurrentPresetFile());
    // Only a menu change may recreate the fonts, and only when FontState asks for it.
    if (origin == LanguageChangeOrigin::Menu && fonts_.RecreateAfterMenuChange()) {
        Run(hooks_.recreateFonts);
    }
    Run(hooks_.repaint);
    return written;
}

MacroFolderPaths LanguageSelection::CurrentMacroFolderPaths() const {
    return MacroFolderPathsFor(config_.Folder(), LanguageIndex());
}

std::filesystem::path LanguageSelection::CurrentPresetFile() const {
    return PresetFile(config_.Folder(), LanguageIndex());
}

}  // namespace novu
