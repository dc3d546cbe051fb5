#pragma once

#include <filesystem>
#include <optional>

class QWidget;

namespace novu {

// The files the macro page imports and exports: a whole group (".dat") or one macro (".sdat").
enum class MacroFileKind { Group, Macro };

// Where the profile and macro imports and exports ask the user for a file: the system's file
// dialogs, or a prepared answer in tests.
class FilePicker {
public:
    virtual ~FilePicker() = default;
    // An existing configuration file to import; nothing when the user cancels.
    virtual std::optional<std::filesystem::path> PickImport(const std::filesystem::path& start) = 0;
    // The file to export to (an existing one only after the user agreed to replace it).
    virtual std::optional<std::filesystem::path> PickExport(const std::filesystem::path& start) = 0;
    // A macro file of `kind` to import, and the file to export one to.
    virtual std::optional<std::filesystem::path> PickMacroImport(
        MacroFileKind kind, const std::filesystem::path& start) = 0;
    virtual std::optional<std::filesystem::path> PickMacroExport(
        MacroFileKind kind, const std::filesystem::path& start) = 0;
};

// Where the import and export dialogs open: the program's own folder, unless it cannot be
// written to (an installed program), then the user's home folder.
std::filesystem::path DialogStartFolder(const std::filesystem::path& programFolder);

// The system's open and save dialogs: "*.ini" files for profiles, "*.dat" and "*.sdat" for
// macros.
class DialogFilePicker final : public FilePicker {
public:
    explicit DialogFilePicker(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    std::optional<std::filesystem::path> PickImport(const std::filesystem::path& start) override;
    std::optional<std::filesystem::path> PickExport(const std::filesystem::path& start) override;
    std::optional<std::filesystem::path> PickMacroImport(
        MacroFileKind kind, const std::filesystem::path& start) override;
    std::optional<std::filesystem::path> PickMacroExport(
        MacroFileKind kind, const std::filesystem::path& start) override;

private:
    QWidget* parent_;
};

}  // namespace novu
