/*
 * Shows the system colour dialog starting at white and returns the chosen channels 0..255, or
 * nothing if the user cancels.
 */
#include "ui/colour_picker.h"

#include <QColorDialog>

namespace novu {

std::optional<PickedColour> DialogColourPicker::PickColour() {
    const QColor chosen = QColorDialog::getColor(Qt::white, parent_);
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    return PickedColour{chosen.red(), chosen.green(), chosen.blue()};
}

}  // namespace novu
