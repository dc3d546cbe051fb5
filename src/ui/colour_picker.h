#pragma once

#include <optional>

class QWidget;

namespace novu {

// A colour as the colour dialog hands it back: each channel 0..255.
struct PickedColour {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const PickedColour&) const = default;
};

// Where the DPI level and lighting swatches ask the user for a colour: the system's colour
// dialog, or a prepared answer in tests.
class ColourPicker {
public:
    virtual ~ColourPicker() = default;
    // The colour the user chose; nothing when the user cancelled.
    virtual std::optional<PickedColour> PickColour() = 0;
};

// The system's colour dialog. Its initial colour is left as the dialog's own.
class DialogColourPicker final : public ColourPicker {
public:
    explicit DialogColourPicker(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    std::optional<PickedColour> PickColour() override;

private:
    QWidget* parent_;
};

}  // namespace novu
