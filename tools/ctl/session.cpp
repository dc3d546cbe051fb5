/*
 * Lazily builds and caches the data folder, the configuration services and the language texts that
 * the commands share. Config depends on Data; Texts and Layout read Data quietly and fall back
 * when it is missing. Every INI access goes through ini_, which is wired to the code page
 * converter and save support made in the constructor.
 */
#include "session.h"

#include <iostream>

#include "config/config_keys.h"
#include "i18n/languages.h"
#include "platform/backends.h"

namespace novu::ctl {

// Because codePages_ and saveSupport_ are declared before ini_, they already exist when ini_
// receives their pointers.
Session::Session(const GlobalOptions& options, std::filesystem::path executableFolder)
    : options_(options),
      executableFolder_(std::move(executableFolder)),
      codePages_(MakeCodePageConverter()),
      saveSupport_(MakeFileSaveSupport()),
      ini_(AtomicWriteHooks{}, IniFileSeams{codePages_.get(), saveSupport_.get()}) {}

void PrintError(const std::string& message) {
    std::cerr << "novu-gmousectl: " << message << '\n';
}

// A failed resolution is not cached, so every later call tries again and prints the error again
// unless quiet.
const DataFolder* Session::Data(bool quiet) {
    if (!data_) {
        auto resolved =
            ResolveDataFolder(DataFolderSourcesFor(executableFolder_, options_.dataDir));
        if (!resolved) {
            if (!quiet) {
                PrintError(resolved.error().message);
            }
            return nullptr;
        }
        data_ = *resolved;
    }
    return &*data_;
}

ConfigFiles* Session::Config() {
    if (!config_) {
        const DataFolder* data = Data();
        if (data == nullptr) {
            return nullptr;
        }
        config_ = std::make_unique<ConfigFiles>(*data, ini_, store_, notices_);
    }
    return config_.get();
}

ConfigFiles* Session::ExistingConfig() {
    ConfigFiles* config = Config();
    // The file's existence is checked on every call, even though the ConfigFiles object itself is
    // cached.
    if (config != nullptr && !ini_.Exists(config->Folder().ConfigIni())) {
        PrintError(config->Folder().ConfigIni().string() + " does not exist");
        return nullptr;
    }
    return config;
}

const LanguageTexts& Session::Texts() {
    if (!texts_) {
        const DataFolder* data = Data(/*quiet=*/true);
        // With no data folder, a default DataFolder is used, so the texts are built with empty
        // tables and never loaded.
        const DataFolder folder = data != nullptr ? *data : DataFolder{};
        texts_ = std::make_unique<LanguageTexts>(folder, ini_, notices_);
        const int language = store_.LanguageIndex();
        if (data != nullptr && ini_.Exists(LanguageTextFile(*data, language))) {
            texts_->Load(language);
            notices_.SetTexts(texts_.get());
        }
    }
    return *texts_;
}

int Session::Layout() {
    if (options_.layout) {
        return *options_.layout;
    }
    const DataFolder* data = Data(/*quiet=*/true);
    if (data == nullptr) {
        return 0;
    }
    const ConfigKey& key = config_keys::kVerSel;
    // Only the low byte is kept; for example, a stored value of 257 gives layout 1.
    return ini_.GetNumber(data->ConfigIni(), config_keys::kInitSection, key.name, key.bufferChars) &
           0xFF;
}

}  // namespace novu::ctl
