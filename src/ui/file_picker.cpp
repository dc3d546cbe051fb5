/*
 * Opens the system's file dialogs for profile and macro import and export. Opens go through
 * QFileDialog's static open call. Saves go through a save dialog built here, which adds a default
 * suffix. Every result passes through Picked, so a cancelled dialog gives no path. Profiles use
 * the .ini filter and suffix; macro files take their filter and suffix from the kind, group or
 * single macro. DialogStartFolder chooses the folder these dialogs open in.
 */
#include "ui/file_picker.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace novu {

namespace {

const char* const kProfileFilter = "All Files(*.ini)";
const char* const kGroupFilter = "All Files(*.dat)";
const char* const kMacroFilter = "All Files(*.sdat)";

QString FilterOf(MacroFileKind kind) {
    return QString::fromLatin1(kind == MacroFileKind::Group ? kGroupFilter : kMacroFilter);
}

QString SuffixOf(MacroFileKind kind) {
    return kind == MacroFileKind::Group ? QStringLiteral("dat") : QStringLiteral("sdat");
}

// QFileDialog gives an empty name when the user cancels, so an empty string becomes nullopt. The
// path is built from toStdString, which converts to UTF-8.
std::optional<std::filesystem::path> Picked(const QString& file) {
    if (file.isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(file.toStdString());
}

// A save dialog that adds `suffix` to a name typed without one and asks before replacing a
// file.
std::optional<std::filesystem::path> SaveAs(QWidget* parent, const std::filesystem::path& start,
                                            const QString& filter, const QString& suffix) {
    QFileDialog dialog(parent, QString(), QString::fromStdString(start.string()), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    // Anything but Accepted means the user cancelled. The empty-selection check keeps front() from
    // being called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return Picked(dialog.selectedFiles().front());
}

}  // namespace

std::filesystem::path DialogStartFolder(const std::filesystem::path& programFolder) {
    const QFileInfo folder(QString::fromStdString(programFolder.string()));
    // If the folder is missing, is not a directory or cannot be written, the home folder is used
    // instead, so an export never starts where it could not be saved.
    if (folder.isDir() && folder.isWritable()) {
        return programFolder;
    }
    return QDir::homePath().toStdString();
}

std::optional<std::filesystem::path> DialogFilePicker::PickImport(
    const std::filesystem::path& start) {
    return Picked(QFileDialog::getOpenFileName(parent_, QString(),
                                               QString::fromStdString(start.string()),
                                               QString::fromLatin1(kProfileFilter)));
}

std::optional<std::filesystem::path> DialogFilePicker::PickExport(
    const std::filesystem::path& start) {
    return SaveAs(parent_, start, QString::fromLatin1(kProfileFilter), QStringLiteral("ini"));
}

std::optional<std::filesystem::path> DialogFilePicker::PickMacroImport(
    MacroFileKind kind, const std::filesystem::path& start) {
    return Picked(QFileDialog::getOpenFileName(
        parent_, QString(), QString::fromStdString(start.string()), FilterOf(kind)));
}

std::optional<std::filesystem::path> DialogFilePicker::PickMacroExport(
    MacroFileKind kind, const std::filesystem::path& start) {
    return SaveAs(parent_, start, FilterOf(kind), SuffixOf(kind));
}

}  // namespace novu
