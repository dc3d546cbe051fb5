// Renders every image of the shipped skin from the skin layouts: the windows' state images
// and masks, the menus, the recoil pictures, the per-language images and the icons.
//
//   novu-skingen <source data folder> <output data folder>
//
//   novu-skingen --scalable-icon <output SVG file>
//
// The layouts are read from the source data folder's English folder (every language shares
// the rectangles); the images are written into the output data folder.
#include <QGuiApplication>
#include <array>
#include <fstream>
#include <iostream>
#include <string_view>

#include "image_files.h"
#include "layouts.h"
#include "menu_art.h"
#include "pictures.h"
#include "window_art.h"

namespace novu::skingen {
namespace {

// Each language's folder under the data folders, its display name and the font family used to
// render that name.
struct LanguageArt {
    std::string_view folder;
    const char* name;  // the language's own name, shown by the language menu
    const char* family;
};
constexpr std::array<LanguageArt, 2> kLanguages = {{
    {"0_INI_CN", "简体中文", "Noto Sans CJK SC"},
    {"1_INI_EN", "English", "Roboto"},
}};
// The one folder the layouts are loaded from; every language uses these same rectangles.
constexpr std::string_view kGeometryFolder = "1_INI_EN";

// Pairs a state with the SkinImageNames member holding that state's file name; names.*s.name picks
// that member.
struct StateImage {
    State state;
    std::string SkinImageNames::*name;
};
constexpr std::array<StateImage, 3> kStates = {{
    {State::Normal, &SkinImageNames::normal},
    {State::Over, &SkinImageNames::over},
    {State::Down, &SkinImageNames::down},
}};

// Writes one mask from the design size, then one JPEG per state. Render is called per scale with
// the state.
template <class Render>
void WriteDialog(ImageFolder& out, const DialogSkin& dialog, Render render) {
    const auto names = SkinImages(dialog.imageBase);
    out.Mask(names.mask,
             RoundedMask(QSize(dialog.designSize.width, dialog.designSize.height), kWindowRadius));
    for (const auto& s : kStates) {
        // Dialogs without a down image skip the Down state, so only Normal and Over are written.
        if (s.state == State::Down && !dialog.hasDownImage) {
            continue;
        }
        out.Jpeg(names.*s.name, [&](qreal scale) { return render(s.state, scale); });
    }
}

// Writes the main mask, then all three states of every main page, then the lighting images and the
// slider knob.
void WriteMainWindow(ImageFolder& out, const Layouts& layouts) {
    out.Mask(kMainMaskImage,
             RoundedMask(QSize(kMainWindowDesignSize.width, kMainWindowDesignSize.height),
                         kWindowRadius));
    for (const auto& page : kMainPages) {
        const auto names = PageImages(page);
        for (const auto& s : kStates) {
            out.Jpeg(names.*s.name, [&](qreal scale) {
                return RenderMainPage(layouts, page.page, s.state, scale);
            });
        }
    }
    out.Jpeg(kLightingNullImage, [&](qreal scale) { return RenderLightingNull(layouts, scale); });
    out.Jpeg(kLightingOffImage, [&](qreal scale) { return RenderLightingOff(layouts, scale); });
    out.Png(kSliderKnobImage, [](qreal scale) { return RenderSliderKnob(scale); });
}

void WriteDialogs(ImageFolder& out, const Layouts& layouts) {
    WriteDialog(out, kKeyCaptureSkin,
                [&](State s, qreal scale) { return RenderKeyCapture(layouts, s, scale); });
    WriteDialog(out, kWarningSkin,
                [&](State s, qreal scale) { return RenderWarning(layouts, s, scale); });
    WriteDialog(out, kRecoilSkin,
                [&](State s, qreal scale) { return RenderRecoil(layouts, s, scale); });
    WriteDialog(out, kSoundSkin,
                [&](State s, qreal scale) { return RenderSound(layouts, s, scale); });

    // The fifth control's width and height size every recoil picture; at throws if the layout has
    // fewer controls.
    const auto& picture = layouts.recoil.controls.at(4);
    const QSize pictureSize(picture.width, picture.height);
    for (int i = 0; i < kRecoilPictureCount; ++i) {
        out.Jpeg(RecoilPicture(i),
                 [&](qreal scale) { return RenderRecoilPicture(i, pictureSize, scale); });
    }
}

// Menus use a corner radius of 6 instead of kWindowRadius; each gets a mask and three state
// images.
void WriteMenus(ImageFolder& out) {
    for (const auto& menu : AllMenus()) {
        const auto names = MenuImages(menu.skin, menu.variant);
        out.Mask(names.mask,
                 RoundedMask(QSize(menu.skin.designSize.width, menu.skin.designSize.height), 6));
        for (const auto& s : kStates) {
            out.Jpeg(names.*s.name, [&](qreal scale) { return RenderMenu(menu, s.state, scale); });
        }
    }
}

void WriteIcons(ImageFolder& out) {
    for (int size : kAppIconSizes) {
        // The scale is ignored: each icon file renders at its own fixed pixel size.
        out.Png(AppIcon(size), [size](qreal) { return RenderAppIcon(size); });
    }
    struct ListIcon {
        std::string_view file;
        Icon icon;
        QColor colour;
    };
    const ListIcon listIcons[] = {
        {kTreeIcons[0], Icon::FolderClosed, QColor(0xE8, 0xB0, 0x4A)},
        {kTreeIcons[1], Icon::FolderOpen, QColor(0xF2, 0xC2, 0x5C)},
        {kTreeIcons[2], Icon::Macro, palette::kAccent},
        {kStepIcons[0], Icon::Clock, palette::kIcon},
        {kStepIcons[1], Icon::KeyPress, QColor(0x3D, 0xD6, 0x8C)},
        {kStepIcons[2], Icon::KeyRelease, QColor(0xFF, 0x9F, 0x43)},
        {kStepIcons[3], Icon::Move, QColor(0xB3, 0x8C, 0xFF)},
        {kStepIcons[4], Icon::Bulb, QColor(0xFF, 0xD5, 0x4A)},
        {kStepIcons[5], Icon::Gauge, palette::kAccent},
    };
    for (const auto& icon : listIcons) {
        out.Png(icon.file, [&](qreal scale) {
            // Rounds the list icon size at each scale to whole pixels.
            return RenderListIcon(icon.icon, icon.colour, qRound(kListIconSize * scale));
        });
    }
}

// Writes the badge and the two language item images into each language's folder that exists in the
// source.
void WriteLanguageImages(ImageFolder& out, const std::filesystem::path& source) {
    const QSize languageItem(kListMenuSkin.designSize.width,
                             kListMenuSkin.designSize.height / kMenuBandCount);
    for (const auto& language : kLanguages) {
        // A language folder missing from the source is skipped without error.
        if (!std::filesystem::is_directory(source / language.folder)) {
            continue;
        }
        const std::string folder(language.folder);
        out.Png(folder + "/" + std::string(kHostMacroBadgeImage),
                [](qreal scale) { return RenderHostMacroBadge(scale); });
        // Renders both the plain and the hover item, choosing the file name from hovered.
        for (bool hovered : {false, true}) {
            out.Jpeg(
                folder + "/" + std::string(hovered ? kLanguageItemHoverImage : kLanguageItemImage),
                [&](qreal scale) {
                    return RenderLanguageItem(QString::fromUtf8(language.name), language.family,
                                              hovered, languageItem, scale);
                });
        }
    }
}

// The flush result is the only check, so a file that fails to open is reported as unwritable
// there.
int WriteScalableIcon(const std::filesystem::path& file) {
    const QByteArray svg = AppIconSvg();
    std::ofstream out(file, std::ios::binary);
    out.write(svg.constData(), svg.size());
    if (!out.flush()) {
        std::cerr << "skingen: cannot write " << file.string() << "\n";
        return 1;
    }
    return 0;
}

// Fails before writing anything if the layouts cannot load. Writing failures are collected in out
// and checked only after every group has been written.
int Run(const std::filesystem::path& source, const std::filesystem::path& target) {
    const auto loaded = LoadLayouts(source / kGeometryFolder);
    if (!loaded) {
        std::cerr << "skingen: " << loaded.error().message << "\n";
        return 1;
    }
    ImageFolder out(target);
    WriteMainWindow(out, *loaded);
    WriteDialogs(out, *loaded);
    WriteMenus(out);
    WriteIcons(out);
    WriteLanguageImages(out, source);
    if (out.Failed()) {
        return 1;
    }
    std::cout << "skingen: " << out.Written() << " images in " << target.string() << "\n";
    return 0;
}

}  // namespace
}  // namespace novu::skingen

int main(int argc, char** argv) {
    // An offscreen platform is chosen unless one is set, so rendering needs no display. This
    // happens before QGuiApplication reads the variable.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    // QGuiApplication is created before the argument check, so usage errors still start Qt.
    if (argc != 3) {
        std::cerr << "usage: novu-skingen <source data folder> <output data folder>\n"
                     "       novu-skingen --scalable-icon <output SVG file>\n";
        return 2;
    }
    // In the two-argument form, the scalable icon mode is chosen only by an exact
    // "--scalable-icon" first argument.
    if (std::string_view(argv[1]) == "--scalable-icon") {
        return novu::skingen::WriteScalableIcon(argv[2]);
    }
    return novu::skingen::Run(argv[1], argv[2]);
}
